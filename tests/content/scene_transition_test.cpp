// The loading screen a scene button opens stands over the whole scene being left.
#include <gtest/gtest.h>

#include "content/scenes/parts/SceneTransition.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;

TEST(SceneButtons, ALoadCoversTheSceneAndASecondButtonStartsNoSecondLoad) {
    test::Harness h;
    int loadsOfB = 0;
    h.rt().sceneManager().RegisterScene("a", [] { GameObject::Create("scene a"); });
    h.rt().sceneManager().RegisterScene("b", [&] { ++loadsOfB; });
    engine::Button* toA = nullptr;
    engine::Button* toB = nullptr;
    h.LoadScene("menu", [&] {
        engine::Canvas* canvas = content::ui::Canvas("Canvas");
        // A canvas drawn late of its own, as a scene's pop-up layers are.
        engine::Canvas* top = content::ui::SortedCanvas("Top", nullptr, 50);
        toA = content::BuildSceneButton("ToA", canvas->transform(), {-200, 0}, {200, 80}, "A", canvas->transform(), "a");
        toB = content::BuildSceneButton("ToB", top->transform(), {200, 0}, {200, 80}, "B", canvas->transform(), "b");
    });
    h.StepFrames(2);
    test::UiDriver ui(h);
    ASSERT_TRUE(ui.Tap(toA->gameObject()));
    h.StepFrames(2);
    // The dark screen is in front of every canvas: the other button is out of reach.
    EXPECT_FALSE(ui.Reaches(toB->gameObject()));
    {
        engine::Runtime::Scope scope(h.rt());
        toB->onClick.Invoke();
        EXPECT_EQ(GameObject::Find("Loading b"), nullptr) << "a second loading screen started";
    }
    ASSERT_TRUE(h.StepUntil([&] {
        engine::Runtime::Scope scope(h.rt());
        return GameObject::Find("scene a") != nullptr;
    }, 500));
    h.StepFrames(10);
    EXPECT_EQ(loadsOfB, 0);
}

}  // namespace
