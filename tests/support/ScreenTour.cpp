/*
 * Holds the table of screens to visit and plays each one's steps on a fresh runtime. A visit boots
 * the content when it is constructed. Show then sets the window size, writes any unlock the scene
 * needs, loads the scene and goes through the steps, finding each widget by name. The steps are
 * plain strings of a verb and an object name, so renaming an object in a scene breaks the rows
 * that mention it, and this surfaces as a test failure at run time.
 */
#include "support/ScreenTour.h"

#include <gtest/gtest.h>

#include "content/ContentBoot.h"
#include "content/scenes/account/AccountScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/subway/SubwayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/data/Catalogue.h"
#include "game/data/CatalogueRules.h"

namespace test {

// The table is built on the first call and kept for the rest of the program, so references to its
// rows stay valid. Tests address rows by index and take the row's name as the test and picture
// name, so names must be unique and fit both uses.
const std::vector<TourScreen>& ShippedScreens() {
    using namespace content;
    const std::vector<std::string> drive = {"press Train 0", "press Start"};
    // Puts the shared start of a drive before a row's own steps: driving({"press PhotoMode"})
    // gives "press Train 0", "press Start", "press PhotoMode".
    auto driving = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> steps = drive;
        steps.insert(steps.end(), more);
        return steps;
    };
    const std::vector<std::string> account = {"hide ProgressBarWindow"};
    auto accountWindow = [&](const char* window) {
        std::vector<std::string> steps = account;
        steps.push_back(std::string("show ") + window);
        return steps;
    };
    static const std::vector<TourScreen> screens = {
        {"menu", kMenuScene, {}},
        {"menu_save_conflict", kMenuScene, {"show SaveConflictWindow"}},
        {"menu_lobby", kMenuScene, {"show MultiplayerSetup"}},
        {"menu_loading", kMenuScene, {"press PlayFreeDrive", "until LoadingText"}},
        {"free_drive_train_menu", kFreeDriveScene, {}},
        {"free_drive_settings", kFreeDriveScene, {"press Settings"}},
        {"free_drive_editor_offer", kFreeDriveScene, {"press EditorButton"}},
        {"free_drive_train_editor", kFreeDriveScene, {"unlock editors", "press EditorButton", "until TrainEditorScreen"}},
        {"free_drive_train_editor_cars", kFreeDriveScene,
         {"unlock editors", "press EditorButton", "until TrainEditorScreen", "press Locomotive0", "until CarriagesPanel"}},
        {"free_drive_train_saves", kFreeDriveScene, {"unlock editors", "press EditorButton", "until OpenTrainSaves", "press OpenTrainSaves"}},
        {"free_drive_route_type", kFreeDriveScene, {"show RouteTypeScreen"}},
        {"free_drive_route_editor", kFreeDriveScene, {"show RouteEditorScreen"}},
        {"free_drive_route_saves", kFreeDriveScene, {"show RouteEditorScreen", "show RouteSaveWindow"}},
        {"free_drive_driving", kFreeDriveScene, driving({})},
        // The HUD's texts over a bright day sky and a night sky.
        {"free_drive_day", kFreeDriveScene, driving({"press TimeOfDay"})},
        {"free_drive_night", kFreeDriveScene, driving({"press TimeOfDay", "press TimeOfDay", "press TimeOfDay"})},
        {"free_drive_swap", kFreeDriveScene, driving({"show LocomotiveSwapPanel"})},
        {"free_drive_inventory", kFreeDriveScene, driving({"press InventoryButton"})},
        {"free_drive_photo_mode", kFreeDriveScene, driving({"press PhotoMode"})},
        {"free_drive_end_of_route", kFreeDriveScene, driving({"show EndOfRoute"})},
        {"subway", kSubwayScene, {}},
        {"shop_distance", kShopScene, {}},
        {"shop_skins", kShopScene, {"press TabSkins"}},
        {"shop_items", kShopScene, {"press TabItems"}},
        {"shop_liveries", kShopScene, {"press TabLiveries"}},
        {"shop_livery_preview", kShopScene, {"press TabLiveries", "press ViewLivery train_suburban_emu 1"}},
        {"shop_message", kShopScene, {"show NotLoggedInWindow"}},
        {"account_main", kAccountScene, accountWindow("MainMenuWindow")},
        {"account_log_in", kAccountScene, accountWindow("LogInWindow")},
        {"account_sign_up", kAccountScene, accountWindow("SignUpWindow")},
        {"account_profile", kAccountScene, accountWindow("ProfileWindow")},
        {"account_link_email", kAccountScene, accountWindow("LinkEmailWindow")},
    };
    return screens;
}

// Two passes, because several objects may share a name: one that is active along with its parents
// wins, and otherwise the first hidden one is returned, which is what lets "show" find a closed
// window. Null when no object has the name.
engine::GameObject* Named(Harness& h, const std::string& name) {
    engine::Runtime::Scope scope(h.rt());
    for (const auto& go : h.rt().objects())
        if (go->name() == name && go->activeInHierarchy()) return go.get();
    for (const auto& go : h.rt().objects())
        if (go->name() == name) return go.get();
    return nullptr;
}

// The language goes into the store before Boot, so it is already there for anything that reads it
// while booting. A failed boot is recorded as a test failure without stopping the constructor.
ScreenVisit::ScreenVisit(const TourScreen& screen, int width, int height, int lang)
    : _screen(screen), _width(width), _height(height) {
    h.store().SetInt("lang", lang);
    EXPECT_TRUE(content::Boot(h.rt())) << h.LogText();
}

void ScreenVisit::Show() {
    {
        engine::Runtime::Scope scope(h.rt());
        // The size is set before the load, so the scene starts at the visit's resolution.
        engine::Screen::SetResolution(_width, _height);
        // The scene reads the player's distance as it starts.
        for (const std::string& step : _screen.steps)
            if (step == "unlock editors") h.store().SetInt("km", SO::EditorUnlockKm(SO::Catalogue::Current().trains));
        h.rt().sceneManager().LoadScene(_screen.scene);
    }
    // Past the fade a scene opens with.
    h.StepFrames(60);
    for (const std::string& step : _screen.steps) {
        // Only the first space splits a step, so names may contain spaces: "press Train 0" gives
        // the verb "press" and the name "Train 0".
        const size_t space = step.find(' ');
        const std::string verb = step.substr(0, space), name = step.substr(space + 1);
        if (verb == "unlock") continue;  // done before the scene loads
        if (verb == "until") {
            // The name is looked up again on each check, since the object may not exist yet. Named
            // may also return a hidden object, hence the second test.
            EXPECT_TRUE(h.StepUntil([&] { return Named(h, name) && Named(h, name)->activeInHierarchy(); }, 500))
                << _screen.name << ": " << name << " never shows";
            // Goes on without the three settling frames below, so a short-lived screen such as the
            // loading one is still up when Show returns.
            continue;
        }
        engine::GameObject* go = Named(h, name);
        if (!go) {
            // Later steps build on this one, so a missing object ends the visit here.
            ADD_FAILURE() << _screen.name << ": no " << name;
            return;
        }
        if (verb == "press") {
            engine::GameObject* front = nullptr;
            // A covered or hidden widget is reported with whatever lies in front, and the tap is
            // still made at its centre.
            EXPECT_TRUE(ui.Reaches(go, &front)) << _screen.name << ": " << name << " cannot be pressed, "
                                                << (front ? front->name() : std::string("nothing")) << " is in front"
                                                << (go->activeInHierarchy() ? "" : " (it is hidden)");
            ui.TapAt(ui.ScreenPointOf(go));
        } else {
            engine::Runtime::Scope scope(h.rt());
            // Every verb not handled above ends here, and anything but "show" hides the object.
            go->SetActive(verb == "show");
        }
        h.StepFrames(3);
    }
}

}  // namespace test
