/*
 * Checks two parts of the HUD: the text block with the trip figures, and the photo mode that hides
 * interface elements. The text tests set fields on the controller and the treadmill, step one
 * frame and compare the label's lines. The photo tests tap a real button and read the alpha of the
 * canvas groups and the button's sprite. Whether photo mode is on is asked through a static call,
 * so those tests also cover what a scene reload does to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SO/TrainsDB.h"
#include "game/interface/UIPhotoMode/PhotoModeElementReceiver.h"
#include "game/interface/UIPhotoMode/PhotoModeManager.h"
#include "game/interface/hud/DefaultTrainStatsOutput.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/editors/RedactorRouteData.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;
using UIPhotoMode::PhotoModeElementReceiver;
using UIPhotoMode::PhotoModeManager;

namespace {

// Wires the text output to a real treadmill and controller, which the tests change directly
// instead of driving a train.
struct HudTest : ::testing::Test {
    test::Harness h;
    SO::TrainsDB trains;
    DefaultTrainStatsOutput* hud = nullptr;
    LocationsLoadManager* treadmill = nullptr;
    DefaultTrainController* controller = nullptr;
    TextLabel* label = nullptr;

    void SetUp() override {
        // A negative scale turns the negative speed of a train under way into a positive figure.
        trains.DisplaySpeedScale = -30;
        // All references are assigned before construction ends, so the output has its label,
        // treadmill and controller by its first frame.
        h.rt().BeginConstruction();
        controller = GameObject::Create("train")->AddComponent<DefaultTrainController>();
        controller->trainData = &trains;
        treadmill = GameObject::Create("treadmill")->AddComponent<LocationsLoadManager>();
        auto* go = GameObject::Create("hud");
        label = go->AddComponent<TextLabel>();
        hud = go->AddComponent<DefaultTrainStatsOutput>();
        hud->tripStatsText = label;
        hud->locationsLoadManager = treadmill;
        hud->trainController = controller;
        h.rt().EndConstruction();
        h.Step();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        std::string s = label->text();
        // Each round moves the text before the next line break into the list and keeps the rest.
        // What remains after the last break is added too, so an empty label gives one empty line
        // and not an empty list.
        for (size_t p; (p = s.find('\n')) != std::string::npos; s = s.substr(p + 1)) out.push_back(s.substr(0, p));
        out.push_back(s);
        return out;
    }
};

TEST_F(HudTest, DefaultRouteLines) {
    // Times the scale of -30 this gives 73. The distance below is 5 - 2 = 3.
    controller->speed = -73.0f / 30.0f;
    treadmill->TargetLocationsBetweenStations = 5;
    treadmill->CurrentLocationsDrivedBetweenStations = 2;
    treadmill->CurrentCityLoadedName = "A";
    h.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Speed: 73 km/h", "Next city in: 3 km", "Location: A"}));
}

TEST_F(HudTest, CustomRouteKilometresLeftNeverBelowZero) {
    struct Case {
        int next;
        const char* left;
    } cases[] = {{3, "0 km left"}, {1, "2 km left"}, {5, "0 km left"}, {0, "3 km left"}};
    // With four locations the figure is 4 - 1 - next: 2 for next = 1 and 3 for next = 0. For next
    // = 5 it would be -2 and is held at 0.
    RedactorRouteData route("Ring", {0, 1, 2, 3});
    treadmill->ApplyCustomRoute(&route);
    for (const auto& c : cases) {
        treadmill->CurrentCustomRouteLoadedLocation = c.next;
        h.Step();
        EXPECT_EQ(Lines()[2], c.left) << c.next;
    }
    EXPECT_EQ(Lines()[1], "Route: Ring");
}

TEST_F(HudTest, LongRouteNameCutAtEighteenCharactersNotBytes) {
    EXPECT_EQ(hud->GetTrimmedRouteName("ABCDEFGHIJKLMNOPQRSTUVWXY"), "ABCDEFGHIJKLMNOPQR");
    // A Cyrillic letter takes two bytes in UTF-8, so these 18 characters fill 34 bytes. A cut at
    // 18 bytes would end inside the second letter of the second word.
    EXPECT_EQ(hud->GetTrimmedRouteName("Маршрут через лесные поляны"), "Маршрут через лесн");
    EXPECT_EQ(hud->GetTrimmedRouteName("Short"), "Short");
    EXPECT_EQ(hud->GetTrimmedRouteName(""), "");
}

TEST_F(HudTest, HeldStatsButtonShowsTheHintAndLabelIsWrittenOnlyOnChange) {
    // The handler is called directly, as this scene has no button. While it is held, the hint
    // replaces the whole text and not just one line.
    hud->PointerDown();
    h.Step();
    EXPECT_EQ(label->text(), "Subscribe Telegram\n@Tarnwickhub");
    hud->PointerUp();
    h.Step();
    EXPECT_EQ(Lines()[0], "Speed: 0 km/h");
    label->SetText("scribbled");  // unchanged figures are not written again
    h.StepFrames(5);
    EXPECT_EQ(label->text(), "scribbled");
}

// Needs a driver besides the harness, because photo mode is switched by tapping its button.
struct PhotoModeTest : ::testing::Test {
    test::Harness h;
    test::UiDriver ui{h};
    Button* button = nullptr;
    PhotoModeManager* manager = nullptr;
    CanvasGroup* group = nullptr;

    // Can be called twice in one test: the second call loads the scene anew and points the members
    // at the new objects.
    void BuildScene() {
        h.LoadScene("photo", [this] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            button = test::UiDriver::MakeButton("photo button", canvas->transform(), {0, 0});
            button->gameObject()->AddComponent<Image>();
            manager = button->gameObject()->AddComponent<PhotoModeManager>();
            manager->toggleButton = button;
            manager->normalStateSprite = "camera";
            manager->photoModeActiveSprite = "camera_off";
            auto* panel = test::UiDriver::MakeImage("panel", canvas->transform(), {300, 0}, {100, 100});
            group = panel->gameObject()->AddComponent<CanvasGroup>();
            panel->gameObject()->AddComponent<PhotoModeElementReceiver>();
        });
        h.Step();
    }
};

TEST_F(PhotoModeTest, ButtonHidesReceiversAndLateElementsStartHidden) {
    BuildScene();
    EXPECT_EQ(button->GetComponent<Image>()->sprite, "camera");
    ui.Tap(button->gameObject());
    EXPECT_TRUE(PhotoModeManager::IsPhotoModeActive());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(button->GetComponent<Image>()->sprite, "camera_off");

    // Created while photo mode is on, so this element has missed the switch and must look up the
    // state itself.
    auto* late = GameObject::Create("late");
    h.rt().BeginConstruction();
    auto* lateGroup = late->AddComponent<CanvasGroup>();
    late->AddComponent<PhotoModeElementReceiver>();
    h.rt().EndConstruction();
    // No frame has run since construction ended, so the element is hidden before it could be drawn
    // once.
    EXPECT_FLOAT_EQ(lateGroup->alpha, 0);

    ui.Tap(button->gameObject());
    EXPECT_FALSE(PhotoModeManager::IsPhotoModeActive());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // The late element must also hear the switch back, not only start out hidden.
    EXPECT_FLOAT_EQ(lateGroup->alpha, 1);
}

TEST_F(PhotoModeTest, LeavingTheSceneTurnsItOff) {
    BuildScene();
    ui.Tap(button->gameObject());
    ASSERT_TRUE(PhotoModeManager::IsPhotoModeActive());
    BuildScene();  // reload
    EXPECT_FALSE(PhotoModeManager::IsPhotoModeActive());
    // The group now belongs to the reloaded panel, which must start visible although the mode was
    // on when the old scene went.
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
