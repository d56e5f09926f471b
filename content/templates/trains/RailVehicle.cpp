#include "content/templates/trains/RailVehicle.h"

#include "content/templates/Looks.h"
#include "content/templates/MeshKit.h"
#include "content/templates/trains/CarBodies.h"
#include "content/templates/Placeholders.h"
#include "content/templates/trains/CarriageFittings.h"
#include "content/templates/trains/DrivingCab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/train/BogieUniversalController.h"
#include "game/train/CarMoveManager.h"
#include "game/train/EndTrigger.h"
#include "game/train/TrainHitboxAndMassMonitor.h"
#include "game/train/sound/WheelSoundManager.h"
#include "game/train/sound/WheelToRailTrigger.h"

namespace content {

namespace {
// Bogie pivots sit 2.5 units in from the car ends; wheelsets 1.25 either side of the pivot.
constexpr float kBogieInset = 2.5f;
constexpr float kWheelBase = 1.25f;
constexpr float kBogieHeight = 0.5f;

constexpr float kWheelRadius = 0.45f;
constexpr int kWheelSoundBands = 5;

engine::AudioSource* Source(engine::GameObject* go, bool loop) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = loop;
    s->playOnAwake = false;
    PlaceInWorld(s, 12);
    return s;
}

// The leading wheelset of a bogie knocks over rail joints; it meets them through a small
// trigger, so nothing ever collides with a wheel.
void KnockingWheel(engine::GameObject* wheel) {
    auto* box = wheel->AddComponent<engine::BoxCollider>();
    // Clear of the track bed below: a box resting on it would be tested against it every step.
    box->SetSize({2.0f, 0.3f, kWheelRadius * 2});
    box->SetIsTrigger(true);
    auto* knock = Source(wheel, false);
    if (auto* clip = engine::Runtime::Current().assets().clips.Find("wheel_knock")) knock->SetClip(clip);
    wheel->AddComponent<WheelToRailTrigger>()->knock = knock;
}

engine::GameObject* Wheelset(engine::Transform* bogie, const char* name, float z, float gauge) {
    auto* w = engine::GameObject::Create(name, bogie);
    w->transform()->SetLocalPosition({0, -0.05f, z});
    static const auto mesh = MeshKit()
                                 .Cylinder({-gauge * 0.5f, 0, 0}, kWheelRadius, 0.14f, 0, {}, 14)
                                 .Cylinder({gauge * 0.5f, 0, 0}, kWheelRadius, 0.14f, 0, {}, 14)
                                 .Cylinder({-gauge * 0.5f + 0.09f, 0, 0}, kWheelRadius + 0.04f, 0.03f, 0, {}, 14)
                                 .Cylinder({gauge * 0.5f - 0.09f, 0, 0}, kWheelRadius + 0.04f, 0.03f, 0, {}, 14)
                                 .Cylinder({0, 0, 0}, 0.08f, gauge, 0, {}, 8)
                                 .Build();
    AddLook(w, mesh, "train_wheel")->castShadows = false;
    return w;
}

void BuildBogie(engine::Transform* car, const char* name, float z, float width, bool knocks) {
    auto* bogie = engine::GameObject::Create(name, car);
    bogie->transform()->SetLocalPosition({0, kBogieHeight, z});
    AddLook(bogie, BogieFrameMesh(width), "train_bogie")->castShadows = false;
    const float gauge = 1.5f;
    auto* front = Wheelset(bogie->transform(), "Wheelset0", -kWheelBase, gauge);
    auto* back = Wheelset(bogie->transform(), "Wheelset1", kWheelBase, gauge);
    if (knocks) KnockingWheel(front);
    auto* ctl = bogie->AddComponent<BogieUniversalController>();
    ctl->frontWheel = front;
    ctl->backWheel = back;
}

// The rolling sound heard from outside, in bands of 10 km/h.
void WheelSounds(engine::GameObject* car) {
    auto* sounds = car->AddComponent<WheelSoundManager>();
    sounds->speedStepInterval = 10;
    sounds->sourceA = Source(car, true);
    sounds->sourceB = Source(car, true);
    auto& clips = engine::Runtime::Current().assets().clips;
    for (int i = 1; i <= kWheelSoundBands; ++i)
        if (auto* clip = clips.Find("wheels_band" + std::to_string(i))) sounds->speedClips.push_back(clip);
}

// The paint first (the part a livery replaces), then what keeps its colours.
void Body(engine::GameObject* car, const CarModel& m) {
    AddBody(car->transform(), m, SharedMaterial(m.paint));
    AddTrim(car->transform(), m);
}
}  // namespace

engine::GameObject* BuildCar(const CarModel& model, engine::Transform* parent, float z) {
    auto* car = engine::GameObject::Create(model.name, parent);
    car->transform()->SetLocalPosition({0, 0, z});
    if (!model.traffic) {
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
    }
    Body(car, model);
    float bogieZ = model.length * 0.5f - kBogieInset;
    BuildBogie(car->transform(), "BogieFront", -bogieZ, model.width, !model.traffic);
    BuildBogie(car->transform(), "BogieBack", bogieZ, model.width, !model.traffic);
    WheelSounds(car);
    if (model.traffic) return car;
    if (model.doors != DoorFamily::None) FitCarriage(car, model);
    if (model.isLocomotive) FitDrivingCab(car, model);
    return car;
}

namespace {
float ConsistZ(const std::vector<CarModel>& cars, size_t i, float z) {
    return i == 0 ? z : z + cars[i - 1].length * 0.5f + kCouplerGap + cars[i].length * 0.5f;
}
}  // namespace

engine::GameObject* BuildTrain(const std::string& name, const std::vector<CarModel>& cars) {
    // The walker takes a trigger volume whose name holds "TRAIN" for the inside of the train and
    // rides along under the volume's parent, the controller: the train-wide box is that volume.
    std::string objectName = name.rfind("train_", 0) == 0 ? "TRAIN_" + name.substr(6) : "TRAIN_" + name;
    auto* root = engine::GameObject::Create(objectName);
    root->AddComponent<engine::BoxCollider>();  // fitted about the cars by the monitor
    root->AddComponent<TrainHitboxAndMassMonitor>();
    float z = 0;
    for (size_t i = 0; i < cars.size(); ++i) BuildCar(cars[i], root->transform(), z = ConsistZ(cars, i, z));
    return root;
}

engine::GameObject* BuildTrafficTrain(const std::string& name, const std::vector<CarModel>& cars) {
    auto* root = engine::GameObject::Create(name);
    float z = 0;
    for (size_t i = 0; i < cars.size(); ++i) BuildCar(cars[i], root->transform(), z = ConsistZ(cars, i, z));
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
