#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/world/LocationsLoadManager.h"
#include "support/Harness.h"
#include "support/ScenarioRun.h"

namespace {

// From the depot to a standstill at the start station's platforms.
const std::string kDriveToFirstStop = R"(
        hold Throttle
        until speed >= 60 within 120s
        release Throttle
        until station within 600s
        until brake-point within 600s
        hold Brake
        until stopped within 300s
        release Brake
)";

struct FreeDriveTest : ::testing::Test {
    test::Harness h;
    std::vector<std::string> lines;

    void SetUp() override {
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
        h.Step();
    }
    bool Play(const std::string& script) { return test::PlayScenario(h, script, lines); }
};

TEST_F(FreeDriveTest, StopAtTheStartStationPaysAndStoresDistanceAndCoins) {
    ASSERT_TRUE(Play("press Train 0\npress Start\n" + kDriveToFirstStop + R"(
        press Doors
        wait 10
        expect coins >= 11
        print
    )")) << h.LogText();
    h.rt().Quit();
    h.Restart();  // what the game stored survives the end of the run
    EXPECT_EQ(h.store().GetInt("km"), 1);
    int coins = h.store().GetInt("coins");
    EXPECT_GE(coins, 11);
    EXPECT_LE(coins, 18);
}

TEST_F(FreeDriveTest, PackagedScenarioDrivesTheFirstRouteToItsEnd) {
    auto text = engine::Files::ReadFile(h.rt().contentDir() / "scenarios" / "first_route.txt");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Play(*text)) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    // Three paid stops, then the passenger route's reward (not doubled).
    int coins = h.store().GetInt("coins");
    EXPECT_GE(coins, 3 * 11 + 150);
    EXPECT_LE(coins, 3 * 18 + 150);
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "Ozersk");
    EXPECT_GE(h.store().GetInt("km"), 14);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST(ScenarioScript, ParseErrorsNameTheLine) {
    test::Harness h;
    content::ScenarioPlayer player(h.rt(), 0.02f, [](const std::string&) {});
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"press Start\nfly away", "line 2: unknown command 'fly'"},
        {"until warp speed", "line 1: unknown condition 'warp speed'"},
        {"wait soon", "line 1: wait needs"},
        {"repeat 2\npress Start", "line 1: repeat without end"},
        {"end", "line 1: end without repeat"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(player.Parse(c.script, &error)) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST_F(FreeDriveTest, DoorPanelOpensAGroupThatCountsForTheStop) {
    ASSERT_TRUE(Play(R"(
        press Train 0
        press Start
        press DoorSettings
        press FrontLeft
        press SaveDoors
    )" + kDriveToFirstStop + R"(
        wait 10
        expect coins >= 11
    )")) << h.LogText();
}

}  // namespace

namespace {

TEST_F(FreeDriveTest, SettingsWindowOpensFromTheMenuAndStoresAButtonPress) {
    ASSERT_TRUE(Play(R"(
        press Settings
        press PlatformsButton
        press CloseButton
        press Train 0
    )")) << h.LogText();
    EXPECT_EQ(h.store().GetInt("platformsType"), 1);
    EXPECT_TRUE(h.store().HasKey("FirstLaunchDone"));
}

}  // namespace

namespace {

TEST_F(FreeDriveTest, CabButtonsSoundTheHornAndSwitchTheHeadLights) {
    ASSERT_TRUE(Play(R"(
        press Train 0
        press Start
        hold Horn
        wait 1s
        press HeadLights
    )")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    auto* audio = engine::FindObjectOfType<DefaultTrainAudioController>();
    EXPECT_TRUE(audio->tifonAudioSourceLoop->isPlaying());
    EXPECT_EQ(engine::FindObjectOfType<FrontLightsData>()->frontLightModeIndex, 1);
}

}  // namespace

namespace {

TEST_F(FreeDriveTest, AtTheEditorDistanceTheStartButtonOffersTheRouteChooser) {
    h.store().SetInt("km", 320);
    ASSERT_TRUE(Play(R"(
        press Train 0
        press Start
        expect km >= 320
        press ChooseDefaultRoute
        wait 2
    )")) << h.LogText();
    EXPECT_FALSE(h.LogContains(engine::LogLevel::Error, "no route chooser"));
    engine::Runtime::Scope scope(h.rt());
    EXPECT_TRUE(engine::FindObjectOfType<DefaultTrainController>()->gameStarted);
}

}  // namespace
