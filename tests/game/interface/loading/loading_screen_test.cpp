#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/text/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/loading/AnotherSceneLoader.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// A scene holding only the loading screen: overlay, hidden caption and a tip label. The next
// scene is registered under "next" and marks itself with an object of that name.
struct LoadingScreenTest : ::testing::Test {
    test::Harness h;
    AnotherSceneLoader* loader = nullptr;
    Image* overlay = nullptr;
    GameObject* caption = nullptr;
    TextLabel* tip = nullptr;

    void Build(const std::string& target, float speed, bool withTip = true) {
        h.rt().sceneManager().RegisterScene("next", [] { GameObject::Create("next scene"); });
        h.LoadScene("menu", [&, target, speed, withTip] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            overlay = test::UiDriver::MakeImage("overlay", canvas->transform(), {0, 0}, {1280, 720});
            overlay->color = Color(0.1f, 0.2f, 0.3f, 0);
            caption = test::UiDriver::MakeRect("loading", canvas->transform(), {0, 0}, {300, 40})->gameObject();
            caption->SetActive(false);
            if (withTip) {
                tip = test::UiDriver::MakeRect("tip", canvas->transform(), {0, -100}, {900, 80})
                          ->gameObject()
                          ->AddComponent<TextLabel>();
            }
            loader = GameObject::Create("loader")->AddComponent<AnotherSceneLoader>();
            loader->sceneName = target;
            loader->darkningSpeed = speed;
            loader->img = overlay;
            loader->loadingText = caption;
            loader->tipText = tip;
        });
    }

    bool NextSceneShown() {
        Runtime::Scope s(h.rt());
        return GameObject::Find("next scene") != nullptr;
    }
};

TEST_F(LoadingScreenTest, DarkensByPhysicsStepsThenShowsTipAndLoadsTheScene) {
    Build("next", 0.1f);
    // A zero-length frame runs the start alone; then each frame holds one physics step. The
    // overlay is opaque at the fourth value, its colour kept.
    h.Step(0);
    std::vector<float> seen{overlay->color.a};
    while (seen.back() < 1 && seen.size() < 10) {
        h.Step();
        seen.push_back(overlay->color.a);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.3f, 1e-6);
    EXPECT_NEAR(seen[1], 0.6f, 1e-6);
    EXPECT_NEAR(seen[2], 0.9f, 1e-6);
    EXPECT_EQ(seen[3], 1.0f);
    EXPECT_EQ(overlay->color.r, 0.1f);
    EXPECT_EQ(overlay->color.b, 0.3f);

    // The caption and the tip wait one second of game time.
    h.StepFrames(48);
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(tip->text().empty());
    ASSERT_TRUE(h.StepUntil([&] { return caption->activeSelf(); }, 5));
    EXPECT_EQ(tip->text(), AnotherSceneLoader::Tips()[loader->lastTipIndex()]);
    EXPECT_FALSE(NextSceneShown());

    // The load begins a physics step later and replaces the scene as soon as it is built.
    EXPECT_TRUE(h.StepUntil([&] { return NextSceneShown(); }, 3));
    Runtime::Scope s(h.rt());
    EXPECT_EQ(FindObjectOfType<AnotherSceneLoader>(), nullptr);
    EXPECT_EQ(SceneManager::Current().GetActiveScene().name, "next");
}

TEST_F(LoadingScreenTest, UnknownSceneLeavesTheScreenUp) {
    Build("nowhere", 0.1f);
    h.StepSeconds(3);
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_EQ(overlay->color.a, 1.0f);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "nowhere"));
    Runtime::Scope s(h.rt());
    EXPECT_EQ(SceneManager::Current().GetActiveScene().name, "menu");
    EXPECT_NE(FindObjectOfType<AnotherSceneLoader>(), nullptr);
}

TEST_F(LoadingScreenTest, WithoutTipLabelOrFadeSpeedItStillLoads) {
    // No tip label: no tip. A fade speed of 0 would never darken fully; it darkens at once.
    Build("next", 0.0f, false);
    h.Step();
    EXPECT_EQ(overlay->color.a, 1.0f);
    EXPECT_TRUE(h.StepUntil([&] { return NextSceneShown(); }, 60));
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST_F(LoadingScreenTest, TipIsShownInTheChosenLanguage) {
    h.store().SetInt("lang", 1);
    Build("nowhere", 0.5f);
    ASSERT_TRUE(h.StepUntil([&] { return caption->activeSelf(); }, 80));
    const std::string& english = AnotherSceneLoader::Tips()[loader->lastTipIndex()];
    EXPECT_FALSE(tip->text().empty());
    EXPECT_NE(tip->text(), english);
}

TEST_F(LoadingScreenTest, EveryTipIsDrawnAndNoneOutsideTheList) {
    Build("nowhere", 0.5f);
    Runtime::Scope s(h.rt());
    std::set<int> drawn;
    for (int i = 0; i < 600; ++i) {
        loader->LoadTip();
        int index = loader->lastTipIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, AnotherSceneLoader::TipCount);
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.size(), static_cast<size_t>(AnotherSceneLoader::TipCount));
}

// Every tip must read in all three languages, so each one needs its row in the packaged table.
TEST(LoadingTips, EveryTipHasRussianAndUkrainianTexts) {
    test::Harness h;
    Runtime::Scope s(h.rt());
    auto text = Resources::LoadText("translations");
    ASSERT_TRUE(text.has_value());
    auto table = json::parse(*text);
    std::set<std::string> distinct;
    for (const auto& tip : AnotherSceneLoader::Tips()) {
        distinct.insert(tip);
        ASSERT_TRUE(table.contains(tip)) << tip;
        for (const char* lang : {"ru", "uk"}) {
            ASSERT_TRUE(table[tip].contains(lang)) << lang << ": " << tip;
            EXPECT_FALSE(table[tip][lang].get<std::string>().empty()) << lang << ": " << tip;
        }
    }
    EXPECT_EQ(distinct.size(), AnotherSceneLoader::Tips().size());
}

}  // namespace
