#pragma once
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace RailroadEngine::Scripts {
class CarriagePathController;
class RailwayPath;
}  // namespace RailroadEngine::Scripts
namespace SubwayMode {
class SubwayTrainController;
}

namespace content::subway {

inline constexpr int kCarriages = 3;
inline constexpr float kCarriageSpacing = 20;
inline constexpr float kCarriageLength = 19;
// Each side has one door in the middle of the car: two leaves that part by this much.
inline constexpr float kDoorLeafWidth = 0.8f;
inline constexpr float kDoorSlideSeconds = 1.5f;

struct SubwayTrainParts {
    engine::GameObject* root = nullptr;
    SubwayMode::SubwayTrainController* controller = nullptr;
    std::vector<RailroadEngine::Scripts::CarriagePathController*> carriages;  // head first
    engine::GameObject* cabCamera = nullptr;
    engine::GameObject* outsideCamera = nullptr;
};

// The train under its root at the origin: the head carriage at z 0 and the others behind it,
// each with its path controller, bogies, four door leaves and boarding volume; the head car
// carries the cab camera, the handle, the speed label and the outside lights, the last car the
// outside camera. The train controller and the central door controller sit on the root.
SubwayTrainParts BuildSubwayTrain(RailroadEngine::Scripts::RailwayPath* path);

}  // namespace content::subway
