#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

// A line-side traffic light: a red light turns yellow after a delay, passing a red one shows a
// warning message, and the light turns red behind the train.
class TrafficLightController : public engine::Component {
public:
    enum class LightType { Red = 0, Yellow = 1, Green = 2, RandomBetweenYellowAndGreen = 3 };

    // Set in the scene; lightType then follows the light's current aspect.
    LightType lightType = LightType::Red;
    engine::Ref<engine::GameObject> redLight;
    engine::Ref<engine::GameObject> yellowLight;  // may be empty
    engine::Ref<engine::GameObject> greenLight;
    float delayToSwitchRed = 0;
    const engine::Template* redLightMessage = nullptr;  // may be empty
    engine::Ref<engine::AudioSource> redWarning;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine SwitchRedToYellow();

    bool _switchedToYellow = false;
    bool _hasTriggered = false;
};
