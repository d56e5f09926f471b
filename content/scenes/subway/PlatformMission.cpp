/*
 * Lays out the platform mission as a trigger volume on the spot, with a timed action that fires
 * one listener when it starts and another when it finishes. World pieces hang from the chunk,
 * while the progress panel and the reward window go on the canvas passed in. The second walker
 * brings its own canvas under the chunk and starts switched off together with its stick. Listeners
 * hold plain pointers to the objects they drive, so those objects are built before the listeners
 * are added.
 */
#include "content/scenes/subway/PlatformMission.h"

#include <iterator>
#include <string>

#include "content/templates/Placeholders.h"
#include "content/templates/subway/SubwayGeometry.h"
#include "content/templates/subway/SubwayLocations.h"
#include "content/scenes/parts/CameraRig.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/world/missions/FPC.h"
#include "game/world/missions/FPCTriggerSeater.h"
#include "game/world/missions/completeMarkerController.h"
#include "game/world/missions/missionRewarder.h"
#include "game/world/missions/missionTriggerManager.h"
#include "game/world/missions/speechMasterConnecter.h"

namespace content {

namespace {

namespace pm = platform_mission;
using engine::GameObject;
using engine::Transform;

// Along the platform from the walker's start, away from the doors it boards by.
constexpr engine::Vector3 kSpot{3.9f, subway::kFloorY, -12};

// Comes back switched off, and the finish listener in BuildPlatformMission later switches on this
// same object.
GameObject* RewardWindow(Transform* canvas) {
    Transform* window = ui::Panel(pm::Reward, canvas, {0, 60}, {520, 260})->transform();
    ui::Localized(ui::Label("Title", window, {0, 80}, {480, 60}, "Mission complete", 28));
    auto* rewarder = window->gameObject()->AddComponent<missionRewarder>();
    // The spot's completeMarkerController gets the same key, so the two must change together.
    rewarder->missionId = pm::Key;
    rewarder->rewardCoins = pm::kCoins;
    rewarder->coinsText = ui::Label(pm::RewardCoins, window, {-20, 10}, {200, 60}, "", 32);
    ui::Picture("Coin", window, {90, 10}, {40, 40}, "coin");
    GameObject* go = window->gameObject();
    // go is copied into the lambda because the local variable is gone by the time the button is
    // pressed.
    ui::Button(pm::RewardClose, window, {0, -80}, {180, 70}, "OK")->onClick.AddListener([go] { go->SetActive(false); }, go);
    // Shown when the action finishes; its rewarder pays as it starts.
    go->SetActive(false);
    return go;
}

// Past the benches, so the walker comes to the first one as it heads for the spot.
constexpr engine::Vector3 kMissionWalkerStart{4.4f, subway::kFloorY + 0.95f, -2};
// The walker starts at z -2, reaches the first bench at -6 and the spot at -12; the second bench,
// at -18, lies as far beyond the spot as the first lies before it.
constexpr float kBenchZ[] = {-6, -18};
// Drawn over the ring's cameras while the kit's walker is in use.
constexpr float kMissionCameraDepth = 10;
// Above the subway's own controls, whose left half the walker's stick covers while it is used.
constexpr int kMissionCanvasOrder = 5;

// Each bench is a visible block with a child that carries the seat's tag and trigger. Numbers
// start at 0, giving PlatformBench0 and PlatformBench0Seat.
void BuildBenches(Transform* chunk) {
    for (size_t i = 0; i < std::size(kBenchZ); ++i) {
        const std::string name = pm::Bench + std::to_string(i);
        GameObject* bench = subway::Block(name, chunk, {kMissionWalkerStart.x, subway::kFloorY + 0.22f, kBenchZ[i]},
                                          {1.2f, 0.45f, 0.5f}, "subway_bogie", false);
        auto* seat = GameObject::Create(name + "Seat", bench->transform());
        // The walker's FPCTriggerSeater is given this same tag, so a seat without it would not
        // match.
        seat->SetTag(pm::SeatTag);
        auto* volume = seat->AddComponent<engine::BoxCollider>();
        // With a height of 1.6 around a centre at 0.6, the volume runs from 0.2 below the seat's
        // origin to 1.4 above it. It is 1.0 deep where the bench is 0.5, so it reaches out in
        // front of the bench.
        volume->SetCenter({0, 0.6f, 0});
        volume->SetSize({1.2f, 1.6f, 1.0f});
        volume->SetIsTrigger(true);
    }
}

// Wires up the walker, its head camera and its stick while they are active, and switches them off
// at the end.
void BuildMissionWalker(Transform* chunk) {
    GameObject* walker = GameObject::Create(pm::Walker, chunk);
    walker->transform()->SetPosition(kMissionWalkerStart);
    auto* body = walker->AddComponent<engine::Rigidbody>();
    body->SetMass(70);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);  // the walker turns itself
    auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
    // Half of the 1.8 height is 0.9 and the start is 0.95 above the floor, so the capsule begins
    // 0.05 clear of it.
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    GameObject* head = GameObject::Create(pm::WalkerCamera, walker->transform());
    head->transform()->SetLocalPosition({0, 0.7f, 0});
    auto* camera = head->AddComponent<engine::Camera>();
    camera->depth = kMissionCameraDepth;
    camera->farClipPlane = 1500;

    Transform* canvas = ui::SortedCanvas("MissionWalkerCanvas", chunk, kMissionCanvasOrder)->transform();
    // Only the stick goes under this panel. The toggle button is its sibling on the canvas, so
    // hiding the controls leaves the button there to bring them back.
    GameObject* controls = ui::Panel("MissionWalkerControls", canvas, {0, 0}, {1280, 720})->gameObject();
    auto* stick = BuildWalkerJoystick(controls->transform());
    // BuildControls makes the subway walker's stick with the same helper, so this one gets a name
    // of its own to be found by.
    stick->gameObject()->SetName(pm::WalkerJoystick);
    auto* fpc = walker->AddComponent<FPC>();
    fpc->j = stick;
    fpc->camera = head;
    fpc->speed = 2.5f;
    fpc->roty = 180;  // along the platform towards the spot
    walker->AddComponent<FPCTriggerSeater>()->tag = pm::SeatTag;

    // Built after the stick's zone, so it stays in front of it.
    engine::Button* toggle = ui::LocalizedButton(pm::WalkerToggle, canvas, {580, 180}, {110, 90}, "Walker");
    ui::AddImage(toggle, "walker", ui::ImagePlace::Above, 1, 4);
    // The new state is read from the walker at each press, so no separate flag can drift from it.
    // Walker and controls switch together; the first press finds the walker off and turns both on.
    toggle->onClick.AddListener(
        [walker, controls] {
            const bool on = !walker->activeSelf();
            walker->SetActive(on);
            controls->SetActive(on);
        },
        walker);
    walker->SetActive(false);
    controls->SetActive(false);
}

}  // namespace

// The walker passed in is the subway's own; the mission's second walker is made inside.
void BuildPlatformMission(Transform* chunk, Transform* canvas, GameObject* walker) {
    GameObject* spot = subway::Block(pm::Zone, chunk, {kSpot.x, kSpot.y + 0.01f, kSpot.z}, {1.6f, 0.02f, 1.6f},
                                     "subway_mission_spot", false);
    auto* volume = spot->AddComponent<engine::BoxCollider>();
    // Half the height of 2 below a centre at 1.05 puts the bottom 0.05 above the block's origin,
    // which is itself 0.01 above the floor.
    volume->SetCenter({0, 1.05f, 0});  // clear of the platform it stands on
    volume->SetSize({1.6f, 2, 1.6f});
    volume->SetIsTrigger(true);

    GameObject* marker = subway::Block(pm::Marker, chunk, {kSpot.x, kSpot.y + 2.6f, kSpot.z}, {0.4f, 0.4f, 0.4f},
                                       "subway_mission_done", false);
    auto* done = spot->AddComponent<completeMarkerController>();
    done->missionId = pm::Key;
    // The finish listener switches on this same object, so the controller and the listener must
    // keep sharing one marker.
    done->marker = marker;

    GameObject* speakerBox = subway::Block(pm::Speaker, chunk, {kSpot.x + 1.2f, kSpot.y + 2.4f, kSpot.z},
                                           {0.3f, 0.4f, 0.3f}, "subway_bogie", false);
    auto* speaker = speakerBox->AddComponent<speechMasterConnecter>();
    // Only the subway's own walker is the target here, not the mission's second one.
    speaker->target = walker->transform();
    speaker->operationDastance = 4;
    speaker->tooClose = AddSound(speakerBox, "platform_speech1", false);
    speaker->tooLoad = AddSound(speakerBox, "platform_speech2", false);

    Transform* progress = ui::Panel(pm::Progress, canvas, {0, 220}, {260, 70})->transform();
    auto* action = spot->AddComponent<missionTriggerManager>();
    action->actionTime = pm::kSeconds;
    action->progress = progress->gameObject();
    action->progressText = ui::Label("MissionProgressText", progress, {0, 0}, {240, 60}, "", 30);
    progress->gameObject()->SetActive(false);

    BuildBenches(chunk);
    BuildMissionWalker(chunk);

    GameObject* reward = RewardWindow(canvas);
    action->onStarted.AddListener([speaker] { speaker->TooLoadSpeak(); }, speaker);
    // The marker is switched on directly, so it appears along with the window in the same visit.
    action->onFinished.AddListener(
        [reward, marker] {
            reward->SetActive(true);
            marker->SetActive(true);
        },
        reward);
}

}  // namespace content
