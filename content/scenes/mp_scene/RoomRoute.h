#pragma once
#include <string>

namespace engine {
class Transform;
}
class MultiPlayerChatManager;
class MultiPlayerChunkGenerator;
class MultiPlayerGlobalSync;
class MultiPlayerTrainController;

namespace content {

namespace room_route {
inline constexpr const char* Generator = "ChunkGenerator";
inline constexpr const char* Storage = "ChunkStorage";
inline constexpr const char* TripText = "TripStats";
inline constexpr const char* DefaultRoute = "DefaultRouteButton";
inline constexpr int SlotCount = 4;
std::string SlotButton(int slot);
}  // namespace room_route

// The room's chunk generator on `viewId` with its chunk storage, the admin's route slot buttons
// and default-route button in the admin panel, and everybody's trip text under `canvas`.
MultiPlayerChunkGenerator* BuildRoomRoute(engine::Transform* canvas, int viewId, MultiPlayerGlobalSync* sync,
                                          MultiPlayerTrainController* train, MultiPlayerChatManager* chat);

}  // namespace content
