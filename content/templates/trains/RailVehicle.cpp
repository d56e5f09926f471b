#include "content/templates/trains/RailVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/BogieUniversalController.h"
#include "game/train/CarMoveManager.h"
#include "game/train/EndTrigger.h"
#include "game/train/TrainHitboxAndMassMonitor.h"

namespace content {

namespace {
// Bogie pivots sit 2.5 units in from the car ends; wheelsets 1.25 either side of the pivot.
constexpr float kBogieInset = 2.5f;
constexpr float kWheelBase = 1.25f;
constexpr float kBogieHeight = 0.5f;

void BuildBogie(engine::Transform* car, const char* name, float z) {
    auto* bogie = engine::GameObject::Create(name, car);
    bogie->transform()->SetLocalPosition({0, kBogieHeight, z});
    auto* front = engine::GameObject::Create("Wheelset0", bogie->transform());
    front->transform()->SetLocalPosition({0, -0.05f, -kWheelBase});
    auto* back = engine::GameObject::Create("Wheelset1", bogie->transform());
    back->transform()->SetLocalPosition({0, -0.05f, kWheelBase});
    auto* ctl = bogie->AddComponent<BogieUniversalController>();
    ctl->frontWheel = front;
    ctl->backWheel = back;
}
}  // namespace

engine::GameObject* BuildCar(const CarModel& model, engine::Transform* parent, float z) {
    auto* car = engine::GameObject::Create(model.name, parent);
    car->transform()->SetLocalPosition({0, 0, z});
    auto* marker = car->AddComponent<CarMoveManager>();
    marker->massKg = model.massKg;
    marker->moveMultiplyer = model.moveMultiplyer;
    marker->isLocomotive = model.isLocomotive;
    marker->carriageLength = model.length;
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize({model.width, model.height, model.length});
    box->SetCenter({0, 1.0f + model.height * 0.5f, 0});
    // Nothing bounces off a train: what meets a car (the end stop, level-crossing vehicles, a
    // locomotive backing onto its carriages, walkers) learns of it through trigger contacts.
    box->SetIsTrigger(true);
    auto* body = engine::GameObject::Create("Body", car->transform());
    body->transform()->SetLocalPosition({0, 1.0f + model.height * 0.5f, 0});
    body->transform()->SetLocalScale({model.width, model.height, model.length});
    float bogieZ = model.length * 0.5f - kBogieInset;
    BuildBogie(car->transform(), "BogieFront", -bogieZ);
    BuildBogie(car->transform(), "BogieBack", bogieZ);
    return car;
}

engine::GameObject* BuildTrain(const std::string& name, const std::vector<CarModel>& cars) {
    // The walker takes a trigger volume whose name holds "TRAIN" for the inside of the train and
    // rides along under the volume's parent, the controller: the train-wide box is that volume.
    std::string objectName = name.rfind("train_", 0) == 0 ? "TRAIN_" + name.substr(6) : "TRAIN_" + name;
    auto* root = engine::GameObject::Create(objectName);
    root->AddComponent<engine::BoxCollider>();  // fitted about the cars by the monitor
    root->AddComponent<TrainHitboxAndMassMonitor>();
    float z = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (i > 0) z += cars[i - 1].length * 0.5f + kCouplerGap + cars[i].length * 0.5f;
        BuildCar(cars[i], root->transform(), z);
    }
    return root;
}

engine::GameObject* BuildEndTrigger(const std::string& name) {
    auto* stop = engine::GameObject::Create(name);
    auto* box = stop->AddComponent<engine::BoxCollider>();
    box->SetSize({8, 8, 4});
    box->SetCenter({0, 4, 0});
    box->SetIsTrigger(true);
    stop->AddComponent<EndTrigger>();
    return stop;
}

}  // namespace content
