/*
 * Runs a signal's lamps and reacts to the first wheel that enters the trigger. Start lights the
 * lamp for lightType and, for red, starts the routine that later turns it yellow. OnTriggerEnter
 * reads the lightType that these two keep up to date to choose between a message, a sound and a
 * silent change to red.
 */
#include "game/world/traffic/TrafficLightController.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/train/sound/WheelToRailTrigger.h"

namespace {
constexpr const char* kRoomScene = "MPscene";

void Show(const engine::Ref<engine::GameObject>& light, bool visible) {
    if (engine::GameObject* go = light.get()) go->SetActive(visible);
}
}  // namespace

void TrafficLightController::Start() {
    switch (lightType) {
        case LightType::Red:
            // Start only switches lamps on; the others keep the state the scene gave them.
            Show(redLight, true);
            StartRoutine(SwitchRedToYellow());
            break;
        case LightType::Yellow:
            Show(yellowLight, true);
            break;
        case LightType::Green:
            Show(greenLight, true);
            break;
        case LightType::RandomBetweenYellowAndGreen:
            // Half of these lights show green; a green one passed gives no warning.
            if (engine::Random::Range(0, 2) == 0) {
                Show(yellowLight, true);
                // The drawn aspect replaces the random type, since OnTriggerEnter compares
                // lightType with the plain colours.
                lightType = LightType::Yellow;
            } else {
                Show(greenLight, true);
                lightType = LightType::Green;
            }
            break;
    }
}

engine::Routine TrafficLightController::SwitchRedToYellow() {
    co_await engine::Seconds(delayToSwitchRed);
    Show(redLight, false);
    Show(yellowLight, true);
    lightType = LightType::Yellow;
    // Tells this yellow from one set at the start, so passing it plays no warning.
    _switchedToYellow = true;
}

void TrafficLightController::OnTriggerEnter(engine::Collider& other) {
    if (_hasTriggered || !other.gameObject()->GetComponent<WheelToRailTrigger>()) return;
    _hasTriggered = true;

    // The stored flag is inverted: 0 means the red-signal warnings are on.
    const bool warningsOn = engine::KeyValueStore::Current().GetInt(SettingsKeys::TrafficLightsEnabled, 0) == 0;
    if (lightType == LightType::Red && warningsOn) {
        const bool inRoom = engine::Runtime::Current().sceneManager().GetActiveScene().name == kRoomScene;
        if (redLightMessage && !inRoom) engine::Instantiate(*redLightMessage, transform(), true);
        // Left even when no message was made; the lamp is already red.
        return;
    }
    if (lightType == LightType::Yellow && !_switchedToYellow)
        if (engine::AudioSource* warning = redWarning.get()) warning->Play();
    Show(redLight, true);
    Show(yellowLight, false);
    Show(greenLight, false);
    lightType = LightType::Red;
}
