/*
 * Checks the subway train's driving at two levels: the speed arithmetic alone, one 0.02 s step at
 * a time, and a two-car train running inside the test harness. The fixture builds that train anew
 * for each of its tests, which then step the harness once before they press pedals, disable the
 * head car or take parts away. Results are read from the carriages, the audio sources, the label
 * and the error log. Speed and pedal state carry over from step to step, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/TextMesh.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/RailroadEngine/WayPoint.h"
#include "game/subway/SubwayLocationSettingsMaster.h"
#include "game/subway/SubwaySpeedDisplay.h"
#include "game/subway/SubwaySpeedModel.h"
#include "game/subway/SubwayTrainController.h"
#include "support/Harness.h"

using namespace engine;
using RailroadEngine::Scripts::CarriagePathController;
using SubwayMode::SubwaySpeedModel;
using SubwayMode::SubwayTrainController;

namespace {

// Each row gives a speed and ramp and states both after 0.02 s. Coasting loses 1.5 a second (50 to
// 49.97) and braking 12 (50 to 49.76). The ramp falls by 2 a second when coasting (1 to 0.96) and
// by 3 when braking (0.5 to 0.44).
TEST(SubwaySpeedModel, OneStepOfEachPedalState) {
    struct Case {
        const char* what;
        float speed, ramp;
        bool engine, brake;
        float wantSpeed, wantRamp;
        bool engineSound;
        // Compared only in rows where engineSound is true; the 0 in the other rows is never read.
        float enginePitch;
        bool wheels;
    };
    // The row at 0.12 starts above the 0.1 threshold and ends at 0.09 with the wheels silent, so
    // the wheel sound depends on the speed after the step.
    const Case cases[] = {
        // From standstill the ramp gains 0.02 / 2.5 and the pull 0.02 * 6 * 0.008.
        {"engine from rest", 0, 0, true, false, 0.00096f, 0.008f, true, 0.1f, false},
        {"both pedals: the engine wins", 0, 0, true, true, 0.00096f, 0.008f, true, 0.1f, false},
        {"coasting at 50", 50, 1, false, false, 49.97f, 0.96f, false, 0, true},
        {"coasting just above 0.1", 0.12f, 0, false, false, 0.09f, 0, false, 0, false},
        {"brake at rest", 0, 0.5f, false, true, 0, 0.44f, true, 0.1f, false},
        {"brake at 50", 50, 0, false, true, 49.76f, 0, true, 1.05f, true},
        {"above top speed", 130, 0, false, false, 100, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        // Step changes this state in place, so the checks below read the new speed and ramp from
        // it.
        SubwaySpeedModel::State s{c.speed, c.ramp};
        auto sounds = SubwaySpeedModel::Step({}, s, c.engine, c.brake, 0.02f);
        EXPECT_NEAR(s.speed, c.wantSpeed, 1e-5f) << c.what;
        EXPECT_NEAR(s.engineRamp, c.wantRamp, 1e-6f) << c.what;
        EXPECT_EQ(sounds.engineOn, c.engineSound) << c.what;
        if (c.engineSound) EXPECT_NEAR(sounds.enginePitch, c.enginePitch, 1e-5f) << c.what;
        EXPECT_EQ(sounds.wheelsOn, c.wheels) << c.what;
        // Checked even when the wheels are silent, and from the speed after the step: 49.76 gives
        // 0.5 + 0.8 * 0.4976 = 0.898, and 130, cut to 100, gives 1.3.
        EXPECT_NEAR(sounds.wheelsPitch, 0.5f + 0.8f * std::min(s.speed / 100.0f, 1.0f), 1e-5f) << c.what;
    }
}

struct SubwayTrainTest : ::testing::Test {
    test::Harness h;
    // Built from h, so h must be declared first; members are destroyed in reverse order, which
    // ends the scope before the harness goes.
    Runtime::Scope scope{h.rt()};
    SubwayTrainController* train = nullptr;
    CarriagePathController* head = nullptr;
    CarriagePathController* tail = nullptr;

    void SetUp() override {
        // Any value but -1 would do: it lets the first test show that building the train put the
        // rate back, not that nobody had touched it.
        Application::SetTargetFrameRate(60);
        auto* root = GameObject::Create("Train");
        // Created rear first: the controller orders the carriages by z, head first.
        tail = Car(root, -20);
        head = Car(root, 0);
        tail->otherCarriageAsLocomotive = head;
        train = root->AddComponent<SubwayTrainController>();
        // The references are filled in after AddComponent, so a test has to step the harness
        // before it can expect the controller to act on them.
        train->headCar = head;
        train->engineAudio = root->AddComponent<AudioSource>();
        train->wheelsAudio = root->AddComponent<AudioSource>();
    }
    // The position is set before the carriage component is added, so the component never sees the
    // car at the origin. The root stays at the origin here, so local and world z agree.
    static CarriagePathController* Car(GameObject* root, float z) {
        auto* go = GameObject::Create("Car", root->transform());
        go->transform()->SetLocalPosition({0, 0, z});
        return go->AddComponent<CarriagePathController>();
    }
};

TEST_F(SubwayTrainTest, PedalsDriveTheHeadCarAndTheTrainIsReseatedAsAWhole) {
    EXPECT_EQ(Application::targetFrameRate(), -1);  // the platform default until the receiver runs
    h.Step();
    ASSERT_EQ(train->carriages().size(), 2u);
    EXPECT_EQ(train->carriages()[0].get(), head);
    train->OnEnginePointerDown();
    h.StepSeconds(1);
    EXPECT_GT(head->speed, 0);
    EXPECT_TRUE(train->engineAudio->enabled());
    train->OnEnginePointerUp();
    train->OnBrakesPointerDown();
    // Two seconds are ample: one second of pull at 6 a second gives at most 6, which the brake
    // removes at 12 a second within half a second.
    h.StepSeconds(2);
    EXPECT_EQ(head->speed, 0);
    EXPECT_FALSE(train->wheelsAudio->enabled());
    // The head goes to exactly 500 and the tail keeps its distance of 20 behind it, hence 480.
    // Both cars stand still here, so no travel blurs the exact comparison.
    train->SetTrainPositionByHeadCarriage(500);
    EXPECT_EQ(head->transform()->localPosition(), Vector3(0, 0, 500));
    EXPECT_EQ(tail->transform()->localPosition(), Vector3(0, 0, 480));
}

// A location whose path bends far ahead: placed from where the train stood before the
// set-back, the head would take the bend's points; from the location's start it takes the
// straight ones.
TEST_F(SubwayTrainTest, ANewLocationSetsTheTrainBackBeforeItHandsOverThePath) {
    h.Step();
    train->SetTrainPositionByHeadCarriage(500);
    auto* location = GameObject::Create("Location");
    auto* path = GameObject::Create("Path", location->transform())->AddComponent<RailroadEngine::Scripts::RailwayPath>();
    // Points 0 and 1 lie on the straight around the location's start, points 2 and 3 on the bend
    // near z 500, where the train stands at this moment.
    for (Vector3 at : {Vector3(0, 0, -30), Vector3(0, 0, 10), Vector3(30, 0, 500), Vector3(60, 0, 505)}) {
        auto* point = GameObject::Create("P", path->transform());
        point->transform()->SetPosition(at);
        point->AddComponent<RailroadEngine::Scripts::WayPoint>();
    }
    h.Step();  // the points start before the location's settings
    ASSERT_EQ(path->waypoints.size(), 4u);
    auto* master = location->AddComponent<SubwayMode::SubwayLocationSettingsMaster>();
    master->railwayPathOfThisLocation = path;
    master->trainRespawnZPosition = 0;
    h.Step();
    EXPECT_EQ(head->transform()->position(), Vector3(0, 0, 0));
    // From z 0 the first point ahead is index 1 at z 10. Taken from z 500, the choice would fall
    // on the bend and the heading would leave the z axis.
    EXPECT_EQ(head->currentIndex(), 1);
    EXPECT_NEAR(head->transform()->forward().z, 1, 1e-4f);
    EXPECT_EQ(tail->currentIndex(), 1);  // at z -20: point 0 lies behind it
}

TEST_F(SubwayTrainTest, AFinishedHeadCarStopsTheTrainForGood) {
    h.Step();
    // Braking from 30 at 12 a second would take 2.5 s, so a speed of 0 after five frames means the
    // train was cut off at once, even with the engine pedal held.
    head->speed = 30;
    head->SetEnabled(false);
    train->OnEnginePointerDown();
    h.StepFrames(5);
    EXPECT_EQ(head->speed, 0);
    EXPECT_FALSE(train->engineAudio->enabled());
    EXPECT_EQ(train->engineRamp(), 0);  // nothing else runs in such a step
}

TEST_F(SubwayTrainTest, MissingPartsOrANonPositiveTopSpeedLeaveTheTrainStanding) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each row can carry its
        // own way of breaking the controller.
        void (*spoil)(SubwayTrainController&);
        const char* line;
    };
    const Case cases[] = {
        {"no top speed", [](SubwayTrainController& t) { t.maxSpeed = 0; }, "maxSpeed must be above 0"},
        {"negative top speed", [](SubwayTrainController& t) { t.maxSpeed = -5; }, "maxSpeed must be above 0"},
        {"no head car", [](SubwayTrainController& t) { t.headCar = nullptr; }, "the head carriage is not set"},
        {"no engine sound", [](SubwayTrainController& t) { t.engineAudio = nullptr; }, "engine or wheel sound"},
    };
    h.Step();
    for (const Case& c : cases) {
        // make_tuple copies the three fields that a row may spoil; the std::tie below writes them
        // back, so every row starts from a complete train.
        auto saved = std::make_tuple(train->maxSpeed, train->headCar, train->engineAudio);
        c.spoil(*train);
        // A non-zero start makes the later 0 meaningful: the controller has to stop the car, not
        // merely refuse to pull it.
        head->speed = 5;
        train->OnEnginePointerDown();
        h.StepFrames(3);
        // Without a head car the controller has nothing to stop, so the speed of 5 is not checked
        // in that row.
        if (train->headCar) EXPECT_EQ(head->speed, 0) << c.what;
        EXPECT_TRUE(h.LogContains(LogLevel::Error, c.line)) << c.what;
        std::tie(train->maxSpeed, train->headCar, train->engineAudio) = saved;
        train->OnEnginePointerUp();
        // A step with everything restored separates the faults. The two top speed rows log the
        // same text, so only a report that is armed again by this step can bring the total to
        // four.
        h.Step();
    }
    EXPECT_EQ(h.ErrorCount(), 4u);  // once per fault, not once per step
}

TEST_F(SubwayTrainTest, OutsideLightsStartOffWhateverTheScene) {
    auto* lamp = GameObject::Create("Lamp");  // left on in the scene
    train->externalLights.emplace_back(lamp);
    h.Step();
    // The first press must light the lamp. Had the controller adopted the scene's lit state, this
    // press would have switched it off.
    train->SwitchExternalLights();
    EXPECT_TRUE(lamp->activeSelf());
    train->SwitchExternalLights();
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(SubwayTrainTest, SpeedDisplayShowsTheRoundedSpeedOnceASecond) {
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<TextMesh>();
    text->text = "--";
    go->AddComponent<SubwayMode::SubwaySpeedDisplay>()->carriageToDisplay = tail;
    h.Step();
    train->SetEnabled(false);  // the test writes the speed itself
    // Halves round to the even neighbour: 2.5 shows 2 and 3.5 shows 4. Each text differs from the
    // one before it, so a label that was not refreshed cannot pass.
    for (auto [speed, shown] : {std::pair{2.5f, "2"}, {3.5f, "4"}, {0.4f, "0"}}) {
        tail->speed = speed;
        head->speed = speed;
        // The new speed is already set but the label still holds the old text, which shows that it
        // changes on its timer and not with the speed.
        EXPECT_NE(text->text, shown);
        h.StepSeconds(1.0f);
        EXPECT_EQ(text->text, shown) << speed;
    }
}

}  // namespace
