#pragma once

namespace engine {
class GameObject;
class Transform;
}
class MultiPlayerConnectManager;

namespace content {

// Names the lobby's pieces go by, for scenarios and tests.
namespace lobby {
inline constexpr const char* StartButton = "MultiplayerStartButton";
inline constexpr const char* BottomMessage = "MultiplayerMessage";
inline constexpr const char* SetupPanel = "MultiplayerSetup";
inline constexpr const char* Header = "MultiplayerSetupHeader";
inline constexpr const char* MainPage = "MultiplayerSetupMain";
inline constexpr const char* RoomName = "RoomNameField";
inline constexpr const char* Username = "UsernameField";
inline constexpr const char* CreatePublic = "CreatePublicRoom";
inline constexpr const char* CreateHidden = "CreateHiddenRoom";
inline constexpr const char* Join = "JoinRoomByName";
inline constexpr const char* OpenList = "OpenRoomList";
inline constexpr const char* Back = "MultiplayerBack";
inline constexpr const char* ListPage = "RoomList";
inline constexpr const char* CloseList = "CloseRoomList";
inline constexpr const char* Row = "RoomRow";  // followed by the row number from 0
inline constexpr const char* RowName = "RoomRowName";
inline constexpr const char* RowMembers = "RoomRowMembers";
inline constexpr const char* RowJoin = "RoomRowJoin";
inline constexpr int kRows = 3;
}  // namespace lobby

// The multiplayer entry of the menu: its start button and the room set-up panel with the room
// list; a banned device is shown the scene's own ban screen.
MultiPlayerConnectManager* BuildLobby(engine::Transform* canvas, engine::GameObject* banScreen);

}  // namespace content
