/*
 * Fits out a passenger car by hanging child objects and components on its game object. FitCarriage
 * adds the carriage manager and cabin light, then makes a doorway at each of four corners and
 * fills it with the parts and animator of the model's door family. Parts are placed in the
 * doorway's own axes, so the same builders serve both sides of the car. IsDoorLeaf and
 * LeafIsClosed later recognise those leaves by the name and pose they were built with, so names,
 * offsets and checks must change together.
 */
#include "content/templates/trains/CarriageFittings.h"

#include <cmath>
#include <string>

#include "content/scenes/parts/DoorControls.h"
#include "content/templates/Looks.h"
#include "content/templates/trains/CarBodies.h"
#include "content/templates/trains/RailVehicle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/train/doors/animators/ClassicDoorSystem.h"
#include "game/train/doors/animators/ComplexSlideDoorReceiver.h"
#include "game/train/doors/animators/PlugDoorSystem.h"
#include "game/train/doors/animators/RicDoorSystem.h"
#include "game/train/lights/InteriorShaderLightController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using DoorType = CentralCarriageManager::DoorType;

constexpr float kDoorWidth = 1.2f;
constexpr float kDoorHeight = 2.2f;
constexpr float kFloorY = 1.3f;
constexpr float kDoorSeconds = 2.0f;
// The leaf's resting x in its doorway. LeafIsClosed measures against the same constant, so a leaf
// built at another x would read as open.
constexpr float kLeafX = 0.02f;

// The signs also serve as multipliers: side times half the car's width gives the doorway's x, and
// end picks the doorway in DoorwayZ.
struct DoorSlot {
    DoorType type;
    float side;  // -1 left, +1 right
    float end;   // -1 front (toward -z), +1 back
};
constexpr DoorSlot kSlots[] = {{DoorType::BackLeft, -1, 1},
                               {DoorType::BackRight, 1, 1},
                               {DoorType::FrontLeft, -1, -1},
                               {DoorType::FrontRight, 1, -1}};

// The doorway of a group, turned so that its local +x points out of the car: every animator
// moves its leaf out along local x.
Transform* Doorway(Transform* car, const CarModel& m, const DoorSlot& s) {
    std::string side = s.side < 0 ? "Left" : "Right";
    std::string end = s.end < 0 ? "Front" : "Back";
    auto* go = GameObject::Create("Door" + end + side, car);
    go->transform()->SetLocalPosition({s.side * m.width * 0.5f, kFloorY, DoorwayZ(m, s.end)});
    // The half turn on the left also reverses local z, so a part at +z there lies toward the car's
    // front, while on the right it lies toward the back.
    go->transform()->SetLocalEulerAngles({0, s.side < 0 ? 180.0f : 0.0f, 0});
    return go->transform();
}

// Raised by half its height so that its lower edge is level with the floor. The name must begin
// with "Leaf" for IsDoorLeaf to find it.
Transform* Leaf(Transform* doorway, const std::string& name) {
    return BoxPart(name, doorway, {kLeafX, kDoorHeight * 0.5f, 0}, {0.06f, kDoorHeight, kDoorWidth}, "train_door")
        ->transform();
}

Transform* Hatch(Transform* doorway) {
    return BoxPart("Hatch", doorway, {0.3f, -0.05f, 0}, {0.6f, 0.04f, kDoorWidth}, "train_step")->transform();
}

Transform* Stairs(Transform* doorway) {
    return BoxPart("Stairs", doorway, {0.15f, -0.6f, 0}, {0.3f, 1.0f, kDoorWidth * 0.9f}, "train_step")->transform();
}

void SwingDoor(Transform* doorway, CentralCarriageManager* ccm, DoorType type) {
    auto* d = doorway->gameObject()->AddComponent<ClassicDoorSystem>();
    d->thisDoorType = type;
    d->timeToExecuteSeconds = kDoorSeconds;
    d->mainDoor = Leaf(doorway, "Leaf");
    d->finalDoorLocalRotationY = 95;
    d->hatch = Hatch(doorway);
    d->finalHatchLocalRotationX = 90;
    d->ccm = ccm;
}

// What the two plug families share: the leaf that moves out and along, the hatch, the manager.
template <class Door> Door* PlugLeaf(Transform* doorway, CentralCarriageManager* ccm, DoorType type, float seconds) {
    // Door must offer every field set here. The stairs' final angle is set here, but the stairs
    // themselves are attached by the caller, since the two families hold them in different fields.
    auto* d = doorway->gameObject()->AddComponent<Door>();
    d->thisDoorType = type;
    d->timeToExecuteSeconds = seconds;
    d->door = Leaf(doorway, "Leaf");
    d->sideMoveDist = 0.12f;
    d->moveDist = kDoorWidth;
    d->finalStairsLocalRotationZ = -80;
    d->hatch = Hatch(doorway);
    d->finalHatchLocalRotationX = 90;
    d->ccm = ccm;
    return d;
}

void PlugDoor(Transform* doorway, CentralCarriageManager* ccm, DoorType type) {
    PlugLeaf<PlugDoorSystem>(doorway, ccm, type, kDoorSeconds)->stairs = Stairs(doorway);
}

void StagedPlugDoor(Transform* doorway, CentralCarriageManager* ccm, DoorType type) {
    // Runs half as long again as the plain plug door: 2 s * 1.5 = 3 s.
    auto* d = PlugLeaf<RicDoorSystem>(doorway, ccm, type, kDoorSeconds * 1.5f);
    d->slideStair = BoxPart("StairBoard", doorway, {0, -0.1f, 0}, {0.5f, 0.05f, kDoorWidth}, "train_step")->transform();
    d->stairSideMoveDist = 0.4f;
    d->rotateStairs = Stairs(doorway);
}

// Two leaves parting along the car; each doorway's local z runs along the car either way round,
// so one leaf is tagged for +z and the other for -z.
void SlidingLeaves(Transform* doorway) {
    // Each leaf is made at full width and then halved along z: 0.6 wide and centred at +0.3 or
    // -0.3, so the pair fills the 1.2 opening and meets in the middle.
    auto* a = Leaf(doorway, "LeafA");
    a->SetLocalPosition({kLeafX, kDoorHeight * 0.5f, kDoorWidth * 0.25f});
    a->SetLocalScale({1, 1, 0.5f});
    a->gameObject()->SetTag("lf_door");
    auto* b = Leaf(doorway, "LeafB");
    b->SetLocalPosition({kLeafX, kDoorHeight * 0.5f, -kDoorWidth * 0.25f});
    b->SetLocalScale({1, 1, 0.5f});
    b->gameObject()->SetTag("lb_door");
}

GameObject* CabinLight(GameObject* car, const CarModel& m) {
    auto* lightObject = BoxPart("CabinLight", car->transform(), {0, kFloorY + 2.3f, 0},
                                {0.3f, 0.05f, m.length - 3.0f}, "train_cabin_lamp");
    auto* lamp = lightObject->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    // Measured from the middle of the car, 0.6 of the length reaches past both ends: a 20 long car
    // gets a range of 12 against 10 to each end.
    lamp->range = m.length * 0.6f;
    // The interior volume is a shape for the lighting, not a collider anything meets.
    auto* volumeObject = GameObject::Create("InteriorVolume", car->transform());
    // Half the volume's 2.4 height above the floor, so its base rests on the floor.
    volumeObject->transform()->SetLocalPosition({0, kFloorY + 1.2f, 0});
    auto* volume = volumeObject->AddComponent<engine::BoxCollider>();
    volume->SetSize({m.width - 0.3f, 2.4f, m.length - 1.0f});
    volume->SetIsTrigger(true);
    volume->SetEnabled(false);
    // Lit while the cabin-light object is shown: the manager's switch is the light's switch.
    auto* interior = lightObject->AddComponent<Shaders::InteriorShaderLightController>();
    interior->trainRoot = car->transform();
    interior->interiorVolumes.emplace_back(volume);
    // The car starts with its cabin dark, until the object is activated.
    lightObject->SetActive(false);
    return lightObject;
}

}  // namespace

// A match at position 0 only, so "Leaf", "LeafA" and "LeafB" pass while a doorway such as
// "DoorFrontLeft" does not.
bool IsDoorLeaf(const GameObject& go) { return go.name().rfind("Leaf", 0) == 0; }

bool LeafIsClosed(const GameObject& leaf) {
    const Transform* t = leaf.transform();
    const engine::Quaternion r = t->localRotation();
    // For a unit quaternion |w| is the cosine of half the angle, so this trips at about 1.6
    // degrees of turn about whichever axis. The absolute value matters because q and -q are the
    // same rotation.
    const bool turned = std::fabs(r.w) < 0.9999f;
    return std::fabs(t->localPosition().x - kLeafX) < 0.005f && !turned;
}

void FitCarriage(GameObject* car, const CarModel& m) {
    auto* ccm = car->AddComponent<CentralCarriageManager>();
    ccm->cabinLight = CabinLight(car, m);
    for (const DoorSlot& s : kSlots) {
        // Made for every family, so a car with no doors still gets its four empty doorway objects.
        Transform* doorway = Doorway(car->transform(), m, s);
        switch (m.doors) {
            case DoorFamily::Swing: SwingDoor(doorway, ccm, s.type); break;
            case DoorFamily::Plug: PlugDoor(doorway, ccm, s.type); break;
            case DoorFamily::StagedPlug: StagedPlugDoor(doorway, ccm, s.type); break;
            case DoorFamily::Sliding: SlidingLeaves(doorway); break;
            case DoorFamily::None: break;
        }
    }
    BuildCarriageDoorSettings(car->transform());
    // Sliding doors get one receiver on the car instead of an animator per doorway. It is added
    // after the loop, when all eight tagged leaves exist, and its distance of 0.6 equals one
    // leaf's width.
    if (m.doors == DoorFamily::Sliding) {
        auto* leaves = car->AddComponent<ComplexSlideDoorReceiver>();
        leaves->doorOpenSpeed = 0.02f;
        leaves->sideMoveSpeed = 0.002f;
        leaves->dist = kDoorWidth * 0.5f;
    }
}

}  // namespace content
