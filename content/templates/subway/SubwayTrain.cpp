/*
 * Builds the whole train in code: carriages in a row behind the head car, then the controllers,
 * sounds, cab and cameras that depend on them. Carriage makes one car with its walls, doors,
 * bogies and path controller, and BuildSubwayTrain links the followers to the head car once they
 * exist. The cab is fitted to the head car and wired to the train controller on the root. Heights
 * are measured from the rails at y 0, and the front of a car points along +z.
 */
#include "content/templates/subway/SubwayTrain.h"

#include <string>

#include "content/templates/Placeholders.h"
#include "content/templates/subway/SubwayGeometry.h"
#include "content/templates/subway/SubwayLocations.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/TextMesh.h"
#include "game/subway/RailroadEngine/BogieRotationController.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/SubwayCentralDoorController.h"
#include "game/subway/SubwayDoorController.h"
#include "game/subway/SubwaySpeedDisplay.h"
#include "game/subway/SubwayTrainController.h"

namespace content::subway {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using RailroadEngine::Scripts::CarriagePathController;

constexpr float kHalfWidth = 1.5f;
constexpr float kWallHeight = 2.0f;
// Two closed leaves fill the opening exactly: 2 * 0.8 = 1.6 units.
constexpr float kDoorGap = 2 * kDoorLeafWidth;

// Camera and listener share one object, so what is heard follows the view.
GameObject* Camera(const std::string& name, Transform* parent, Vector3 at, Vector3 euler) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    go->AddComponent<engine::Camera>()->farClipPlane = 1500;
    go->AddComponent<engine::AudioListener>();
    return go;
}

// One side wall with its door opening in the middle; the leaves hang in a frame whose local +x
// runs forward, so the front leaf opens along +x and the back one along -x.
void Side(Transform* car, float x, GameObject*& front, GameObject*& back) {
    const float wallY = kFloorY + kWallHeight / 2;
    // Each wall piece takes half of what the door leaves: (19 - 1.6) / 2 = 8.7. Centred at 5.15,
    // the front piece runs from z 0.8 to 9.5, and the back piece mirrors it.
    const float segment = (kCarriageLength - kDoorGap) / 2;
    const char* side = x < 0 ? "Left" : "Right";
    Block(std::string(side) + "WallFront", car, {x, wallY, (kDoorGap + segment) / 2}, {0.1f, kWallHeight, segment},
          "subway_car");
    Block(std::string(side) + "WallBack", car, {x, wallY, -(kDoorGap + segment) / 2}, {0.1f, kWallHeight, segment},
          "subway_car");
    auto* frame = GameObject::Create(std::string(side) + "DoorFrame", car);
    frame->transform()->SetLocalPosition({x, wallY, 0});
    frame->transform()->SetLocalRotation(Quaternion::Euler(0, -90, 0));
    const Vector3 leaf{kDoorLeafWidth, kWallHeight, 0.08f};
    // The leaf is centred half its width from the frame's middle, so it covers 0 to 0.8 and meets
    // the other leaf at 0. Both are handed back through the reference parameters for Carriage to
    // give to the door controller.
    front = Block(std::string(side) + "FrontLeaf", frame->transform(), {kDoorLeafWidth / 2, 0, 0}, leaf, "subway_door");
    back = Block(std::string(side) + "BackLeaf", frame->transform(), {-kDoorLeafWidth / 2, 0, 0}, leaf, "subway_door");
}

// The train's two ends are closed; between the cars the way is open, so the walker passes
// from one car into the next.
void End(Transform* car, float z, const char* name) {
    Block(name, car, {0, kFloorY + kWallHeight / 2, z}, {2 * kHalfWidth, kWallHeight, 0.1f}, "subway_car");
}

// The driving end: closed below and above a windscreen the cab camera looks through.
void FrontEnd(Transform* car, float z) {
    // Heights over the floor: the sill ends at 0.9 and the header begins at 1.8, so the glass
    // between them is 0.9 high. Posts 0.25 wide on either side leave it 2.5 of the car's 3 units.
    constexpr float kSill = 0.9f, kHead = 1.8f, kPost = 0.25f;
    Block("FrontEnd", car, {0, kFloorY + kSill / 2, z}, {2 * kHalfWidth, kSill, 0.1f}, "subway_car");
    Block("FrontHeader", car, {0, kFloorY + (kHead + kWallHeight) / 2, z}, {2 * kHalfWidth, kWallHeight - kHead, 0.1f},
          "subway_car");
    for (float x : {-1.0f, 1.0f})
        Block(x < 0 ? "FrontPostLeft" : "FrontPostRight", car,
              {x * (kHalfWidth - kPost / 2), kFloorY + (kSill + kHead) / 2, z}, {kPost, kHead - kSill, 0.1f},
              "subway_car");
    Block("Windscreen", car, {0, kFloorY + (kSill + kHead) / 2, z}, {2 * (kHalfWidth - kPost), kHead - kSill, 0.02f},
          "subway_glass");
}

CarriagePathController* Carriage(Transform* root, int index, RailroadEngine::Scripts::RailwayPath* path) {
    auto* car = GameObject::Create("Carriage" + std::to_string(index), root);
    // Cars stand at z 0, -20 and -40. The spacing exceeds the body length by 1 unit, which is the
    // open gap that the longer floors bridge.
    car->transform()->SetLocalPosition({0, 0, -kCarriageSpacing * static_cast<float>(index)});
    Transform* t = car->transform();
    // Floors meet their neighbours' so the walker crosses between cars without a step.
    Block("Floor", t, {0, kFloorY - 0.1f, 0}, {2 * kHalfWidth, 0.2f, kCarriageSpacing}, "subway_car");
    Block("Roof", t, {0, kFloorY + kWallHeight + 0.15f, 0}, {2 * kHalfWidth, 0.1f, kCarriageLength}, "subway_car");
    // Left uninitialised here; the two Side calls below fill them before they are read.
    GameObject *lf, *lb, *rf, *rb;
    Side(t, -kHalfWidth, lf, lb);
    Side(t, kHalfWidth, rf, rb);
    if (index == 0) FrontEnd(t, kCarriageLength / 2);
    if (index == kCarriages - 1) End(t, -kCarriageLength / 2, "BackEnd");
    // The boarding volume on the carriage's own object: the walker rides while inside it.
    auto* volume = car->AddComponent<engine::BoxCollider>();
    // As a trigger the volume does not block the walker, unlike the solid walls and floor around
    // it.
    volume->SetIsTrigger(true);
    volume->SetCenter({0, kFloorY + kWallHeight / 2, 0});
    // The width of 2.9 ends at the inner faces of the walls, so standing on the platform does not
    // count as aboard. The length of 19.8 leaves 0.2 between neighbouring volumes spaced 20 apart,
    // so they do not overlap.
    volume->SetSize({2 * kHalfWidth - 0.1f, kWallHeight, kCarriageLength + 0.8f});

    // The bogies carry no collider: they hang between y 0.1 and 0.7, above the solid track bed,
    // and are there to be seen and turned.
    auto* front = Block("FrontBogie", t, {0, 0.4f, 6.5f}, {2.4f, 0.6f, 2.6f}, "subway_bogie", false);
    auto* rear = Block("RearBogie", t, {0, 0.4f, -6.5f}, {2.4f, 0.6f, 2.6f}, "subway_bogie", false);
    auto* bogies = car->AddComponent<RailroadEngine::Scripts::BogieRotationController>();
    bogies->frontBogie = front->transform();
    bogies->rearBogie = rear->transform();

    auto* doors = car->AddComponent<SubwayMode::SubwayDoorController>();
    // One leaf width is enough to clear the opening: a front leaf moved by 0.8 goes from 0..0.8 to
    // 0.8..1.6, alongside the wall piece.
    doors->openDistance = kDoorLeafWidth;
    doors->openTimeSeconds = kDoorSlideSeconds;
    doors->leftFrontDoor = lf;
    doors->leftBackDoor = lb;
    doors->rightFrontDoor = rf;
    doors->rightBackDoor = rb;

    auto* mover = car->AddComponent<CarriagePathController>();
    // The cars share one path object; what sets them apart is their starting position and, for the
    // followers, the link to the head car.
    mover->railwayPath = path;
    return mover;
}

// Fits the driver's place to the head car. The handle's transform and the lamps are stored in the
// train controller, while the speed label reads straight from the head car's path controller.
void Cab(Transform* head, SubwayMode::SubwayTrainController* c, CarriagePathController* headCar) {
    c->toggle = Block("Handle", head, {0.5f, kFloorY + 0.9f, 8.8f}, {0.08f, 0.4f, 0.08f}, "subway_handle", false)
                    ->transform();
    c->targetXAngleOnEngineAcceleration = 30;
    c->targetXAngleOnBrakesAcceleration = -30;
    // The desk under the windscreen carries the speed on a small display the driver reads at a
    // glance (the camera sits 0.85 units behind it).
    Block("Desk", head, {0, kFloorY + 0.8f, 9.1f}, {2 * kHalfWidth - 0.2f, 0.1f, 0.6f}, "subway_desk", false);
    Block("SpeedDisplay", head, {-0.3f, kFloorY + 0.98f, 9.36f}, {0.5f, 0.2f, 0.04f}, "subway_display", false);
    auto* label = GameObject::Create("SpeedLabel", head);
    // The label stands 0.01 in front of the display's face at z 9.34, on the driver's side; at the
    // same depth the digits and the panel would fight.
    label->transform()->SetLocalPosition({-0.3f, kFloorY + 0.98f, 9.33f});
    auto* speed = label->AddComponent<engine::TextMesh>();
    speed->text = "0";
    speed->characterSize = 0.09f;
    speed->color = engine::Color(0.4f, 1.0f, 0.5f, 1);
    label->AddComponent<SubwayMode::SubwaySpeedDisplay>()->carriageToDisplay = headCar;
    for (float x : {-1.0f, 1.0f}) {
        auto* lamp = Block(x < 0 ? "HeadLampLeft" : "HeadLampRight", head, {x, kFloorY + 0.3f, 9.6f},
                           {0.3f, 0.3f, 0.1f}, "subway_lamp", false);
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->range = 120;
        light->spotAngle = 50;
        // The lamp starts switched off as a whole object, box and spotlight together, and the
        // controller holds it in its list of outside lights.
        lamp->SetActive(false);
        c->externalLights.emplace_back(lamp);
    }
}

}  // namespace

SubwayTrainParts BuildSubwayTrain(RailroadEngine::Scripts::RailwayPath* path) {
    SubwayTrainParts parts;
    parts.root = GameObject::Create("SubwayTrain");
    Transform* root = parts.root->transform();
    // The order in this list matters: index 0 is the head car for the links, the cab and the
    // controller below, and the last entry carries the outside camera.
    for (int i = 0; i < kCarriages; ++i) parts.carriages.push_back(Carriage(root, i, path));
    // Starts at 1 because the head car follows no other; its own link is left untouched.
    for (int i = 1; i < kCarriages; ++i) parts.carriages[static_cast<size_t>(i)]->otherCarriageAsLocomotive = parts.carriages[0];

    auto* c = parts.root->AddComponent<SubwayMode::SubwayTrainController>();
    c->headCar = parts.carriages[0];
    c->rollingResistance = 0.3f;  // a subway train coasts a long way on the level
    c->engineAudio = AddSound(parts.root, kSubwayEngineClip, true);
    c->wheelsAudio = AddSound(parts.root, kSubwayWheelsClip, true);
    c->buttonSwitchAudio = AddSound(parts.root, kSwitchClickClip, false);
    auto* doors = parts.root->AddComponent<SubwayMode::SubwayCentralDoorController>();
    doors->doorsAudio = AddSound(parts.root, kSubwayDoorsClip, false);
    Transform* head = parts.carriages[0]->transform();
    Cab(head, c, parts.carriages[0]);
    parts.controller = c;
    // Parented to the head car, the camera travels with it. It sits at y 2.6, within the
    // windscreen's span of 2.0 to 2.9, and 1 unit behind the glass.
    parts.cabCamera = Camera("CabCamera", head, {0, kFloorY + 1.5f, 8.5f}, {5, 0, 0});
    parts.outsideCamera = Camera("OutsideCamera", parts.carriages.back()->transform(), {5, 5, -14}, {12, -15, 0});
    return parts;
}

}  // namespace content::subway
