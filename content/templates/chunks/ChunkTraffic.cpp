/*
 * Builds what moves or reacts around the line: level crossings, birds, a lorry on a parallel road,
 * buoys and the trains of the neighbouring track. The functions create objects, attach the game's
 * behaviour components and fill in their settings and references; the behaviour itself runs in
 * those components. Chunk builders call the placing functions with a Traffic parent, while
 * RegisterTrafficTemplates supplies the templates found by name. A crossing's signal looks up its
 * message template while it is being built, so that registration has to come first.
 */
#include "content/templates/chunks/ChunkTraffic.h"

#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/Placeholders.h"
#include "content/templates/chunks/ChunkScenery.h"
#include "content/templates/trains/RailVehicle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/TextMesh.h"
#include "game/data/Localization/Localization.h"
#include "game/world/scenery/LightFlickeringController.h"
#include "game/world/traffic/CarCrashBehaviour.h"
#include "game/world/traffic/FlyingBotController.h"
#include "game/world/traffic/SineWaveMoveAnimator.h"
#include "game/world/traffic/StraightMoveBotController.h"
#include "game/world/traffic/TrafficLightController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The source stays silent until a component plays it. A clip that is not found leaves the source
// without one, and the caller still gets a usable pointer.
engine::AudioSource* Source(GameObject* go, const char* clip) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    if (auto* c = engine::Runtime::Current().assets().clips.Find(clip)) s->SetClip(c);
    PlaceInWorld(s, 20);
    return s;
}

// The lamp is centred on the head's -z face, so half its depth, 0.05, stands out. It is returned
// switched off, with its light on the same object, so activating that object brings on both the
// glowing box and the light.
GameObject* Aspect(Transform* head, const char* name, float y, const char* material) {
    auto* lamp = BoxPart(name, head, {0, y, -0.2f}, {0.35f, 0.35f, 0.1f}, material);
    lamp->AddComponent<engine::Light>()->range = 30;
    lamp->SetActive(false);
    return lamp;
}

// The line-side light stands by the crossing; its volume spans the track so that the first
// wheel marker of the train sets it off.
void TrafficLight(Transform* crossing) {
    // The signal stands at z 12 of the crossing, and trains run towards negative z, so they meet
    // it before the road.
    auto* post = BoxPart("TrafficLight", crossing, {-3, 2.5f, 12}, {0.25f, 5, 0.25f}, "scenery_metal");
    auto* head = BoxPart("Head", post->transform(), {0, 2, 0}, {0.6f, 1.4f, 0.4f}, "scenery_metal");
    auto* light = post->AddComponent<TrafficLightController>();
    light->lightType = TrafficLightController::LightType::Red;
    light->redLight = Aspect(head->transform(), "Red", 0.45f, "signal_red");
    light->yellowLight = Aspect(head->transform(), "Yellow", 0, "signal_yellow");
    light->greenLight = Aspect(head->transform(), "Green", -0.45f, "signal_green");
    light->delayToSwitchRed = 20;
    light->redLightMessage = engine::Runtime::Current().assets().templates.Find("red_signal_message");
    light->redWarning = Source(post, "red_signal_warning");
    auto* volume = post->AddComponent<engine::BoxCollider>();
    // The centre is relative to the post, which stands at x -3 and y 2.5. That puts the volume at
    // x -1.5 to 1.5, y -0.5 to 1.5 and z 11 to 13 of the crossing: across the rails, not around
    // the post. If the post moves, this offset has to move with it.
    volume->SetCenter({3, -2, 0});
    volume->SetSize({3, 2, 2});
    volume->SetIsTrigger(true);
}

// The road vehicle waits across the track; a car of the player's train wrecks it.
void CrossingCar(Transform* crossing) {
    auto* car = GameObject::Create("CrossingCar", crossing);
    car->transform()->SetLocalPosition({0, 1.1f, 0});
    // Body and cabin are merged into one mesh with one material. The cabin's underside, 0.9 - 0.4
    // = 0.5, sits exactly on the top of the body. The long side lies along x, across the rails.
    AddLook(car, engine::Mesh::Combine({{SharedBox({4.2f, 1.0f, 1.8f}), {0, 0, 0}},
                                        {SharedBox({2.2f, 0.8f, 1.7f}), {-0.2f, 0.9f, 0}}}),
            "traffic_car_paint");
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(1200);
    // Only the body has a collider; the cabin is just drawn.
    car->AddComponent<engine::BoxCollider>()->SetSize({4.2f, 1.0f, 1.8f});
    auto* crash = car->AddComponent<CarCrashBehaviour>();
    crash->forceX = 400000;
    crash->forceY = 200000;
    crash->torqueY = 60000;
    // A knock, not a stop: a route crosses a road on most of its kilometres.
    crash->speedSlowK = 0.97f;
    crash->crashSound = Source(car, "car_crash");
    // The fire is a child, so it goes wherever the car is thrown. It starts inactive and is handed
    // to the crash behaviour.
    auto* fire = BoxPart("Fire", car->transform(), {0, 1.2f, 0}, {1.5f, 1.5f, 1.5f}, "traffic_fire");
    fire->SetActive(false);
    crash->fireEffects = fire;
}

// The crossing's warning lamps, glowing in turn.
void WarningLamps(Transform* crossing) {
    auto* post = BoxPart("WarningLamps", crossing, {4, 1.5f, -6}, {0.2f, 3, 0.2f}, "scenery_metal");
    auto* flicker = post->AddComponent<LightFlickeringController>();
    // One controller on the post is given both lights, so the pair shares one speed and one peak
    // brightness. The side's sign picks the object's name, its place and the controller field it
    // fills.
    for (float side : {-0.4f, 0.4f}) {
        auto* lamp = BoxPart(side < 0 ? "Left" : "Right", post->transform(), {side, 1.3f, 0}, {0.3f, 0.3f, 0.1f},
                             "signal_red");
        auto* light = lamp->AddComponent<engine::Light>();
        light->color = engine::Color(1, 0.1f, 0.1f, 1);
        light->range = 15;
        (side < 0 ? flicker->left : flicker->right) = light;
    }
    flicker->speed = 0.16f;
    flicker->maxBrightmess = 2;
}

// Makes the list of cars for one train, front first. Car 0 alone gets the lead look and the true
// flag; the others share the second look. A count of zero gives an empty list.
std::vector<CarModel> TrafficConsist(const char* paint, float length, int cars, CarLook lead, CarLook rest) {
    std::vector<CarModel> out;
    for (int i = 0; i < cars; ++i) {
        CarModel m{"TrafficCar" + std::to_string(i), length, 40000, i == 0};
        m.paint = paint;
        m.look = i == 0 ? lead : rest;
        m.traffic = true;
        out.push_back(m);
    }
    return out;
}

}  // namespace

// The children are placed relative to the crossing, so z alone moves the whole set. The road is 7
// wide, z -3.5 to 3.5, and the signal at 12, the warning lamps at -6 and the lamp posts at -5 and
// 5 all stand clear of it.
void LevelCrossing(Transform* traffic, float z) {
    auto* crossing = GameObject::Create("LevelCrossing", traffic);
    crossing->transform()->SetLocalPosition({0, 0, z});
    BoxPart("Road", crossing->transform(), {0, 0.05f, 0}, {200, 0.1f, 7}, "scenery_road1");
    CrossingCar(crossing->transform());
    TrafficLight(crossing->transform());
    WarningLamps(crossing->transform());
    LampPost(crossing->transform(), -6, -5);
    LampPost(crossing->transform(), 6, 5);
}

void Flyers(Transform* traffic, int count, float height) {
    for (int i = 0; i < count; ++i) {
        auto* bird = GameObject::Create("Flyer" + std::to_string(i), traffic);
        // Birds are spread by their number so that they do not fly as one group: number 0 starts
        // at x -60, z 0, and number 2 at x 0, z -3000.
        bird->transform()->SetLocalPosition({-60.0f + 30.0f * static_cast<float>(i), height, -1500.0f * i});
        BoxPart("Body", bird->transform(), {0, 0, 0}, {0.3f, 0.3f, 0.8f}, "traffic_bird");
        // Both wing poses are made as separate objects and given to the controller as its two
        // frames; the body is in neither, so it stays in view whichever pose shows.
        auto* up = BoxPart("WingsUp", bird->transform(), {0, 0.3f, 0}, {1.6f, 0.05f, 0.4f}, "traffic_bird");
        auto* down = BoxPart("WingsDown", bird->transform(), {0, -0.2f, 0}, {1.4f, 0.05f, 0.4f}, "traffic_bird");
        auto* flyer = bird->AddComponent<FlyingBotController>();
        flyer->frame1 = up;
        flyer->frame2 = down;
        flyer->speed = 0.3f;
        flyer->border = 3500;
    }
}

void RoadMover(Transform* traffic, float x, float speed) {
    // The length comes from the controller's own band, half of it on each side of the middle, so
    // the road keeps covering that band if the constant changes.
    auto* road = BoxPart("ParallelRoad", traffic, {x, 0.05f, 0}, {7, 0.1f, 2 * StraightMoveBotController::kBandHalfWidth},
                         "scenery_road2");
    // The direction chooses the lane: a negative speed puts the lorry at -1.7, anything else at
    // 1.7. It is a child of the road, so with the road at x -70 and speed 1.2 it drives at x
    // -68.3. Its underside is 0.05 above the road.
    auto* lorry = BoxPart("Lorry", road->transform(), {speed < 0 ? -1.7f : 1.7f, 1.6f, 0}, {2.4f, 3, 8},
                          "traffic_lorry_paint");
    lorry->AddComponent<StraightMoveBotController>()->speed = speed;
}

void BobbingProp(Transform* traffic, float x, float z) {
    // At this height the box reaches from y -0.5 to 0.9, so its foot is sunk below ground level.
    auto* buoy = BoxPart("Buoy", traffic, {x, 0.2f, z}, {1, 1.4f, 1}, "traffic_buoy");
    auto* bob = buoy->AddComponent<SineWaveMoveAnimator>();
    bob->speed = 0.05f;
    bob->dist = 0.01f;
}

void RegisterTrafficTemplates(engine::AssetRegistry& assets) {
    assets.AddTemplate("red_signal_message", [] {
        auto* go = GameObject::Create("RedSignalMessage");
        go->transform()->SetLocalPosition({0, 4, 0});
        auto* text = go->AddComponent<engine::TextMesh>();
        // The English sentence is the key for the translation. It is looked up when the builder
        // runs and stored as plain text.
        text->text = Localization::Localization::GetLocalizedText("You passed a red signal!");
        text->color = engine::Color(1, 0.2f, 0.2f, 1);
        text->characterSize = 0.2f;
        return go;
    });
    // The same array entry names the template and the train built for it, so both indexes have to
    // change together. Counting car lengths alone, this train is 6 * 26 = 156 long, the freight
    // train 14 * 14 = 196 and the suburban one 4 * 22 = 88.
    assets.AddTemplate(kTrafficTrainTemplates[0], [] {
        return BuildTrafficTrain(kTrafficTrainTemplates[0], TrafficConsist("train_paint_intercity", 26, 6, CarLook::ElectricLoco, CarLook::Coach));
    });
    assets.AddTemplate(kTrafficTrainTemplates[1], [] {
        return BuildTrafficTrain(kTrafficTrainTemplates[1], TrafficConsist("train_paint_freight", 14, 14, CarLook::DieselLoco, CarLook::TankWagon));
    });
    assets.AddTemplate(kTrafficTrainTemplates[2], [] {
        return BuildTrafficTrain(kTrafficTrainTemplates[2], TrafficConsist("train_paint_suburban", 22, 4, CarLook::ElectricUnit, CarLook::Coach));
    });
}

}  // namespace content
