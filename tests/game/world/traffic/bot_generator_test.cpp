#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/traffic/BotGenerator.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A player's train standing at z 0 (moved by hand) and a traffic train with two models.
struct BotGeneratorTest : ::testing::Test {
    test::Harness h;
    DefaultTrainController* player = nullptr;
    BotGenerator* bot = nullptr;

    void SetUp() override {
        auto& a = h.rt().assets();
        h.rt().BeginConstruction();
        player = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
        auto* botObject = GameObject::Create("Bot");
        botObject->transform()->SetPosition({4, 1, 0});
        bot = botObject->AddComponent<BotGenerator>();
        bot->npcTrainPrefabs = {&a.AddTemplate("npcA", [] { return GameObject::Create("npcA"); }),
                                &a.AddTemplate("npcB", [] { return GameObject::Create("npcB"); })};
        h.rt().EndConstruction();
    }

    float PlayerZ() const { return player->transform()->position().z; }
    void SetPlayerZ(float z) { player->transform()->SetPosition({0, 0, z}); }
    float Rel() const { return bot->transform()->position().z - PlayerZ(); }
    GameObject* Model() const {
        Transform* t = bot->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (!t->GetChild(i)->gameObject()->IsDestroyPending()) return t->GetChild(i)->gameObject();
        return nullptr;
    }
};

TEST_F(BotGeneratorTest, SpawnsAheadWithAModelAndKeepsItsLane) {
    h.Step();
    EXPECT_GE(-Rel(), 2500.0f);
    EXPECT_LE(-Rel(), 8000.0f);
    EXPECT_FLOAT_EQ(bot->transform()->position().x, 4.0f);
    EXPECT_FLOAT_EQ(bot->transform()->position().y, 1.0f);
    ASSERT_NE(Model(), nullptr);
    EXPECT_TRUE(Model()->transform()->localPosition() == Vector3::zero());
    EXPECT_EQ(bot->transform()->childCount(), 1);
    // The model's wheel sounds find the traffic train above them by its speed link.
    bot->speed = -0.75f;
    auto* link = Model()->GetComponentInParent<TrainSoundLinks::ITrafficTrainSpeed>();
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->GetTrafficSpeed(), -0.75f);
}

// The player stops or reverses while the traffic train keeps its speed: once out of range on
// either side it comes back ahead, later spawns a whole interval further out.
TEST_F(BotGeneratorTest, OutOfRangeEitherWayRespawnsAheadWithTheInterval) {
    struct Case {
        const char* name;
        float speed;
        float startRel;  // one step inside the range
    };
    const Case cases[] = {
        {"falls behind", 1.0f, 2499.0f},
        {"runs away ahead", -1.0f, -(8000 + 30000 + 1500) + 1.0f},
    };
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* oldModel = Model();
        bot->speed = c.speed;
        bot->transform()->SetPosition({4, 1, PlayerZ() + c.startRel});
        h.Step();  // reaches the edge exactly: still kept
        EXPECT_EQ(Model(), oldModel);
        h.Step();
        EXPECT_GE(-Rel(), 30000.0f + 2500.0f - 1.0f);
        EXPECT_LE(-Rel(), 30000.0f + 8000.0f);
        h.Step();  // the old model is gone at the end of the frame, one new one stands
        EXPECT_EQ(bot->transform()->childCount(), 1);
        EXPECT_NE(Model(), oldModel);
    }
}

TEST_F(BotGeneratorTest, FollowsATreadmillSetBackAboveFiveHundredOnly) {
    h.Step();
    for (float jump : {500.0f, 500.5f, 7876.0f}) {
        SCOPED_TRACE(jump);
        const float rel = Rel();
        SetPlayerZ(PlayerZ() + jump);
        h.Step();
        EXPECT_FLOAT_EQ(Rel(), jump > 500 ? rel : rel - jump);
        SetPlayerZ(0);  // the way back is a drop, never a wrap
        h.Step();
        EXPECT_FLOAT_EQ(Rel(), jump > 500 ? rel + jump : rel);
    }
}

TEST(BotGeneratorIdleTest, WithoutAFreeDriveTrainNothingMoves) {
    test::Harness h;
    auto* bot = GameObject::Create("Bot")->AddComponent<BotGenerator>();
    bot->transform()->SetPosition({0, 0, 123});
    bot->speed = -1;
    h.StepFrames(5);
    EXPECT_FLOAT_EQ(bot->transform()->position().z, 123.0f);
    EXPECT_EQ(h.ErrorCount(), 0u);
}

// A treadmill that loads its station chunk when the test moves the player past its bound; its
// set-back of 100 is too small to count as a wrap.
struct BotStationStopTest : BotGeneratorTest {
    LocationsLoadManager* treadmill = nullptr;

    void SetUp() override {
        BotGeneratorTest::SetUp();
        auto& a = h.rt().assets();
        h.rt().BeginConstruction();
        treadmill = GameObject::Create("Treadmill")->AddComponent<LocationsLoadManager>();
        treadmill->train = player->gameObject();
        treadmill->locationStorage = GameObject::Create("Storage");
        treadmill->startStationChunk = &a.AddTemplate("station", [] { return GameObject::Create("station"); });
        treadmill->maxZPos = -100;
        treadmill->restartZPos = 0;
        h.rt().EndConstruction();
        // The traffic train was created first; it finds the treadmill when it starts.
        h.Step();
        treadmill->SetInDepo(true);
        bot->speed = -1;
        bot->speedChange = 0.25f;
        bot->stopTime = 1;
        bot->stopPosZ = bot->transform()->position().z - 150;
    }

    void LoadStation() {
        SetPlayerZ(-101);
        h.Step();
        ASSERT_TRUE(treadmill->IsStationLoaded());
    }
};

TEST_F(BotStationStopTest, StopsOnceWhenTheStationLoadsWhileItIsNear) {
    // Within 100 of the stop, but no station chunk yet: it passes on.
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(bot->speed, -1.0f);

    LoadStation();
    ASSERT_TRUE(h.StepUntil([&] { return bot->speed == 0.0f; }, 10));
    h.StepSeconds(0.9f);
    EXPECT_EQ(bot->speed, 0.0f);
    ASSERT_TRUE(h.StepUntil([&] { return bot->speed < 0.0f; }, 10));
    ASSERT_TRUE(h.StepUntil([&] { return bot->speed == -1.0f; }, 10));

    // Still near the stop and the station still loaded: this appearance has made its stop.
    ASSERT_LT(std::fabs(bot->transform()->position().z - bot->stopPosZ), 100.0f);
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(bot->speed, -1.0f);
}

TEST_F(BotStationStopTest, HidingTheTrafficMidStopGivesTheCruisingSpeedBack) {
    h.StepFrames(60);
    LoadStation();
    ASSERT_TRUE(h.StepUntil([&] { return bot->speed == 0.0f; }, 10));
    bot->gameObject()->SetActive(false);
    bot->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(bot->speed, -1.0f);
    h.StepSeconds(2);
    EXPECT_FLOAT_EQ(bot->speed, -1.0f);
}

TEST_F(BotStationStopTest, WithoutASpeedStepTheStopIsSkippedWithAWarning) {
    bot->speedChange = 0;
    h.StepFrames(60);
    LoadStation();
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(bot->speed, -1.0f);
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "speedChange must be above 0"));
}

}  // namespace
