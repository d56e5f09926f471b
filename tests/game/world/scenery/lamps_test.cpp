/*
 * Checks how lamps follow one world-wide light flag and how a pair of flickering lights trades
 * brightness. Each test builds its objects in code on a fresh harness, advances time with the
 * harness steps and then reads back the light, the sprites child or the intensities. A lamp
 * follows the flag only if the flag object exists before the lamp's first step, so the order of
 * creation and stepping is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "game/world/scenery/LightEnabledReceiver.h"
#include "game/world/scenery/LightFlickeringController.h"
#include "game/world/scenery/SpriteLightReceiver.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct LampsTest : ::testing::Test {
    test::Harness h;
    // Declared after the harness because members are built in order and this one needs the
    // harness's runtime.
    Runtime::Scope scope{h.rt()};

    // A lamp with its light and a "sprites" child, both on.
    GameObject* Lamp(const char* name) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Light>();
        GameObject::Create("sprites", go->transform());
        go->AddComponent<LightEnabledReceiver>();
        go->AddComponent<SpriteLightReceiver>();
        return go;
    }
    static bool LightOn(GameObject* lamp) { return lamp->GetComponent<Light>()->enabled(); }
    // Uses the result of Find without a check, so pass only lamps that have a "sprites" child.
    static GameObject* Sprites(GameObject* lamp) { return lamp->transform()->Find("sprites")->gameObject(); }
};

TEST_F(LampsTest, LampsAndSpritesFollowTheWorldLightsFlag) {
    auto* flag = GameObject::Create("Lights")->AddComponent<GlobalLightsController>();
    GameObject* lamp = Lamp("Lamp");
    h.Step();
    // lightOn has not been set yet, so these two checks also pin its default as off.
    EXPECT_FALSE(LightOn(lamp));
    EXPECT_FALSE(Sprites(lamp)->activeSelf());

    flag->lightOn = true;
    h.Step();
    EXPECT_TRUE(LightOn(lamp));
    EXPECT_TRUE(Sprites(lamp)->activeSelf());

    // The light is written every frame; the sprites only when the flag changes.
    lamp->GetComponent<Light>()->SetEnabled(false);
    Sprites(lamp)->SetActive(false);
    h.Step();
    EXPECT_TRUE(LightOn(lamp));
    EXPECT_FALSE(Sprites(lamp)->activeSelf());
    // The sprites are already hidden, so this step only makes the receiver see the flag as off.
    // Without it, the next write of true would be no change and the sprites would stay hidden.
    flag->lightOn = false;
    h.Step();
    flag->lightOn = true;
    h.Step();
    EXPECT_TRUE(Sprites(lamp)->activeSelf());
}

TEST_F(LampsTest, SpritesAreFirstTouchedWhenTheFlagIsFalse) {
    auto* flag = GameObject::Create("Lights")->AddComponent<GlobalLightsController>();
    flag->lightOn = true;
    GameObject* lamp = Lamp("Lamp");
    // Hidden by hand, so that any write to the sprites at start would show.
    Sprites(lamp)->SetActive(false);
    h.StepFrames(3);
    EXPECT_FALSE(Sprites(lamp)->activeSelf()) << "the state starts as lit, so a lit flag changes nothing";
}

TEST_F(LampsTest, WithoutTheFlagOrTheSpritesNothingChanges) {
    GameObject* lamp = Lamp("Lamp");
    auto* bare = GameObject::Create("Bare");
    // The child is not called "sprites", so the receiver has nothing to switch.
    auto* other = GameObject::Create("glow", bare->transform());
    bare->AddComponent<SpriteLightReceiver>();
    h.StepFrames(3);
    EXPECT_TRUE(LightOn(lamp));
    EXPECT_TRUE(Sprites(lamp)->activeSelf());

    // This flag is off, so a lamp that found it late would go dark.
    GameObject::Create("Lights")->AddComponent<GlobalLightsController>();
    h.StepFrames(3);
    EXPECT_TRUE(LightOn(lamp)) << "the flag is looked up once, at start";
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST_F(LampsTest, FlickeringPairAlternatesAndWrapsAfterFivePeriods) {
    auto* pair = GameObject::Create("Pair")->AddComponent<LightFlickeringController>();
    auto* left = GameObject::Create("L")->AddComponent<Light>();
    auto* right = GameObject::Create("R")->AddComponent<Light>();
    pair->left = Ref<Light>(left);
    pair->right = Ref<Light>(right);
    pair->speed = 0.5f;
    pair->maxBrightmess = 2;
    h.Step();
    const uint64_t first = h.rt().time().fixedStepCount;

    // The phase after n steps, in the same float arithmetic: 0.5 per step, back to 0 at 31.5.
    auto phaseAfter = [](uint64_t n) {
        float t = 0;
        for (uint64_t i = 0; i < n; ++i) {
            t += 0.5f;
            // 62 steps give 31.0, still below the limit; the 63rd gives 31.5 and restarts the
            // phase.
            if (t >= 31.415928f) t = 0;
        }
        return t;
    };
    bool sawNegativeLeft = false, sawLeftPeak = false, sawRightPeak = false;
    for (int frame = 0; frame < 70; ++frame) {
        h.Step();
        // Counts fixed steps, not frames, since a frame need not run exactly one. The +1 is the
        // step already taken when first was read: one step later n is 2 and t is 1.0.
        const uint64_t n = h.rt().time().fixedStepCount - first + 1;
        const float t = phaseAfter(n);
        ASSERT_FLOAT_EQ(left->intensity, std::sin(t) * 2) << n;
        ASSERT_FLOAT_EQ(right->intensity, 2 * (1 - std::sin(t))) << n;
        if (n == 63) {
            EXPECT_EQ(t, 0) << "63 x 0.5 passes 10 pi";
        }
        // The two intensities add up to 2, so a negative left means a right above 2. The peaks are
        // reachable with 0.5 steps: t = 1.5 gives left about 1.995, and t = 11 gives right almost
        // 4.
        sawNegativeLeft |= left->intensity < 0 && right->intensity > 2;
        sawLeftPeak |= left->intensity > 1.99f;
        sawRightPeak |= right->intensity > 3.99f;
    }
    EXPECT_TRUE(sawNegativeLeft && sawLeftPeak && sawRightPeak);
}

}  // namespace
