/*
 * Steps a simulated frame loop at a fixed frame length and checks two timer-driven components. One
 * writes an average frame rate into a label about every two seconds, the other deactivates its own
 * object after a delay. Expected results follow from frame count times frame length, so no test
 * waits on a real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/settings/AutoTimerDisabler.h"
#include "game/interface/settings/FpsMonitor.h"
#include "support/Harness.h"

using namespace engine;
using UISettingsWindow::AutoTimerDisabler;
using UISettingsWindow::FpsMonitor;

namespace {

test::Harness::Options FrameStep(float dt) {
    test::Harness::Options o;
    o.frameDt = dt;
    return o;
}

TEST(FpsMonitor, SteadySixtyFramesShowSixtyEveryTwoSeconds) {
    test::Harness h(FrameStep(1.0f / 60));
    auto* go = GameObject::Create("Fps");
    auto* label = go->AddComponent<TextLabel>();
    go->AddComponent<FpsMonitor>()->outputText = label;
    // Two seconds are 120 frames at this length; the limit of 130 leaves room for rounding in the
    // summed frame times.
    for (int beat = 1; beat <= 3; ++beat) {
        label->SetText("");
        ASSERT_TRUE(h.StepUntil([&] { return !label->text().empty(); }, 130)) << beat;
        EXPECT_EQ(label->text(), "FPS: 60") << beat;
    }
}

TEST(FpsMonitor, RoundsUpAndCountsOnWithoutALabel) {
    // 0.3 s frames: the seventh frame passes 2 s (2.1 s), 7 / 2.1 = 3.33 shows as 4.
    test::Harness h(FrameStep(0.3f));
    auto* go = GameObject::Create("Fps");
    auto* monitor = go->AddComponent<FpsMonitor>();
    h.StepFrames(7);  // the seventh passes 2 s with no label to show it
    auto* label = go->AddComponent<TextLabel>();
    monitor->outputText = label;
    label->SetText("untouched");
    h.StepFrames(6);  // 0.1 s carried over: 1.9 s
    EXPECT_EQ(label->text(), "untouched");
    h.Step();
    EXPECT_EQ(label->text(), "FPS: 4");  // 7 frames over 2.2 s
}

TEST(AutoTimerDisabler, HidesItsObjectAfterEachShowingAndHidingEarlyCancels) {
    test::Harness h(FrameStep(0.1f));
    auto* go = GameObject::Create("Toast");
    // Inactive while the delay is set, so the countdown begins with the activation below.
    go->SetActive(false);
    go->AddComponent<AutoTimerDisabler>()->disableTimeSeconds = 1.0f;
    go->SetActive(true);
    h.StepFrames(9);
    EXPECT_TRUE(go->activeSelf());
    h.StepFrames(2);
    EXPECT_FALSE(go->activeSelf());

    go->SetActive(true);
    h.StepFrames(5);
    go->SetActive(false);  // hidden early
    go->SetActive(true);   // and shown again: a full second from now
    // Had the first countdown survived, its remaining 0.5 s would run out within these 0.8 s.
    h.StepFrames(8);
    EXPECT_TRUE(go->activeSelf());
    h.StepFrames(3);
    EXPECT_FALSE(go->activeSelf());
}

TEST(AutoTimerDisabler, CountsGameTime) {
    test::Harness h(FrameStep(0.1f));
    auto* go = GameObject::Create("Toast");
    go->AddComponent<AutoTimerDisabler>();
    Time::SetTimeScale(0);
    h.StepFrames(40);
    EXPECT_TRUE(go->activeSelf());
    Time::SetTimeScale(1);
    // The delay was left at its default, which these 2.2 s must outlast.
    h.StepFrames(22);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
