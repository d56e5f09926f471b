#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/StationStopMonitor.h"
#include "engine/ui/Button.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"
#include "support/ScenarioRun.h"
#include "support/UiDriver.h"

namespace {

using test::kDriveToFirstStop;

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
    {
        // The payment message goes away by itself.
        engine::Runtime::Scope scope(h.rt());
        engine::GameObject* message = engine::FindObjectOfType<StationStopMonitor>()->moneyMessage.get();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->activeSelf());
        ASSERT_TRUE(Play("wait " + std::to_string(content::kMoneyMessageSeconds) + "s"));
        EXPECT_FALSE(message->activeSelf());
    }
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
        {"type SlotName", "line 1: type needs a field name and a text"},
        {"wait 1\nset km", "line 2: set needs a key and a whole number"},
        {"set km twelve", "line 1: set needs"},
        {"set km 3000000000", "line 1: set needs"},
        {"set km 5 6", "line 1: set needs"},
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

namespace {

// The cab's condition loops in the shipped scene: each sounds while its condition holds.
TEST_F(FreeDriveTest, BrakeClickingAndInsideRollingSoundWhileTheirConditionsHold) {
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [this](const std::string& l) { lines.push_back(l); });
    auto play = [&](const std::string& script) {
        std::string error;
        EXPECT_TRUE(player.Parse(script, &error)) << error;
        return player.Run();
    };
    engine::Runtime::Scope scope(h.rt());
    auto* audio = engine::FindObjectOfType<DefaultTrainAudioController>();
    auto* cameras = engine::FindObjectOfType<DefaultCamerasManager>();
    struct Step {
        const char* script;
        bool brake, clicking, inside;
    } steps[] = {
        {"press Train 0\npress Start\nwait 5", false, false, false},
        {"hold Brake\nwait 5", true, false, false},
        {"release Brake\nhold Throttle\nuntil speed >= 10 within 60s", false, true, false},
        {"wait 5", false, true, true},  // in the cab
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.script);
        if (s.inside) cameras->SwitchActiveCamera();
        ASSERT_TRUE(play(s.script)) << h.LogText();
        EXPECT_EQ(audio->brake->isPlaying(), s.brake);
        EXPECT_EQ(audio->clickingSound->isPlaying(), s.clicking);
        EXPECT_EQ(audio->wheelSoundInside->isPlaying(), s.inside);
    }
    EXPECT_TRUE(cameras->IsPlayerInsideTheTrain());
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

}  // namespace

// A player presses a button at its middle: no other widget may cover that point.
TEST_F(FreeDriveTest, EveryDrivingButtonCanBePressedAtItsCentre) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 5"));
    engine::Runtime::Scope scope(h.rt());
    test::UiDriver ui(h);
    int checked = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->interactable()) continue;
        engine::GameObject* top = ui.TopHitAt(ui.ScreenPointOf(b->gameObject()));
        bool hit = false;
        for (engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
            if (t == b->transform()) hit = true;
        EXPECT_TRUE(hit) << b->gameObject()->name() << " is covered by "
                         << (top ? top->name() : std::string("nothing"));
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

namespace {

// Headless, a screenshot needs an OpenGL context of its own; where none can be had the run stops
// at that line with the reason rather than claiming a file it never wrote.
TEST_F(FreeDriveTest, ScreenshotWithoutAnyDisplayStopsTheRunWithTheReason) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const auto file = h.dataDir() / "shot.png";
    const bool ok = Play("screenshot " + file.string() + "\n");
    if (before) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(ok);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no OpenGL context for an offscreen frame"), std::string::npos) << lines.back();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
