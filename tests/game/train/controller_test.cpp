/*
 * Drives a DefaultTrainController with no carriages attached and checks the speed and position it
 * produces from frame to frame. The tests press the engine and brake inputs, step the harness,
 * then compare `speed` with the z of the transform. A catalogue supplies the train records, and
 * several tests edit it in place to reach missing or broken data. A step changes nothing until the
 * game has started and the mass is non-zero, so the fixture arranges both before a test begins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TrainFixture.h"
#include "engine/core/Runtime.h"
#include "game/train/DefaultTrainController.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Member order matters: `scope` is built from the runtime inside `h`, so `h` must come first, and
// destruction then runs the other way round.
struct ControllerTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    traintest::Catalogue cat;
    DefaultTrainController* c = nullptr;

    void SetUp() override {
        auto* go = GameObject::Create("Train");
        c = go->AddComponent<DefaultTrainController>();
        c->trainData = &cat.db;
        c->gameStarted = true;
        // With 100000 kg the roll-out per step is 1.5 / 100000 = 1.5e-5, the figure the first test
        // relies on.
        c->UpdateTrainMass(100000);
    }
    float Z() const { return c->transform()->position().z; }
};

// One frame of 0.02 s is one fixed step: one speed step and one move by `speed`.
TEST_F(ControllerTest, EachFixedStepRunsTheModelOnceAndMovesBySpeed) {
    c->EnginePointerDown();
    EXPECT_TRUE(c->IsTrainAccelerating());
    h.Step();
    EXPECT_FLOAT_EQ(c->speed, -3.49996699e-05f);
    EXPECT_FLOAT_EQ(Z(), c->speed);

    c->speed = -2.0f;
    // The engine is still held when the brake goes down. The step takes 0.0005151 off the
    // magnitude, from 2 to 1.9994849, so braking outweighs the drive.
    c->BrakesPointerDown();
    h.Step();
    EXPECT_FLOAT_EQ(c->speed, -1.99948490f);
    c->EnginePointerUp();
    c->BrakesPointerUp();
    EXPECT_FALSE(c->IsTrainAccelerating());
    EXPECT_FALSE(c->IsTrainBraking());

    // Reversed: the same negative speed moves the train toward +z.
    c->SetNewMovementDirection(true);
    float before = Z();
    h.Step();
    // Both inputs are up, so only roll-out acts. It pulls the stored speed toward zero, and
    // reversing does not change the sign of that value.
    EXPECT_FLOAT_EQ(c->speed, -1.99948490f + 1.5e-5f);
    EXPECT_FLOAT_EQ(Z() - before, -c->speed);
    EXPECT_FLOAT_EQ(c->GetRealSpeed(), -c->speed);
    EXPECT_GT(c->GetRealSpeed(), 0.0f);
}

TEST(ControllerIdleTest, IdlesWithoutMassDriveOrEditorRecord) {
    struct Case {
        const char* what;
        void (*arrange)(DefaultTrainController&, traintest::Catalogue&);
    };
    // Each case breaks one condition on an otherwise ready train, so a failure points at that
    // condition alone.
    const Case cases[] = {
        {"mass 0", [](DefaultTrainController& t, traintest::Catalogue&) { t.UpdateTrainMass(0); }},
        {"no drive", [](DefaultTrainController& t, traintest::Catalogue&) { t.gameStarted = false; }},
        {"editor without record",
         [](DefaultTrainController& t, traintest::Catalogue& k) {
             // Choosing holder 0 switches the controller to the editor's record. Clearing that
             // record afterwards leaves the choice in force with nothing behind it.
             t.UpdateTrainHolder(0);
             k.db.CustomTrainPerformance = nullptr;
         }},
    };
    for (const Case& cs : cases) {
        test::Harness local;
        Runtime::Scope s(local.rt());
        traintest::Catalogue k;
        auto* t = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
        t->trainData = &k.db;
        t->gameStarted = true;
        t->UpdateTrainMass(100000);
        t->speed = -1.0f;
        cs.arrange(*t, k);
        t->EnginePointerDown();
        local.StepFrames(3);
        // The speed stays at -1 and the position at 0, so an idle controller skips the move as
        // well as the speed step.
        EXPECT_FLOAT_EQ(t->speed, -1.0f) << cs.what;
        EXPECT_FLOAT_EQ(t->transform()->position().z, 0.0f) << cs.what;
    }
}

TEST_F(ControllerTest, LockedTrainNeverMovesAgain) {
    c->speed = -2.0f;
    c->LockTrainSpeed();
    c->EnginePointerDown();
    // The engine is pressed after the lock, so these frames show that the lock outranks the drive
    // input.
    h.StepFrames(5);
    EXPECT_EQ(c->speed, 0.0f);
    EXPECT_EQ(Z(), 0.0f);
    EXPECT_TRUE(c->speedLocked);
}

TEST_F(ControllerTest, ActiveRecordAndReads) {
    EXPECT_EQ(c->GetActiveTrainData(), &cat.record);
    EXPECT_EQ(c->GetTrainType(), SO::TrainType::Freight);
    EXPECT_FLOAT_EQ(c->GetActualCabinPosX(), -0.5f);
    EXPECT_FALSE(c->IsRedactorUsedAndTrainPerformanceAndNull());

    // The display value is the magnitude times 30 with halves going to the even neighbour: 3.5
    // gives 4, but 2.5 gives 2.
    c->speed = 3.5f / -30.0f;
    EXPECT_EQ(c->GetDisplaySpeed(), 4);
    c->speed = 2.5f / -30.0f;
    EXPECT_EQ(c->GetDisplaySpeed(), 2);

    // Out-of-range holders are refused with an error and change nothing.
    for (int bad : {-1, 1, 99}) {
        c->UpdateTrainHolder(bad);
        EXPECT_TRUE(h.LogContains(LogLevel::Error, "UpdateTrainHolder: index " + std::to_string(bad)));
    }
    EXPECT_EQ(c->GetActiveTrainData(), &cat.record);
    // The custom record is still null here, yet the check above returned false: it needs a chosen
    // holder as well as a null record.
    EXPECT_EQ(cat.db.CustomTrainPerformance, nullptr);

    c->UpdateTrainHolder(0);
    EXPECT_EQ(cat.db.CustomTrainPerformance, &cat.editorLoco);
    EXPECT_EQ(c->GetActiveTrainData(), &cat.editorLoco);
    EXPECT_EQ(c->GetTrainType(), SO::TrainType::Passenger);
    EXPECT_FLOAT_EQ(c->GetActualCabinPosX(), 0.25f);
    cat.db.CustomTrainPerformance = nullptr;
    EXPECT_TRUE(c->IsRedactorUsedAndTrainPerformanceAndNull());
}

// Freight doubles a route reward, so a train the controller cannot name must not count as one.
TEST_F(ControllerTest, WithoutARecordTheTrainCountsAsPassenger) {
    struct Case {
        const char* what;
        void (*arrange)(DefaultTrainController&, traintest::Catalogue&);
    };
    const Case cases[] = {
        {"no catalogue", [](DefaultTrainController& t, traintest::Catalogue&) { t.trainData = nullptr; }},
        {"no trains", [](DefaultTrainController&, traintest::Catalogue& k) { k.db.AllTrains.clear(); }},
        {"empty entry", [](DefaultTrainController&, traintest::Catalogue& k) { k.db.AllTrains = {nullptr}; }},
    };
    for (const Case& cs : cases) {
        traintest::Catalogue k;
        c->trainData = &k.db;
        cs.arrange(*c, k);
        EXPECT_EQ(c->GetActiveTrainData(), nullptr) << cs.what;
        EXPECT_EQ(c->GetTrainType(), SO::TrainType::Passenger) << cs.what;
    }
    // Each `k` dies at the end of its pass, so the controller must be pointed back at the
    // fixture's catalogue before anything reads it again.
    c->trainData = &cat.db;
}

TEST_F(ControllerTest, NonFiniteMassIsRefused) {
    c->UpdateTrainMass(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Train mass must be finite"));
    c->EnginePointerDown();
    h.Step();
    // The same first-step speed as with 100000 kg, which shows that the refused value left the
    // earlier mass in place.
    EXPECT_FLOAT_EQ(c->speed, -3.49996699e-05f);
}

// A record broken after loading (a start-phase limit of 0 makes 0 / 0) must not send the train
// to NaN: it stops, and the fault is reported once.
TEST_F(ControllerTest, RecordThatGivesNoFiniteSpeedStopsTheTrain) {
    cat.record.StartPhaseLimit = 0;
    c->EnginePointerDown();
    h.StepFrames(3);
    EXPECT_EQ(c->speed, 0.0f);
    EXPECT_EQ(Z(), 0.0f);
    // Three frames ran but one error was logged, so later steps must not repeat the report.
    EXPECT_EQ(h.ErrorCount(), 1u);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "test_train"));
}

}  // namespace
