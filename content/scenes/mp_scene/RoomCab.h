#pragma once

namespace engine {
class Transform;
}
class MultiPlayerGlobalSync;
class MultiPlayerTrainController;

namespace content {

namespace room_cab {
inline constexpr const char* DoorState = "DoorState";
inline constexpr const char* FrontLights = "FrontLights";
inline constexpr const char* Livery = "Livery";
inline constexpr const char* Audio = "TrainAudio";
inline constexpr const char* HeadLights = "HeadLights";
inline constexpr const char* EngineButton = "Engine";
inline constexpr const char* Whistle = "Whistle";
inline constexpr const char* Horn = "Horn";
}  // namespace room_cab

// The shared cab state of the room scene: the door state and its sync with the door button
// and panel, the head lights and their sync, the livery slot and the cab sounds with the
// admin's sound controls, each sync on its own view from firstViewId on (door, lights,
// livery, sounds).
void BuildRoomCab(engine::Transform* canvas, int firstViewId, MultiPlayerGlobalSync* sync,
                  MultiPlayerTrainController* train);

}  // namespace content
