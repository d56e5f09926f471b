#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/small/TextHighlighter.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct TextHighlighterTest : ::testing::Test {
    test::Harness h;
    TextLabel* label = nullptr;
    TextHighlighter* pulse = nullptr;

    void Build(float speed, float amplitude) {
        h.LoadScene("menu", [&, speed, amplitude] {
            auto* go = GameObject::Create("press to start");
            label = go->AddComponent<TextLabel>();
            label->color = Color(0.2f, 0.4f, 0.6f, 1);
            pulse = go->AddComponent<TextHighlighter>();
            pulse->speed = speed;
            pulse->amplitude = amplitude;
        });
    }
};

// The running sum of sines has a closed form; the label follows it step by step and keeps its colour.
TEST_F(TextHighlighterTest, AlphaFollowsTheSummedSine) {
    const float speed = 0.05f, amplitude = 0.02f;
    Build(speed, amplitude);
    float lowest = 1;
    for (int n = 1; n <= 200; ++n) {
        h.Step();  // one physics step per frame
        double expected = 1.0 - amplitude * (std::cos(speed / 2.0) - std::cos((n + 0.5) * speed)) /
                                    (2 * std::sin(speed / 2.0));
        ASSERT_NEAR(label->color.a, expected, 1e-4) << "step " << n;
        lowest = std::min(lowest, label->color.a);
    }
    // It swings about 2 x amplitude / speed below the start.
    EXPECT_NEAR(1 - lowest, 2 * amplitude / speed, 0.01);
    EXPECT_EQ(label->color.r, 0.2f);
    EXPECT_EQ(label->color.b, 0.6f);
}

TEST_F(TextHighlighterTest, PhaseRestartShowsTheLabelFullyForOneStep) {
    // A phase step of 600000 passes the limit on the second step.
    Build(600000, 0.1f);
    h.Step();
    float afterFirst = pulse->textAlpha();
    EXPECT_EQ(label->color.a, afterFirst);
    h.Step();
    EXPECT_EQ(pulse->phase(), 0.0f);
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(pulse->textAlpha(), afterFirst);
    h.Step();
    EXPECT_NEAR(label->color.a, afterFirst - std::sin(600000.0f) * 0.1f, 1e-6);
}

}  // namespace
