/*
 * Runs the mission components on hand-built objects: a reward paid once per stored key, a marker
 * that follows the same key, a trigger zone that counts an action in percent, and a speaker that
 * reacts to distance. The tests move a body or call a method, then step frames before they look at
 * the result. Rewarder and marker meet through the store, so the order in which they start
 * matters, while the zone and the speaker remember their progress themselves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/world/missions/completeMarkerController.h"
#include "game/world/missions/missionRewarder.h"
#include "game/world/missions/missionTriggerManager.h"
#include "game/world/missions/speechMasterConnecter.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct MissionTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
};

// Starts a rewarder and a marker for one mission key together; returns the shown reward.
std::string StartRewarderAndMarker(test::Harness& h, const std::string& key, int coins, bool* markerShown) {
    auto* marker = GameObject::Create("marker");
    // The marker starts before the rewarder here, so it still sees the flag as it was.
    auto* controller = GameObject::Create("markerController")->AddComponent<completeMarkerController>();
    controller->missionId = key;
    controller->marker = Ref<GameObject>(marker);
    auto* label = GameObject::Create("coins")->AddComponent<TextLabel>();
    auto* rewarder = GameObject::Create("rewarder")->AddComponent<missionRewarder>();
    rewarder->missionId = key;
    rewarder->rewardCoins = coins;
    rewarder->coinsText = Ref<TextLabel>(label);
    // One step starts both components. The marker is read afterwards, yet it shows the flag as it
    // stood before the rewarder wrote 1.
    h.Step();
    *markerShown = marker->activeSelf();
    return label->text();
}

TEST_F(MissionTest, RewarderPaysOncePerMissionKeyAndTheMarkerFollowsTheFlag) {
    h.store().SetInt("coins", 100);
    h.store().SetInt("paid", 1);
    struct Case {
        std::string key;
        int coins;
        std::string shown;
        int balance;
    };
    // The rows share one store and build on each other: the balance runs 100, 100, 150, 150, 130,
    // so reordering them would break the expected sums.
    const Case cases[] = {
        {"paid", 50, "0", 100},   // already paid: nothing added
        {"m1", 50, "50", 150},    // first start pays
        {"m1", 50, "0", 150},     // a later start for the same key shows 0
        {"m2", -20, "-20", 130},  // a negative reward is added as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.coins));
        // Read before the call, because the rewarder sets the flag to 1 during it.
        bool paidBefore = h.store().GetInt(c.key, 0) == 1;
        bool markerShown = false;
        EXPECT_EQ(StartRewarderAndMarker(h, c.key, c.coins, &markerShown), c.shown);
        EXPECT_EQ(h.store().GetInt("coins", 0), c.balance);
        EXPECT_EQ(h.store().GetInt(c.key, 0), 1);
        EXPECT_EQ(markerShown, paidBefore);
    }
    // Ten below the limit plus 50 would overflow an int, so the balance has to stop at the
    // maximum.
    h.store().SetInt("coins", std::numeric_limits<int>::max() - 10);
    bool markerShown = false;
    StartRewarderAndMarker(h, "m3", 50, &markerShown);
    EXPECT_EQ(h.store().GetInt("coins", 0), std::numeric_limits<int>::max());  // held, not wrapped
}

// A trigger zone at the origin and a body that walks in and out of it.
struct ZoneTest : MissionTest {
    missionTriggerManager* zone = nullptr;
    GameObject* progress = nullptr;
    TextLabel* text = nullptr;
    Transform* player = nullptr;
    int started = 0, finished = 0, interrupted = 0;

    void Build(bool withText) {
        auto* go = GameObject::Create("zone");
        auto* box = go->AddComponent<BoxCollider>();
        // A side of 4 reaches 2 units from the origin, so the player is well outside at x = 20 and
        // inside at x = 0.
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        zone = go->AddComponent<missionTriggerManager>();
        // 0.02 s per percent: one step a frame.
        zone->actionTime = 2;
        progress = GameObject::Create("progress");
        progress->SetActive(false);
        zone->progress = Ref<GameObject>(progress);
        if (withText) {
            text = GameObject::Create("percent")->AddComponent<TextLabel>();
            zone->progressText = Ref<TextLabel>(text);
        }
        zone->onStarted.AddListener([this] { ++started; });
        zone->onFinished.AddListener([this] { ++finished; });
        zone->onInterrupted.AddListener([this] { ++interrupted; });
        auto* p = GameObject::Create("player");
        p->transform()->SetPosition({20, 0, 0});
        auto* rb = p->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the body stays where the tests put it, so entering and
        // leaving depend on SetPosition alone.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        p->AddComponent<BoxCollider>();
        player = p->transform();
        h.Step();
    }
    void Enter() {
        player->SetPosition({0, 0, 0});
        h.Step();
    }
    void Leave() {
        player->SetPosition({20, 0, 0});
        h.Step();
    }
    // Usable only while a count is shown: std::stoi throws on the empty text left by an
    // interruption or a finish, and text is null when Build was called without a label.
    int Percent() const { return std::stoi(text->text()); }
};

TEST_F(ZoneTest, LeavingAtFortyPercentPausesAndComingBackContinues) {
    Build(true);
    Enter();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(zone->doingAction);
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_TRUE(h.LogContains(LogLevel::Info, "action started"));
    // At one percent a step, 40 takes about 40 frames; 200 is just the ceiling that ends a stuck
    // count.
    ASSERT_TRUE(h.StepUntil([&] { return Percent() >= 40; }, 200));
    Leave();
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(progress->activeSelf());
    EXPECT_FALSE(zone->doingAction);
    EXPECT_TRUE(h.LogContains("action interrupted"));
    h.StepFrames(30);
    EXPECT_EQ(text->text(), "") << "the count rests while nobody is in the zone";

    Enter();
    int resumed = Percent();
    // The count goes on from where it stopped. The small margin covers the steps spent on leaving
    // and coming back, whereas a fresh start would read near 0.
    EXPECT_GE(resumed, 40);
    EXPECT_LE(resumed, 43);
    ASSERT_TRUE(h.StepUntil([&] { return finished == 1; }, 200));
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(progress->activeSelf());
    EXPECT_FALSE(zone->doingAction);
    EXPECT_TRUE(h.LogContains("action finished"));
    EXPECT_EQ(interrupted, 1);

    // A finished action starts again in name only: no second count and no second finish.
    Leave();
    Enter();
    // Three entries give three started events: the first, the return after the pause, and this one
    // after the finish.
    EXPECT_EQ(started, 3);
    EXPECT_TRUE(zone->doingAction);
    // A full count takes about 100 steps, so in 150 frames a second one would have reached its
    // finish.
    h.StepFrames(150);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(text->text(), "");
}

TEST_F(ZoneTest, WithoutAPercentLabelTheActionFinishesOnEntry) {
    Build(false);
    Enter();
    EXPECT_EQ(started, 1);
    // With no label there is no count to wait for: start and finish both fall within the entry
    // step, and the progress object is hidden again.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(zone->doingAction);
    EXPECT_FALSE(progress->activeSelf());
    // Leaving after the finish is no interruption.
    Leave();
    EXPECT_EQ(interrupted, 0);
}

struct SpeakerTest : MissionTest {
    AudioClip clip{"line", 60};
    speechMasterConnecter* speaker = nullptr;
    AudioSource* close = nullptr;
    AudioSource* load = nullptr;
    Transform* target = nullptr;

    void SetUp() override {
        auto* go = GameObject::Create("speaker");
        speaker = go->AddComponent<speechMasterConnecter>();
        close = Source("close");
        load = Source("load");
        speaker->tooClose = Ref<AudioSource>(close);
        speaker->tooLoad = Ref<AudioSource>(load);
        speaker->operationDastance = 5;
        target = GameObject::Create("player")->transform();
        // Ten units is beyond the distance of 5, so the step in SetUp does not use up the near
        // line before a test begins.
        target->SetPosition({0, 0, 10});
        speaker->target = Ref<Transform>(target);
        h.Step();
    }
    static AudioSource* Source(const std::string& name) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // With this off, a playing source means that the speaker started it.
        s->playOnAwake = false;
        return s;
    }
    void SetClips() {
        close->SetClip(&clip);
        load->SetClip(&clip);
    }
};

TEST_F(SpeakerTest, TheNearLinePlaysOnceHoweverOftenThePlayerComesNear) {
    SetClips();
    h.StepFrames(5);
    EXPECT_FALSE(close->isPlaying());
    target->SetPosition({0, 0, 5});  // at the distance is not below it
    h.Step();
    EXPECT_FALSE(close->isPlaying());
    target->SetPosition({0, 0, 4.9f});
    h.Step();
    EXPECT_TRUE(close->isPlaying());
    EXPECT_TRUE(speaker->tooCloseUsed);
    close->Stop();
    // 1 and 0 are both within the distance, and each return to 10 lets the player come near
    // afresh; the line still stays silent once tooCloseUsed is set.
    for (float z : {10.0f, 1.0f, 10.0f, 0.0f}) {
        target->SetPosition({0, 0, z});
        h.Step();
        EXPECT_FALSE(close->isPlaying()) << "at z " << z;
    }
}

TEST_F(SpeakerTest, TheCalledLinePlaysTwoSecondsLaterOnlyWhenThePlayerIsNear) {
    SetClips();
    speaker->TooLoadSpeak();
    // Three seconds outlast the two-second delay, so silence means the call was dropped and is not
    // still waiting.
    h.StepSeconds(3);
    EXPECT_FALSE(load->isPlaying()) << "too far at the call";

    target->SetPosition({0, 0, 1});
    h.Step();
    speaker->TooLoadSpeak();
    // Checks at 1.9 s and then 2.1 s after the call bracket the two-second delay.
    h.StepSeconds(1.9f);
    EXPECT_FALSE(load->isPlaying());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(load->isPlaying());
}

}  // namespace
