#pragma once

namespace engine {
class Transform;
}
class MultiPlayerGlobalSync;

namespace content {

// Names the admin panel's pieces go by, for scenarios and tests.
namespace room_admin {
inline constexpr const char* OpenButton = "AdminPlayersButton";
inline constexpr const char* Panel = "AdminPlayersPanel";
inline constexpr const char* Row = "AdminPlayerRow";  // followed by the row number from 0
inline constexpr const char* Kick = "Kick";
inline constexpr const char* Mute = "Mute";
inline constexpr const char* Transfer = "Transfer";
inline constexpr const char* NextPage = "AdminNextPage";
inline constexpr const char* PreviousPage = "AdminPreviousPage";
inline constexpr const char* PageIndicator = "AdminPageIndicator";
inline constexpr const char* ConfirmWindow = "AdminTransferWindow";
inline constexpr const char* Confirm = "AdminTransferYes";
inline constexpr const char* Cancel = "AdminTransferNo";
inline constexpr int kRows = 4;
}  // namespace room_admin

// The admin's players panel, closed while this client is not the admin, and its open button
// among the admin's own controls.
void BuildRoomAdminPanel(engine::Transform* canvas, engine::Transform* adminControls, MultiPlayerGlobalSync* sync);

}  // namespace content
