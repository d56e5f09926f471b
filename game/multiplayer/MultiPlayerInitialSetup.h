#pragma once
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/InitialPlayerData.h"

namespace CustomJoystick {
class CustomDynamicJoystick;
}
namespace engine {
class Button;
class NetworkView;
class RectTransform;
struct Template;
class Transform;
}  // namespace engine

// Creates the local player's avatar for the whole room once the room scene starts, hands it
// the heads-up controls and goes away.
class MultiPlayerInitialSetup : public engine::NetworkCallbacksComponent {
public:
    using InitialPlayerData = ::InitialPlayerData;

    const engine::Template* player = nullptr;  // its name is what every client instantiates
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<CustomJoystick::CustomDynamicJoystick> controlJoystick;
    engine::Ref<engine::RectTransform> touchZone;
    engine::Ref<engine::Button> moveUp;
    engine::Ref<engine::Button> moveDown;
    engine::Ref<engine::NetworkView> globalSync;
    engine::Ref<engine::NetworkView> chat;

    void Start() override;
    void SpawnLocalPlayer();
};
