#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/RoomTypes.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class MultiPlayerConnectManager;

// One row of the lobby's room list: a room's name and head count, and its join button.
class MultiPlayerRoomUnitUI : public engine::Component {
public:
    engine::Ref<engine::InputField> roomNameInputField;
    engine::Ref<engine::InputField> roomMembersInputField;
    engine::Ref<engine::Button> joinRoomButton;

    void Start() override;
    void ApplyRoomData(const engine::RoomListEntry& entry);
    void OnJoinPressed();

private:
    engine::Ref<MultiPlayerConnectManager> _manager;
    bool _full = false;
};
