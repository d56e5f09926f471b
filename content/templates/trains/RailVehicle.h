#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// How a passenger car's doors move: one family per train family.
enum class DoorFamily { None, Swing, Plug, StagedPlug, Sliding };

// What a car looks like: the body, the roof gear and the running gear follow from it.
enum class CarLook {
    Auto,  // a locomotive, a coach or a box wagon, by the model's other fields
    ElectricLoco,
    DieselLoco,
    Shunter,
    SteamLoco,
    ElectricUnit,  // the driving motor car of an electric multiple unit
    DieselUnit,
    HighSpeedUnit,  // an electric unit's driving car with a streamlined nose ahead of its cab
    Coach,
    BoxWagon,
    TankWagon,
    HopperWagon,
    FlatWagon,
};

// One railway car: a body on two bogies of two wheelsets each.
struct CarModel {
    std::string name;
    float length = 20;
    float massKg = 45000;
    bool isLocomotive = false;
    float width = 3.2f;
    float height = 4.2f;
    float moveMultiplyer = 1;
    // A passenger car gets its carriage manager and the doors of this family; None for
    // locomotives and freight wagons.
    DoorFamily doors = DoorFamily::None;
    // Part of a multiple unit: its destination boards show the first kind of stored text.
    bool multipleUnit = false;
    std::string paint = "train_paint";
    // A model of the neighbouring-track train: it looks and sounds like a train but nothing
    // meets it (no car marker, no car volume, no knocking wheels) and it has no cab or doors.
    bool traffic = false;
    CarLook look = CarLook::Auto;
};

// One car object with its marker, its box, its bogies and what the car carries. The body (the
// paint a livery replaces) is the car's first child.
engine::GameObject* BuildCar(const CarModel& model, engine::Transform* parent, float z);

// A whole train: the root carries the train-wide trigger and the mass monitor; the cars follow
// the first one toward +z (forward is -z), a coupler's gap apart.
engine::GameObject* BuildTrain(const std::string& name, const std::vector<CarModel>& cars);

// A traffic train: the cars under a plain root, for the neighbouring-track generator.
engine::GameObject* BuildTrafficTrain(const std::string& name, const std::vector<CarModel>& cars);

// The track-end volume that locks the train's speed when a car reaches it.
engine::GameObject* BuildEndTrigger(const std::string& name);

constexpr float kCouplerGap = 0.6f;

}  // namespace content
