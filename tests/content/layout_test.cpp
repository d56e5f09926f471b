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
        if (go->name() == name) return go.get();
    return nullptr;
}

// A screen of a scene: the scene, then what a player does to open the window looked at.
struct Screen {
    const char* name;
    const char* scene;
    std::vector<std::string> open;  // objects made active, in order
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"menu", content::kMenuScene, {}},
        {"free drive: train menu", content::kFreeDriveScene, {}},
        {"subway", content::kSubwayScene, {}},
        {"shop", content::kShopScene, {}},
        {"account", content::kAccountScene, {}},
    };
    return screens;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "  " + l + "\n";
    return s;
}

class LayoutTest : public ::testing::TestWithParam<Size> {};

TEST_P(LayoutTest, EveryScreenAndWindowIsReadableAndPressable) {
    const Size size = GetParam();
    for (const Screen& screen : Screens()) {
        test::Harness h;
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        {
            engine::Runtime::Scope scope(h.rt());
            engine::Screen::SetResolution(size.w, size.h);
            h.rt().sceneManager().LoadScene(screen.scene);
        }
        h.StepFrames(5);
        for (const std::string& name : screen.open) {
            GameObject* go = Named(h, name);
            ASSERT_NE(go, nullptr) << screen.name << ": no " << name;
            engine::Runtime::Scope scope(h.rt());
            go->SetActive(true);
        }
        h.StepFrames(2);
        const auto problems = test::CheckLayout(h.rt());
        EXPECT_TRUE(problems.empty()) << screen.name << " at " << size.w << "x" << size.h << ":\n" << Lines(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

}  // namespace
