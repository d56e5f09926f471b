#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Placeholder geometry of one railway car: a box body on two bogies of two wheelsets each.
struct CarModel {
    std::string name;
    float length = 20;
    float massKg = 45000;
    bool isLocomotive = false;
    float width = 3.2f;
    float height = 4.2f;
    float moveMultiplyer = 1;
};

// One car object with its marker, its box and its bogies, under parent at local z.
engine::GameObject* BuildCar(const CarModel& model, engine::Transform* parent, float z);

// A whole train: the root carries the train-wide trigger and the mass monitor; the cars follow
// the first one toward +z (forward is -z), a coupler's gap apart.
engine::GameObject* BuildTrain(const std::string& name, const std::vector<CarModel>& cars);

// The track-end volume that locks the train's speed when a car reaches it.
engine::GameObject* BuildEndTrigger(const std::string& name);

constexpr float kCouplerGap = 0.6f;

}  // namespace content
