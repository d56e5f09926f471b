#pragma once
#include "engine/core/Ref.h"

namespace CustomJoystick {
class CustomDynamicJoystick;
}
namespace engine {
class Button;
class NetworkView;
class RectTransform;
}  // namespace engine

// What the spawner hands to the local avatar: the heads-up controls and the room views.
class InitialPlayerData {
    // Setters are defined out of line: a handle needs the complete type it is made from.
public:
    CustomJoystick::CustomDynamicJoystick* ControlJoystick() const { return _controlJoystick.get(); }
    void SetControlJoystick(CustomJoystick::CustomDynamicJoystick* v);
    engine::Button* MoveUp() const { return _moveUp.get(); }
    void SetMoveUp(engine::Button* v);
    engine::Button* MoveDown() const { return _moveDown.get(); }
    void SetMoveDown(engine::Button* v);
    engine::NetworkView* ServerSync() const { return _serverSync.get(); }
    void SetServerSync(engine::NetworkView* v);
    engine::NetworkView* Chat() const { return _chat.get(); }
    void SetChat(engine::NetworkView* v);
    engine::RectTransform* TouchZone() const { return _touchZone.get(); }
    void SetTouchZone(engine::RectTransform* v);

private:
    engine::Ref<CustomJoystick::CustomDynamicJoystick> _controlJoystick;
    engine::Ref<engine::Button> _moveUp;
    engine::Ref<engine::Button> _moveDown;
    engine::Ref<engine::NetworkView> _serverSync;
    engine::Ref<engine::NetworkView> _chat;
    engine::Ref<engine::RectTransform> _touchZone;
};
