#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

namespace platform_mission {
inline constexpr const char* Key = "missionSubwayPlatform";  // 1 once its coins are paid
inline constexpr const char* Zone = "MissionSpot";
inline constexpr const char* Marker = "MissionDoneMarker";
inline constexpr const char* Speaker = "MissionSpeaker";
inline constexpr const char* Progress = "MissionProgress";
inline constexpr const char* Reward = "MissionReward";
inline constexpr const char* RewardCoins = "MissionCoins";
inline constexpr const char* RewardClose = "MissionRewardClose";
// The mission kit's own walker, taken on and off with a button while the first platform is there.
inline constexpr const char* Walker = "MissionWalker";
inline constexpr const char* WalkerCamera = "MissionWalkerCamera";
inline constexpr const char* WalkerToggle = "MissionWalkerToggle";
inline constexpr const char* WalkerJoystick = "MissionJoystick";
inline constexpr const char* SeatTag = "seat";
inline constexpr const char* Bench = "PlatformBench";  // followed by its number
inline constexpr int kCoins = 25;
inline constexpr float kSeconds = 5;
}  // namespace platform_mission

// The first platform's small mission: stand on the marked spot for a few seconds and a window
// pays its coins once; a speaker nearby greets the walker, and a marker shows a mission paid.
// The kit's own walker may do it instead: a button puts the player in it (its camera drawn over
// the others) and back, and the platform's benches seat it. Spot, speaker, benches and that
// walker sit on the chunk, so they go with it when the train leaves.
void BuildPlatformMission(engine::Transform* chunk, engine::Transform* canvas, engine::GameObject* walker);

}  // namespace content
