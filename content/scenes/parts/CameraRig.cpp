#include "content/scenes/parts/CameraRig.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/interface/cameras/CameraMoveOnSwipeController.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/interface/walker/DefaultFpc.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Level-of-detail distance of the free views, world units.
constexpr float kLodDistance = 400;

engine::Camera* AddCamera(GameObject* go) {
    go->SetTag(engine::Camera::kMainCameraTag);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->farClipPlane = 2000;
    go->AddComponent<engine::AudioListener>();
    return cam;
}

using ui::IconButton;
using ui::Zone;

// A rig under the train with its camera on itself or (for an orbiting view) on its first child.
CameraMoveOnSwipeController* MakeRig(const char* name, Transform* train, Vector3 at, Vector3 euler,
                                     engine::RectTransform* zone, float minPitch, float maxPitch) {
    auto* go = GameObject::Create(name, train);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    auto* rig = go->AddComponent<CameraMoveOnSwipeController>();
    rig->touchZone = Ref<engine::RectTransform>(zone);
    rig->minXAngle = minPitch;
    rig->maxXAngle = maxPitch;
    return rig;
}

}  // namespace

CustomJoystick::CustomDynamicJoystick* BuildWalkerJoystick(Transform* canvas) {
    engine::Image* stickZone = Zone(camera_rig::Joystick, canvas, {0, 0}, {0.5f, 1});
    auto* group = stickZone->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* ring = ui::AnchoredRect(camera_rig::JoystickRing, stickZone->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f},
                                  {220, 220}, {200, 200});
    ring->gameObject()->AddComponent<engine::Image>()->sprite = "joystick_ring";
    auto* knob = ui::AnchoredRect("WalkerJoystickKnob", ring->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, 0}, {80, 80});
    knob->gameObject()->AddComponent<engine::Image>()->sprite = "joystick_knob";
    auto* stick = stickZone->gameObject()->AddComponent<CustomJoystick::CustomDynamicJoystick>();
    stick->background = Ref<engine::RectTransform>(ring);
    stick->handle = Ref<engine::RectTransform>(knob);
    stick->joystickCanvasGroup = Ref<engine::CanvasGroup>(group);
    return stick;
}

void AddWalkerBody(GameObject* walker) {
    // Kinematic, so platform and train volumes see it from the first step, moved or not.
    auto* body = walker->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    capsule->SetCenter({0, -1.0f, 0});
}

namespace {

DefaultFpc* MakeWalker(Transform* train, int sortingOrder) {
    auto* go = GameObject::Create(camera_rig::Walker);
    go->transform()->SetPosition(train->position() + Vector3(-6, 3, 0));
    AddWalkerBody(go);
    auto* head = GameObject::Create(camera_rig::WalkerHead, go->transform());
    AddCamera(head);

    engine::Canvas* canvas = ui::SortedCanvas(camera_rig::WalkerCanvas, go->transform(), sortingOrder);
    // The joystick and look areas stand behind the world's panels, as the rigs' look area does,
    // so a walker at the cab's desk presses the desk; the walker's buttons stay in front.
    engine::Canvas* zones = ui::SortedCanvas(camera_rig::WalkerZonesCanvas, go->transform(), sortingOrder);
    zones->raycastBehindWorld = true;
    CustomJoystick::CustomDynamicJoystick* stick = BuildWalkerJoystick(zones->transform());
    engine::Image* lookZone = Zone(camera_rig::WalkerLookZone, zones->transform(), {0.5f, 0}, {1, 1});

    auto* fpc = go->AddComponent<DefaultFpc>();
    IconButton(camera_rig::UpButton, canvas->transform(), {1, 0.5f}, {-40, 115}, "walker_up")
        ->onClick.AddListener([fpc] { fpc->Up(); }, fpc);
    IconButton(camera_rig::DownButton, canvas->transform(), {1, 0.5f}, {-40, -15}, "walker_down")
        ->onClick.AddListener([fpc] { fpc->Down(); }, fpc);
    auto* inside = ui::AnchoredRect(camera_rig::InsideTrainPanel, canvas->transform(), {0.5f, 1}, {0.5f, 1},
                                    {0.5f, 1}, {0, -20}, {300, 60});
    inside->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    inside->gameObject()->SetActive(false);

    fpc->j = Ref<CustomJoystick::CustomDynamicJoystick>(stick);
    fpc->touchZone = Ref<engine::RectTransform>(lookZone->rectTransform());
    fpc->insideTrainCanvas = Ref<GameObject>(inside->gameObject());
    fpc->camera = Ref<Transform>(head->transform());
    fpc->minXAngle = -60;
    fpc->maxXAngle = 60;
    return fpc;
}

}  // namespace

DefaultCamerasManager* BuildCameraRig(GameObject* trainController, engine::Canvas* interfaceCanvas) {
    Transform* train = trainController->transform();
    const int front = interfaceCanvas ? interfaceCanvas->sortingOrder : 0;

    // Behind everything, the world's own panels included (the cab's radio and tablet): the look
    // zone of the four rigs. Only the active rig reads it.
    engine::Canvas* lookCanvas = ui::SortedCanvas(camera_rig::LookCanvas, nullptr, front - 2);
    lookCanvas->raycastBehindWorld = true;
    auto* lookZone = Zone(camera_rig::LookZone, lookCanvas->transform(), {0, 0}, {1, 1})->rectTransform();

    // The outside camera orbits a point over the leading car; the train runs towards negative z,
    // so behind it is positive z. It starts behind, above and to one side, looking past the whole
    // leading car at the track ahead.
    CameraMoveOnSwipeController* outside =
        MakeRig(camera_rig::Outside, train, {0, 4, 0}, {0, 0, 0}, lookZone, -10, 45);
    auto* orbit = GameObject::Create("OutsideLens", outside->transform());
    orbit->transform()->SetLocalPosition({-11, 7, 22});
    orbit->transform()->SetLocalRotation(Quaternion::Euler(17, 160, 0));
    AddCamera(orbit);
    outside->moveSpeed = 10;
    outside->frontBorder = -40;
    outside->backBorder = 200;
    engine::Canvas* outsideCanvas = ui::SortedCanvas("OutsideCameraCanvas", outside->transform(), front - 1);
    IconButton(camera_rig::MoveFrontButton, outsideCanvas->transform(), {1, 0.5f}, {-40, 115}, "camera_front")
        ->onClick.AddListener([outside] { outside->MoveFront(); }, outside);
    IconButton(camera_rig::MoveBackButton, outsideCanvas->transform(), {1, 0.5f}, {-40, -15}, "camera_back")
        ->onClick.AddListener([outside] { outside->MoveBack(); }, outside);

    // The cab seat comes from the driven train each time the cab camera is chosen.
    GameObject* cab = MakeRig(camera_rig::Cab, train, {0, 3, -8}, {0, camera_rig::kCabYaw, 0}, lookZone, -35, 35)->gameObject();
    GameObject* left = MakeRig(camera_rig::Left, train, {-14, 3, -10}, {5, 90, 0}, lookZone, -30, 30)->gameObject();
    GameObject* right =
        MakeRig(camera_rig::Right, train, {14, 3, -10}, {5, 270, 0}, lookZone, -30, 30)->gameObject();
    for (GameObject* go : {cab, left, right}) AddCamera(go);
    DefaultFpc* walker = MakeWalker(train, front - 1);

    auto* set = GameObject::Create(camera_rig::Manager)->AddComponent<DefaultCamerasManager>();
    set->dist = kLodDistance;
    set->outsideCabin = Ref<GameObject>(outside->gameObject());
    set->insideCabin = Ref<GameObject>(cab);
    set->leftView = Ref<GameObject>(left);
    set->rightView = Ref<GameObject>(right);
    set->noclip = Ref<GameObject>(walker->gameObject());
    // Only the outside camera shows until the set starts, so nothing that starts before it sees
    // several views at once.
    for (const auto* cam : {&set->insideCabin, &set->leftView, &set->rightView, &set->noclip})
        if (*cam) (*cam)->SetActive(false);

    if (interfaceCanvas) {
        IconButton(camera_rig::SwitchButton, interfaceCanvas->transform(), {1, 1}, {-30, -30}, "camera_switch")
            ->onClick.AddListener([set] { set->SwitchActiveCamera(); }, set);
    }
    return set;
}

}  // namespace content
