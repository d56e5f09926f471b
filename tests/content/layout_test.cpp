// The interface of every shipped screen, checked as a player sees it at the window sizes the
// game is played at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenes/account/AccountScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/subway/SubwayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/Harness.h"
#include "support/LayoutCheck.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}};

GameObject* Named(test::Harness& h, const std::string& name) {
    engine::Runtime::Scope scope(h.rt());
    for (const auto& go : h.rt().objects())
        if (go->name() == name && go->activeInHierarchy()) return go.get();
    for (const auto& go : h.rt().objects())
        if (go->name() == name) return go.get();
    return nullptr;
}

// A screen of a scene: the scene, then what a player does to reach the screen looked at.
// "press X" taps the widget X as a finger would; "show X" opens what the game opens by itself
// (a message, the end of a route).
struct Screen {
    const char* name;
    const char* scene;
    std::vector<std::string> steps;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"menu", content::kMenuScene, {}},
        {"menu: save conflict", content::kMenuScene, {"show SaveConflictWindow"}},
        {"menu: lobby", content::kMenuScene, {"show MultiplayerSetup"}},
        {"menu: loading", content::kMenuScene, {"press PlayFreeDrive"}},
        {"free drive: train menu", content::kFreeDriveScene, {}},
        {"free drive: settings", content::kFreeDriveScene, {"press Settings"}},
        {"free drive: train editor", content::kFreeDriveScene, {"press EditorButton"}},
        {"free drive: train saves", content::kFreeDriveScene, {"press EditorButton", "show TrainSaveWindow"}},
        {"free drive: route type", content::kFreeDriveScene, {"show RouteTypeScreen"}},
        {"free drive: route editor", content::kFreeDriveScene, {"show RouteEditorScreen"}},
        {"free drive: route saves", content::kFreeDriveScene, {"show RouteEditorScreen", "show RouteSaveWindow"}},
        {"free drive: driving", content::kFreeDriveScene, {"press Train 0", "press Start"}},
        {"free drive: swap", content::kFreeDriveScene, {"press Train 0", "press Start", "show LocomotiveSwapPanel"}},
        {"free drive: inventory", content::kFreeDriveScene, {"press Train 0", "press Start", "press InventoryButton"}},
        {"free drive: photo mode", content::kFreeDriveScene, {"press Train 0", "press Start", "press PhotoMode"}},
        {"free drive: end of route", content::kFreeDriveScene, {"press Train 0", "press Start", "show EndOfRoute"}},
        {"subway", content::kSubwayScene, {}},
        {"shop: distance", content::kShopScene, {}},
        {"shop: skins", content::kShopScene, {"press TabSkins"}},
        {"shop: items", content::kShopScene, {"press TabItems"}},
        {"shop: liveries", content::kShopScene, {"press TabLiveries"}},
        {"shop: message", content::kShopScene, {"show NotLoggedInWindow"}},
        {"account: main", content::kAccountScene, {"hide ProgressBarWindow", "show MainMenuWindow"}},
        {"account: log in", content::kAccountScene, {"hide ProgressBarWindow", "show LogInWindow"}},
        {"account: sign up", content::kAccountScene, {"hide ProgressBarWindow", "show SignUpWindow"}},
        {"account: profile", content::kAccountScene, {"hide ProgressBarWindow", "show ProfileWindow"}},
        {"account: link email", content::kAccountScene, {"hide ProgressBarWindow", "show LinkEmailWindow"}},
    };
    return screens;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "  " + l + "\n";
    return s;
}

// A fresh game at the given window size, showing the screen.
class ScreenRun {
public:
    ScreenRun(const Screen& screen, Size size) {
        EXPECT_TRUE(content::Boot(h.rt())) << h.LogText();
        {
            engine::Runtime::Scope scope(h.rt());
            engine::Screen::SetResolution(size.w, size.h);
            h.rt().sceneManager().LoadScene(screen.scene);
        }
        h.StepFrames(5);
        for (const std::string& step : screen.steps) {
            const std::string verb = step.substr(0, step.find(' ')), name = step.substr(step.find(' ') + 1);
            GameObject* go = Named(h, name);
            if (!go) {
                ADD_FAILURE() << screen.name << ": no " << name;
                return;
            }
            if (verb == "press") {
                EXPECT_TRUE(ui.Tap(go)) << screen.name << ": " << name << " cannot be pressed";
            } else {
                engine::Runtime::Scope scope(h.rt());
                go->SetActive(verb == "show");
            }
            h.StepFrames(3);
        }
    }
    test::Harness h;
    test::UiDriver ui{h};
};

class LayoutTest : public ::testing::TestWithParam<Size> {};

TEST_P(LayoutTest, EveryScreenAndWindowIsReadableAndPressable) {
    const Size size = GetParam();
    for (const Screen& screen : Screens()) {
        ScreenRun run(screen, size);
        const auto problems = test::CheckLayout(run.h.rt());
        EXPECT_TRUE(problems.empty()) << screen.name << " at " << size.w << "x" << size.h << ":\n" << Lines(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

// The check sees the faults it is there for: a button pushed off the screen, one moved over
// another, a caption too long for its button at the smallest size, and a dim caption.
TEST(LayoutCheck, FindsAButtonOffTheScreenOrOverAnotherAndTextThatCannotBeRead) {
    struct Fault {
        const char* what;
        std::function<void(GameObject* a, GameObject* b)> make;
        const char* expected;
    };
    const Fault faults[] = {
        {"off the screen", [](GameObject* a, GameObject*) {
             a->GetComponent<engine::RectTransform>()->SetAnchoredPosition({700, 0});
         }, "Canvas/PlaySubway: outside the screen"},
        {"over another", [](GameObject* a, GameObject* b) {
             b->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                 a->GetComponent<engine::RectTransform>()->anchoredPosition());
         }, "Canvas/PlaySubway: covered at its centre by Canvas/OpenShop"},
        {"too long", [](GameObject* a, GameObject*) {
             a->transform()->Find("Caption")->gameObject()->GetComponent<engine::TextLabel>()->SetText(
                 "A caption far too long to be read in a button of this size at any size of its letters");
         }, "Canvas/PlaySubway/Caption: \"A caption far"},
        {"dim", [](GameObject* a, GameObject*) {
             a->transform()->Find("Caption")->gameObject()->GetComponent<engine::TextLabel>()->color = {0.2f, 0.3f, 0.45f, 1};
         }, "Canvas/PlaySubway/Caption: contrast"},
    };
    for (const Fault& f : faults) {
        ScreenRun run(Screens().front(), kSizes[0]);
        ASSERT_TRUE(test::CheckLayout(run.h.rt()).empty());
        {
            engine::Runtime::Scope scope(run.h.rt());
            f.make(Named(run.h, "PlaySubway"), Named(run.h, "OpenShop"));
        }
        run.h.Step();
        const auto problems = test::CheckLayout(run.h.rt());
        bool found = false;
        for (const auto& p : problems) found = found || p.rfind(f.expected, 0) == 0;
        EXPECT_TRUE(found) << f.what << ": expected \"" << f.expected << "\" among\n" << Lines(problems);
    }
}

}  // namespace
