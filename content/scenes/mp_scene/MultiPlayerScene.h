#pragma once

namespace engine {
class Runtime;
}

namespace content {

constexpr const char* kMultiPlayerScene = "MPscene";
// The build number every client announces in the room.
constexpr int kVersionBuild = 1;
// Fixed view ids of the room scene's message-carrying components.
constexpr int kGlobalSyncViewId = 1;
constexpr int kSceneSetupViewId = 2;
constexpr int kChatViewId = 3;
constexpr int kTrainViewId = 4;
constexpr int kChunkGeneratorViewId = 5;
// The door sync; the head-light sync, the livery slot and the cab sounds take the three after it.
constexpr int kDoorSyncViewId = 6;
constexpr const char* kRoomAvatarTemplate = "MultiPlayerFpc";
// The control that leaves the room for the menu.
constexpr const char* kLeaveRoomButton = "LeaveRoom";
// The end stop at the far end of the room's track.
constexpr const char* kTrackEnd = "TrackEnd";

// The room scene: the room-wide services (global sync, scene settings, avatar spawner,
// connection tracker, disconnecter) with the sun, the world lights and the season textures; the
// chat; the shared train with its selector, the admin's controls, the cab state and the route.
void RegisterMultiPlayerScene(engine::Runtime& rt);

}  // namespace content
