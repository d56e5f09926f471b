#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// On a wheel: knocks as the wheel passes a rail joint (a trigger named "railTrigger...").
class WheelToRailTrigger : public engine::Component {
public:
    engine::Ref<engine::AudioSource> knock;  // may be empty

    void OnTriggerEnter(engine::Collider& other) override;
};
