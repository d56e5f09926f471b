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
constexpr const char* kRoomAvatarTemplate = "MultiPlayerFpc";

// The room scene: the room-wide services (global sync, scene settings, avatar spawner,
// connection tracker, disconnecter) with the sun, the world lights and the season textures.
void RegisterMultiPlayerScene(engine::Runtime& rt);

}  // namespace content
