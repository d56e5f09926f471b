#pragma once

namespace engine {
class Runtime;
}

namespace content {

constexpr const char* kSubwayScene = "Subway";

// The subway: the above-ground first chunk and the chain of underground locations, the train
// with its pedals and buttons, the walker with its joystick and jump button, the camera ring,
// the light modes and the platform clocks.
void RegisterSubwayScene(engine::Runtime& rt);

// Names of the subway's interface widgets, for scenarios and tests.
namespace subway_ui {
inline constexpr const char* Engine = "Engine";
inline constexpr const char* Brakes = "Brakes";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Camera = "Camera";
inline constexpr const char* Lights = "Lights";
inline constexpr const char* ToMenu = "ToMenu";
inline constexpr const char* LeftDoors = "LeftDoors";
inline constexpr const char* RightDoors = "RightDoors";
inline constexpr const char* LookZone = "SubwayTouchZone";
inline constexpr const char* Walker = "SubwayWalker";
inline constexpr const char* WalkerCamera = "FpcCamera";
}  // namespace subway_ui

}  // namespace content
