#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/parts/CameraRig.h"
#include "content/scenes/parts/DoorControls.h"
#include "game/data/Catalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/core/Quaternion.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/cab/RadioBehaviour.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/train/cab/RouteDisplayReceiver.h"
#include "game/train/cab/SpeedTextDisplay.h"
#include "game/train/cab/TabletOs.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/StationStopMonitor.h"
#include "game/world/traffic/BotGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "content/scenes/parts/RouteChooser.h"
#include "game/interface/CustomGridScroller.h"
#include "game/data/CatalogueRules.h"
#include "game/data/Catalogue.h"
#include "engine/core/Template.h"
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
        until coins >= 11 within 0.2s
    )")) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        EXPECT_TRUE(engine::FindObjectOfType<StationStopMonitor>()->onSuccessAudio->isPlaying());
    }
    ASSERT_TRUE(Play("print")) << h.LogText();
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

// The player leaves the drive for the menu from the train menu and from the end-of-route screen,
// through the loading screen.
TEST_F(FreeDriveTest, TheTrainMenuAndTheEndOfTheRouteLeadBackToTheMenu) {
    ASSERT_TRUE(Play("press ToMenu\nuntil scene Menu within 10s")) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    ASSERT_TRUE(Play("wait 2\npress Train 0\npress Start\nwait 1s")) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        EXPECT_EQ(engine::GameObject::Find("EndToMenu"), nullptr);
        engine::FindObjectOfType<DefaultTrainController>()->OnSuccessFinishRoute();  // as the last city loads
    }
    ASSERT_TRUE(Play("press EndToMenu\nuntil scene Menu within 10s")) << h.LogText();
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The end-of-route screen hides the driving controls under a finger still on the throttle: the
// throttle lets go, and the train rolls out instead of running on.
TEST_F(FreeDriveTest, AThrottleHeldAsTheEndOfTheRouteHidesTheControlsLetsGo) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 1\nhold Throttle\nwait 3")) << h.LogText();
    DefaultTrainController* controller = nullptr;
    {
        engine::Runtime::Scope scope(h.rt());
        controller = engine::FindObjectOfType<DefaultTrainController>();
        ASSERT_TRUE(controller->IsTrainAccelerating());
        controller->OnSuccessFinishRoute();  // as the last city loads
    }
    ASSERT_TRUE(Play("wait 0.5")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    EXPECT_FALSE(controller->IsTrainAccelerating());
}

// The airport route ends at a dead end: a train left rolling after the end of the route stops
// at the buffer instead of running on through further chunks.
TEST_F(FreeDriveTest, TheAirportRouteEndsAtItsBufferStop) {
    ASSERT_TRUE(Play(R"(
        press Train 17
        expect active AirportIcon
        press Start
        wait 2
        hold Throttle
        until speed >= 80 within 120s
        release Throttle
        until route-finished within 1800s
        until stopped within 600s
    )")) << h.LogText();
    const int km = h.store().GetInt("km");
    ASSERT_TRUE(Play("wait 60")) << h.LogText();
    EXPECT_EQ(h.store().GetInt("km"), km);
    engine::Runtime::Scope scope(h.rt());
    EXPECT_EQ(engine::FindObjectOfType<DefaultTrainController>()->GetDisplaySpeed(), 0);
}

// A player cannot press what another widget covers, so neither can a script.
TEST_F(FreeDriveTest, APressOnACoveredWidgetStopsTheRunNamingTheCover) {
    EXPECT_FALSE(Play("press Settings\npress Start"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("'Start' is covered by '"), std::string::npos) << lines.back();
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
        {"end", "line 1: end without repeat or if"},
        // Numbers that overflow or do not parse are refused, not read as zero.
        {"wait 3000000000", "line 1: wait needs"},
        {"press Start\nwait 1e30s", "line 2: wait needs"},
        {"until stopped within 1e30s", "line 1: within needs"},
        {"expect speed >= abc", "line 1: 'abc' is not a number"},
        {"expect coins >= 5x", "line 1: '5x' is not a number"},
        {"repeat 1e9\nprint\nend", "line 1: repeat needs"},
        {"print\nrepeat 1000\nrepeat 1000\nprint\nend\nend", "line 2: the repeat expands"},
        {"# only a comment\n", "the scenario has no commands"},
        {"expect sound trumpet playing", "line 1: unknown sound 'trumpet'"},
        {"expect light blue", "line 1: unknown condition 'light blue'"},
        {"expect subway-speed >= fast", "line 1: unknown condition 'subway-speed >= fast'"},
        {"set season", "line 1: set needs"},
        {"set name \"unclosed", "line 1: set needs"},
        {"set scale 1e39", "line 1: set needs"},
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

// The language is chosen in the settings window and shows from the next start of the game.
TEST_F(FreeDriveTest, ChoosingRussianShowsRussianLabelsAfterARestart) {
    ASSERT_TRUE(Play("press Settings\npress LangRussian\nwait 1\nexpect active LangNotice\n")) << h.LogText();
    auto caption = [&](const char* button) {
        engine::Runtime::Scope scope(h.rt());
        return engine::GameObject::Find(button)->transform()->Find("Caption")->gameObject()->GetComponent<engine::TextLabel>()->text();
    };
    EXPECT_EQ(caption("SaveElButton"), "Save");  // not in this run
    EXPECT_EQ(caption("LangRussian"), "Русский");
    h.StepSeconds(1.1f);  // the choice is on disk: the game may be killed now
    h.Restart();
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    h.Step();
    ASSERT_TRUE(Play("press Settings\nwait 1\n")) << h.LogText();
    auto text = [&](const char* label) {
        engine::Runtime::Scope scope(h.rt());
        return engine::GameObject::Find(label)->GetComponent<engine::TextLabel>()->text();
    };
    EXPECT_EQ(text("LangTitle"), "Язык");
    EXPECT_EQ(caption("SaveElButton"), "Сохранить");
}

// A route editor category with more locations than its panel shows: the list follows a mouse
// drag, stops at its last row, coasts after a flick and never passes its first row.
TEST(RouteEditorList, ALongCategoryScrollsWithTheMouseBetweenItsEnds) {
    test::Harness h;
    test::UiDriver ui{h};
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        auto& routes = SO::Catalogue::Current().routes;
        const engine::Template* regular = nullptr;
        for (const auto* l : routes.AllLocations)
            if (l && l->name.find("station") == std::string::npos && l->name.find("crash") == std::string::npos) regular = l;
        ASSERT_NE(regular, nullptr);
        // Six rows of five regular locations.
        while (routes.AllLocations.size() < 32) {
            routes.AllLocations.push_back(regular);
            routes.AllLocationNames.push_back("Extra " + std::to_string(routes.AllLocations.size()));
        }
        h.store().SetInt("km", SO::EditorUnlockKm(SO::Catalogue::Current().trains));
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    h.Step();
    std::vector<std::string> lines;
    ASSERT_TRUE(test::PlayScenario(h, "press Train 0\npress Start\npress CreateOwnRoute\npress CatRegularButton\nwait 1\n",
                                   lines))
        << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    engine::GameObject* panel = engine::GameObject::Find(content::route_chooser::RegularPanel);
    ASSERT_NE(panel, nullptr);
    auto* list = panel->GetComponent<CustomScrollView::CustomGridScroller>();
    ASSERT_NE(list, nullptr);
    const float top = list->GetMinClamp(), bottom = list->GetMaxClamp();
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_GT(bottom, 250);  // rows beyond the panel's three
    auto y = [&] { return list->content->transform()->localPosition().y; };
    const engine::Vector2 centre = ui.ScreenPointOf(panel);
    // The last location stands in the sixth row: hidden and out of the finger's reach until scrolled to.
    engine::GameObject* last = engine::GameObject::Find(content::route_chooser::LocationButton(31));
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(ui.Reaches(last));

    ui.Drag(centre, centre + engine::Vector2(0, 60), 6, 0, true);
    h.StepFrames(10);
    EXPECT_NEAR(y(), 60, 2);  // follows the pointer while it is held
    ui.Up(centre + engine::Vector2(0, 60));
    ui.Drag(centre, centre + engine::Vector2(0, 2000), 10);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(y(), bottom);  // no further than the last row
    EXPECT_TRUE(ui.Reaches(last));
    const float before = y();
    ui.Drag(centre, centre - engine::Vector2(0, 100), 2);
    const float released = y();
    h.StepSeconds(0.3f);
    EXPECT_LT(y(), released);  // coasts on after the release
    EXPECT_LT(y(), before);
    ui.Drag(centre, centre - engine::Vector2(0, 3000), 10);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(y(), top);
}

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

// The screen rectangle of an overlay widget: its world corners are pixels.
bool ScreenRectsOverlap(const engine::GameObject* a, const engine::GameObject* b) {
    engine::Vector3 ca[4], cb[4];
    a->GetComponent<engine::RectTransform>()->GetWorldCorners(ca);
    b->GetComponent<engine::RectTransform>()->GetWorldCorners(cb);
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

// A player presses a button at its middle: no other widget may cover that point, and no button
// lies over the trip text of the heads-up display.
TEST_F(FreeDriveTest, EveryDrivingButtonCanBePressedAtItsCentre) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 5"));
    engine::Runtime::Scope scope(h.rt());
    test::UiDriver ui(h);
    engine::GameObject* tripText = engine::GameObject::Find("TripStats");
    ASSERT_NE(tripText, nullptr);
    int checked = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->interactable()) continue;
        // The cab's own panels hang in the 3D cab, not on the screen.
        auto* canvas = b->GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->rootCanvas()->renderMode == engine::RenderMode::WorldSpace) continue;
        engine::GameObject* top = nullptr;
        EXPECT_TRUE(ui.Reaches(b->gameObject(), &top))
            << b->gameObject()->name() << " is covered by " << (top ? top->name() : std::string("nothing"));
        EXPECT_FALSE(ScreenRectsOverlap(b->gameObject(), tripText)) << b->gameObject()->name() << " covers the trip text";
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

// The packaged tour: every placed part of the drive, checked by what the player sees and hears.
TEST_F(FreeDriveTest, PackagedTourShowsDoorsLampsSoundsTrafficNightAndSeasons) {
    auto text = engine::Files::ReadFile(h.rt().contentDir() / "scenarios" / "free_drive_tour.txt");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Play(*text)) << h.LogText();
    EXPECT_EQ(h.store().GetInt("season"), 1);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The panel's four groups open and close the animated leaves of every carriage, whichever door
// family the train carries.
TEST_F(FreeDriveTest, DoorPanelMovesTheLeavesOfEveryDoorFamily) {
    h.store().SetInt("km", 100);  // opens the plug-door trains; below the route chooser's distance
    struct Family {
        const char* train;
        const char* what;
    } families[] = {{"Train 4", "plug doors"}, {"Train 8", "staged plug doors"}, {"Train 9", "swing doors"}};
    const std::string allGroups = "press FrontLeft\npress FrontRight\npress BackLeft\npress BackRight\n";
    for (const auto& f : families) {
        SCOPED_TRACE(f.what);
        {
            // The menu reads the stored distance when the scene starts.
            engine::Runtime::Scope scope(h.rt());
            h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
            h.Step();
        }
        // The menu places its first train one frame after the scene starts.
        ASSERT_TRUE(Play(std::string("wait 2\npress ") + f.train + "\npress Start\nwait 2\nexpect doors closed\n" +
                         "press DoorSettings\n" + allGroups + "press SaveDoors\nuntil doors open within 10s\n" +
                         // A door busy moving drops requests, so the panel waits for the leaves.
                         "wait 4s\npress DoorSettings\n" + allGroups + allGroups + "press SaveDoors\n" +
                         "until doors closed within 10s\n"))
            << h.LogText();
        engine::Runtime::Scope scope(h.rt());
        EXPECT_NE(engine::FindObjectOfType<DefaultTrainController>()->GetTrain()->name(), "TRAIN_suburban_emu");
        // Every carriage brought a panel, the menu's first train too: one is left, on the train.
        auto panels = engine::FindObjectsOfType<AdvancedCarriageSettings>(true);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_TRUE(panels[0]->transform()->IsChildOf(
            engine::FindObjectOfType<DefaultTrainController>()->GetTrain()->transform()));
        int panelCanvases = 0;
        for (auto* c : engine::FindObjectsOfType<engine::Canvas>(true))
            panelCanvases += c->gameObject()->name() == content::door_controls::CarriageCanvas;
        EXPECT_EQ(panelCanvases, 1) << "the copies that gave way leave no canvas behind";
    }
}

// The cab readout follows the speed, and the boards show what the settings window stored.
TEST_F(FreeDriveTest, CabSpeedTextFollowsTheSpeedAndBoardsShowTheStoredText) {
    ASSERT_TRUE(Play(R"(
        set trainRouteDisplay "Ozersk"
        set elRouteDisplay "Lesnoye Ozero"
        press Train 0
        press Start
        hold Throttle
        until speed >= 50 within 60s
        release Throttle
        wait 2s
    )")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    auto* readout = controller->GetTrain()->GetComponentInChildren<SpeedTextDisplay>();
    ASSERT_NE(readout, nullptr);
    const std::string shown = readout->GetComponent<engine::TextMesh>()->text;
    int kmh = std::atoi(shown.c_str());
    EXPECT_NEAR(kmh, controller->GetDisplaySpeed(), 3) << shown;
    EXPECT_NE(shown.find("km/h"), std::string::npos) << shown;
    // A multiple unit's boards show the first kind of stored text.
    auto* board = controller->GetTrain()->GetComponentInChildren<RouteDisplayReceiver>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetComponent<engine::TextMesh>()->text, "Lesnoye Ozero");
}

}  // namespace

namespace {

// The stored traffic switch reaches the neighbouring-track train as the drive starts.
TEST_F(FreeDriveTest, StoredTrafficSwitchHidesTheNeighbouringTrain) {
    ASSERT_TRUE(Play(R"(
        set trafficEnabled 1
        expect key trafficEnabled == 1
        press Train 0
        press Start
        wait 2
    )")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    EXPECT_EQ(engine::FindObjectOfType<BotGenerator>(), nullptr) << "the traffic root is hidden";
    EXPECT_NE(engine::FindObjectOfType<BotGenerator>(true), nullptr);
}

}  // namespace

namespace {

// In the cab view the player presses the desk's radio and tablet where they are drawn; the
// rest of the view still turns the camera, and a drag that begins on the desk's panel does not.
// From outside the train the desk hides behind the cab's walls and takes no press.
TEST_F(FreeDriveTest, InTheCabViewTheRadioAndTabletArePressedAndTheRestOfTheViewTurnsTheCamera) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 2")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    auto* cameras = engine::FindObjectOfType<DefaultCamerasManager>();
    auto* train = engine::FindObjectOfType<DefaultTrainController>()->GetTrain();
    auto* radio = train->GetComponentInChildren<RadioBehaviour>();
    auto* tablet = train->GetComponentInChildren<TabletOs>();
    ASSERT_TRUE(radio && tablet);
    engine::GameObject* radioButton = radio->text->transform()->parent()->gameObject();
    test::UiDriver ui(h);

    // The outside view looks over the train's roof at the cab: the hidden desk lies mid-screen.
    engine::Transform* outsideView = cameras->outsideCabin->transform();
    const engine::Quaternion outsideBefore = outsideView->localRotation();
    const engine::Vector2 behindTheWalls = ui.ScreenPointOf(radioButton);
    EXPECT_NE(ui.TopHitAt(behindTheWalls), radioButton);
    ui.Drag(behindTheWalls, behindTheWalls + engine::Vector2(300, 0), 8);
    EXPECT_GT(engine::Quaternion::Angle(outsideBefore, outsideView->localRotation()), 1.0f);
    EXPECT_EQ(radio->text->text(), "1");

    ASSERT_TRUE(Play("press CameraSwitchButton\nwait 2")) << h.LogText();
    ASSERT_TRUE(cameras->IsPlayerInsideTheTrain());
    engine::Transform* cabView = cameras->insideCabin->transform();
    const engine::Vector2 onRadio = ui.ScreenPointOf(radioButton);
    ASSERT_GT(onRadio.x, 0);
    ASSERT_LT(onRadio.x, 1280);

    const engine::Quaternion before = cabView->localRotation();
    ASSERT_TRUE(Play("expect sound radio silent\npress RadioButton\nexpect sound radio playing\n"
                     "steer RadioButton 300 0\nwait 5\nrelease RadioButton")) << h.LogText();
    EXPECT_EQ(radio->text->text(), "2");
    EXPECT_EQ(engine::Quaternion::Angle(before, cabView->localRotation()), 0.0f) << "a drag on the panel";

    const std::string firstChannel = tablet->display->clip();
    ASSERT_TRUE(Play("press TabletSwitch\nwait 2")) << h.LogText();
    EXPECT_NE(tablet->display->clip(), firstChannel);
    EXPECT_TRUE(tablet->display->isPlaying());
    ASSERT_TRUE(Play("press TabletMode\nwait 2")) << h.LogText();
    EXPECT_EQ(tablet->display->clip(), tablet->documents.front());
    EXPECT_EQ(tablet->currientOptionText->text(), "Document 1");

    // The empty view, well away from the desk.
    ui.Drag({200, 600}, {500, 600}, 8);
    EXPECT_GT(engine::Quaternion::Angle(before, cabView->localRotation()), 1.0f) << "a drag on the empty view";
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The driver of every train the menu offers finds the radio in front of the cab camera and on
// the screen (a press on anything the camera does not show fails the run).
TEST_F(FreeDriveTest, EveryTrainsCabViewShowsTheRadioAndItPlays) {
    h.store().SetInt("km", 100000);  // every train open; the start offers the route chooser
    size_t trains = 0;
    {
        engine::Runtime::Scope scope(h.rt());
        trains = SO::Catalogue::Current().trains.AllTrains.size();
    }
    for (size_t i = 0; i < trains; ++i) {
        {
            engine::Runtime::Scope scope(h.rt());
            h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
        }
        const std::string train = "Train " + std::to_string(i);
        ASSERT_TRUE(Play("wait 0.5\npress " + train + "\npress Start")) << train << "\n" << h.LogText();
        ASSERT_TRUE(Play("press ChooseDefaultRoute\nwait 1\npress CameraSwitchButton\nwait 0.5\n"
                         "expect sound radio silent\npress RadioButton\nexpect sound radio playing"))
            << train << "\n" << h.LogText();
    }
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// What the camera does not show cannot be pressed: a panel behind the view or beside it.
TEST_F(FreeDriveTest, APressOnAWorldWidgetTheCameraDoesNotShowStopsTheRun) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 1\npress CameraSwitchButton\nwait 0.5")) << h.LogText();
    const struct {
        float yaw;
        const char* why;
    } cases[] = {{180, "'RadioButton' is behind the camera"}, {-70, "'RadioButton' is off the screen"}};
    for (const auto& c : cases) {
        {
            engine::Runtime::Scope scope(h.rt());
            engine::Transform* cab = engine::FindObjectOfType<DefaultCamerasManager>()->insideCabin->transform();
            cab->SetLocalRotation(engine::Quaternion::Euler(0, content::camera_rig::kCabYaw + c.yaw, 0));
        }
        lines.clear();
        EXPECT_FALSE(Play("press RadioButton")) << c.why;
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.why), std::string::npos) << lines.back();
    }
}

// A walker who stands where the driver sits presses the desk's radio, and its look area still
// turns the view elsewhere.
TEST_F(FreeDriveTest, AWalkerAtTheCabsDeskPressesTheRadio) {
    ASSERT_TRUE(Play("press Train 0\npress Start\nwait 2")) << h.LogText();
    RadioBehaviour* radio = nullptr;
    engine::Transform* walker = nullptr;
    {
        engine::Runtime::Scope scope(h.rt());
        auto* cameras = engine::FindObjectOfType<DefaultCamerasManager>();
        radio = engine::FindObjectOfType<DefaultTrainController>()->GetTrain()->GetComponentInChildren<RadioBehaviour>();
        ASSERT_TRUE(cameras && radio);
        cameras->SwitchCameraToNoclip();
        walker = cameras->noclip->transform();
        // The walker's head where the cab camera looks from, facing as it faces.
        engine::Transform* cab = cameras->insideCabin->transform();
        engine::Transform* head = walker->Find(content::camera_rig::WalkerHead);
        ASSERT_NE(head, nullptr);
        head->SetLocalRotation(engine::Quaternion::identity());
        walker->SetRotation(cab->rotation());
        walker->SetPosition(walker->position() + (cab->position() - head->position()));
    }
    ASSERT_TRUE(Play("wait 2\nexpect sound radio silent\npress RadioButton\nexpect sound radio playing")) << h.LogText();
    EXPECT_EQ(radio->text->text(), "2");
    const engine::Quaternion before = walker->rotation();
    test::UiDriver ui(h);
    ui.Drag({900, 600}, {1150, 600}, 8);
    engine::Runtime::Scope scope(h.rt());
    EXPECT_GT(engine::Quaternion::Angle(before, walker->rotation()), 1.0f) << "a drag on the empty view";
}

}  // namespace
