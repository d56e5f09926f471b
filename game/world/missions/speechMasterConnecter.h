#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A speaker that greets the watched object once when it first comes near, and answers a
// scene-bound call with a second line when the object is near at that moment.
class speechMasterConnecter : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::AudioSource> tooClose;
    engine::Ref<engine::AudioSource> tooLoad;
    float operationDastance = 5;
    bool tooCloseUsed = false;

    void Update() override;
    void TooLoadSpeak();

private:
    bool TargetNear() const;
};
