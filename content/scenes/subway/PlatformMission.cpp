/*
 * Builds the platform mission out of three groups of objects: a trigger spot with a marker above
 * it, a speaker box, and two canvas panels for progress and reward. The parts talk through the
 * events of the spot's mission component: its start makes the speaker talk, and its finish shows
 * the reward window and the marker. Both panels are built first and then hidden, and the window
 * exists before the listeners that capture it. One mission key ties the payment to the marker.
 */
#include "content/scenes/subway/PlatformMission.h"

#include "content/templates/Placeholders.h"
#include "content/templates/subway/SubwayGeometry.h"
#include "content/templates/subway/SubwayLocations.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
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

// Returns the window already inactive, so the caller only has to activate it. The rewarder sits on
// the window itself, which links the payment to the window being shown.
GameObject* RewardWindow(Transform* canvas) {
    Transform* window = ui::Panel(pm::Reward, canvas, {0, 60}, {520, 260})->transform();
    ui::Localized(ui::Label("Title", window, {0, 80}, {480, 60}, "Mission complete", 28));
    auto* rewarder = window->gameObject()->AddComponent<missionRewarder>();
    rewarder->missionId = pm::Key;
    rewarder->rewardCoins = pm::kCoins;
    rewarder->coinsText = ui::Label(pm::RewardCoins, window, {-20, 10}, {200, 60}, "", 32);
    ui::Picture("Coin", window, {90, 10}, {40, 40}, "coin");
    GameObject* go = window->gameObject();
    // The listener keeps a plain pointer to the window; closing only deactivates it, so the same
    // object can be shown again.
    ui::Button(pm::RewardClose, window, {0, -80}, {180, 70}, "OK")->onClick.AddListener([go] { go->SetActive(false); }, go);
    // Shown when the action finishes; its rewarder pays as it starts.
    go->SetActive(false);
    return go;
}

}  // namespace

void BuildPlatformMission(Transform* chunk, Transform* canvas, GameObject* walker) {
    GameObject* spot = subway::Block(pm::Zone, chunk, {kSpot.x, kSpot.y + 0.01f, kSpot.z}, {1.6f, 0.02f, 1.6f},
                                     "subway_mission_spot", false);
    auto* volume = spot->AddComponent<engine::BoxCollider>();
    volume->SetCenter({0, 1.05f, 0});  // clear of the platform it stands on
    // With the centre at 1.05 and a height of 2, the volume spans local y 0.05 to 2.05, a gap
    // under it and room for a standing walker. Its 1.6 by 1.6 base matches the visible spot.
    volume->SetSize({1.6f, 2, 1.6f});
    volume->SetIsTrigger(true);

    GameObject* marker = subway::Block(pm::Marker, chunk, {kSpot.x, kSpot.y + 2.6f, kSpot.z}, {0.4f, 0.4f, 0.4f},
                                       "subway_mission_done", false);
    auto* done = spot->AddComponent<completeMarkerController>();
    // The same key as the rewarder's, so the marker follows the mission that was paid.
    done->missionId = pm::Key;
    done->marker = marker;

    GameObject* speakerBox = subway::Block(pm::Speaker, chunk, {kSpot.x + 1.2f, kSpot.y + 2.4f, kSpot.z},
                                           {0.3f, 0.4f, 0.3f}, "subway_bogie", false);
    auto* speaker = speakerBox->AddComponent<speechMasterConnecter>();
    speaker->target = walker->transform();
    speaker->operationDastance = 4;
    // Neither clip loops, so both stay silent until something plays them.
    speaker->tooClose = AddSound(speakerBox, "platform_speech1", false);
    speaker->tooLoad = AddSound(speakerBox, "platform_speech2", false);

    Transform* progress = ui::Panel(pm::Progress, canvas, {0, 220}, {260, 70})->transform();
    auto* action = spot->AddComponent<missionTriggerManager>();
    action->actionTime = pm::kSeconds;
    action->progress = progress->gameObject();
    action->progressText = ui::Label("MissionProgressText", progress, {0, 0}, {240, 60}, "", 30);
    progress->gameObject()->SetActive(false);

    GameObject* reward = RewardWindow(canvas);
    action->onStarted.AddListener([speaker] { speaker->TooLoadSpeak(); }, speaker);
    // Shows the marker directly at the finish, beside whatever the marker controller decides from
    // the key.
    action->onFinished.AddListener(
        [reward, marker] {
            reward->SetActive(true);
            marker->SetActive(true);
        },
        reward);
}

}  // namespace content
