#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/loading/EnterSceneAnimator.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// The fade object carries its overlay as a child (hidden in the scene as authored) and a
// "ready" caption beside it.
struct EnterSceneAnimatorTest : ::testing::Test {
    test::Harness h;
    EnterSceneAnimator* fade = nullptr;
    Image* overlay = nullptr;
    GameObject* ready = nullptr;
    Ref<GameObject> fadeObject, readyObject;

    void Build(float speed) {
        h.LoadScene("drive", [&, speed] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            auto* root = test::UiDriver::MakeRect("fade", canvas->transform(), {0, 0}, {1280, 720});
            overlay = test::UiDriver::MakeImage("overlay", root->transform(), {0, 0}, {1280, 720});
            overlay->color = Color(0, 0, 0, 1);
            overlay->gameObject()->SetActive(false);
            ready = test::UiDriver::MakeRect("ready", canvas->transform(), {0, 0}, {200, 40})->gameObject();
            fade = root->gameObject()->AddComponent<EnterSceneAnimator>();
            fade->darkningSpeed = speed;
            fade->img = overlay;
            fade->readyText = ready;
            fadeObject = root->gameObject();
            readyObject = ready;
        });
    }
};

TEST_F(EnterSceneAnimatorTest, ClearsTwentyStepsAfterTheWaitThenRemovesItself) {
    Build(0.05f);
    h.Step(0);  // the start alone
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    EXPECT_EQ(overlay->color.a, 1.0f);

    // 0.3 s of game time: the caption stays and the overlay is untouched.
    h.StepFrames(14);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_EQ(overlay->color.a, 1.0f);
    ASSERT_TRUE(h.StepUntil([&] { return !ready->activeSelf(); }, 3));

    // From here one physics step per frame, each taking 0.05 off, until the object is gone.
    int steps = 0;
    float last = overlay->color.a;
    while (fadeObject && steps < 40) {
        h.Step();
        ++steps;
        if (fadeObject) {
            EXPECT_LT(overlay->color.a, last);
            last = overlay->color.a;
        }
    }
    EXPECT_FALSE(fadeObject);
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(readyObject);  // only the fade's own object goes
}

TEST_F(EnterSceneAnimatorTest, ZeroSpeedStillUncoversTheScene) {
    Build(0.0f);
    EXPECT_TRUE(h.StepUntil([&] { return !fadeObject; }, 30));
}

}  // namespace
