#pragma once

namespace engine {
class Transform;
}
class MultiPlayerInitialSetup;

namespace content {

namespace room_hud {
inline constexpr const char* LookZone = "RoomLookZone";
inline constexpr const char* MoveUp = "RoomMoveUp";
inline constexpr const char* MoveDown = "RoomMoveDown";
inline constexpr const char* ItemPanel = "RoomItemPanel";
inline constexpr const char* ItemButton = "RoomItem";  // followed by the item number
}  // namespace room_hud

// The walking controls the spawner hands to the local avatar (on walkPanel), and the item buttons.
void BuildRoomAvatarHud(engine::Transform* canvas, engine::Transform* walkPanel, MultiPlayerInitialSetup* spawner);

}  // namespace content
