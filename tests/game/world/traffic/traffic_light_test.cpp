/*
 * Checks a trackside signal light: which lamp it starts with, its timed change from red to yellow,
 * and what the first wheel through its trigger volume sets off. Each test builds a LightScene,
 * lets time pass if the case needs it, calls PassWheel, then reads the lamps, the light type, the
 * warning sound and the message object. The store setting and the scene name only decide whether a
 * red light shows its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/sound/WheelToRailTrigger.h"
#include "game/world/traffic/TrafficLightController.h"
#include "support/Harness.h"

using namespace engine;
using LightType = TrafficLightController::LightType;

namespace {

// The harness takes its options at construction, so the seed has to be packed before LightScene's
// initializer list runs.
test::Harness::Options SeededOptions(uint32_t seed) {
    test::Harness::Options o;
    o.seed = seed;
    return o;
}

// A light beside the track at z -20 in a scene of the given name; wheels are driven through its
// volume by moving them. The red-signal message template marks where it was placed.
struct LightScene {
    test::Harness h;
    AudioClip clip{"warning", 2.0f};
    const Template* message = nullptr;
    TrafficLightController* light = nullptr;
    GameObject *red = nullptr, *yellow = nullptr, *green = nullptr;
    AudioSource* warning = nullptr;

    LightScene(LightType type, float delayToRed, const std::string& scene = "FreeDrive", uint32_t seed = 12345)
        : h(SeededOptions(seed)) {
        // Registered before the scene is loaded, because the scene builder copies this pointer
        // into the light.
        message = &h.rt().assets().AddTemplate("RedMessage", [] {
            auto* go = GameObject::Create("RedMessage");
            go->transform()->SetPosition({0, 5, 0});
            return go;
        });
        h.LoadScene(scene, [this, type, delayToRed] {
            auto* go = GameObject::Create("Light");
            go->transform()->SetPosition({3, 0, -20});
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({10, 4, 2});
            box->SetIsTrigger(true);
            red = GameObject::Create("Red", go->transform());
            yellow = GameObject::Create("Yellow", go->transform());
            green = GameObject::Create("Green", go->transform());
            // All lamps start dark, so whatever Lamps() reports later was lit by the controller or
            // by the test itself.
            for (GameObject* lamp : {red, yellow, green}) lamp->SetActive(false);
            warning = go->AddComponent<AudioSource>();
            warning->playOnAwake = false;
            warning->SetClip(&clip);
            light = go->AddComponent<TrafficLightController>();
            light->lightType = type;
            light->redLight = red;
            light->yellowLight = yellow;
            light->greenLight = green;
            light->delayToSwitchRed = delayToRed;
            light->redLightMessage = message;
            light->redWarning = warning;
        });
        // One frame lets the controller pick its starting aspect, so tests can read the lamps
        // straight after construction.
        h.Step();
    }

    // Creates the collider at z 40, well outside the light's volume (z -21 to -19), and steps once
    // before moving it in, so the second step sees a fresh entry. The object is left inside the
    // volume, and each call adds another one. With wheel false it has a collider but no
    // WheelToRailTrigger.
    void PassWheel(bool wheel = true) {
        auto* go = GameObject::Create("Wheel");
        go->transform()->SetPosition({0, 0, 40});
        go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        if (wheel) go->AddComponent<WheelToRailTrigger>();
        h.Step();
        go->transform()->SetPosition({0, 0, -20});
        h.Step();
    }

    // Searches only below the light, so a message spawned anywhere else in the scene counts as
    // absent.
    GameObject* Message() const {
        Transform* t = light->transform()->Find("RedMessage");
        return t ? t->gameObject() : nullptr;
    }
    std::string Lamps() const {
        return std::string(red->activeSelf() ? "R" : "") + (yellow->activeSelf() ? "Y" : "") +
               (green->activeSelf() ? "G" : "");
    }
};

TEST(TrafficLightTest, StartingAspects) {
    struct Case {
        LightType type;
        const char* lamps;
    };
    for (const Case& c : {Case{LightType::Red, "R"}, Case{LightType::Yellow, "Y"}, Case{LightType::Green, "G"}}) {
        LightScene s(c.type, 100);
        EXPECT_EQ(s.Lamps(), c.lamps);
        EXPECT_EQ(s.light->lightType, c.type);
    }
}

TEST(TrafficLightTest, RedTurnsYellowAfterItsDelay) {
    LightScene s(LightType::Red, 1.0f);
    // 45 frames here plus the one in the constructor make 0.92 s, just short of the delay; the
    // next 10 frames reach 1.12 s.
    s.h.StepSeconds(0.9f);
    EXPECT_EQ(s.Lamps(), "R");
    s.h.StepSeconds(0.2f);
    EXPECT_EQ(s.Lamps(), "Y");
    EXPECT_EQ(s.light->lightType, LightType::Yellow);
}

// What the first wheel to pass does, by aspect, warning setting ("trafficLightsEnabled", 0 = on)
// and scene.
TEST(TrafficLightTest, FirstWheelPassing) {
    struct Case {
        const char* name;
        LightType type;
        float delayToRed;
        int storedWarnings;
        const char* scene;
        bool message;
        bool sound;
    };
    const Case cases[] = {
        {"red, warnings on", LightType::Red, 100, 0, "FreeDrive", true, false},
        {"red in the room", LightType::Red, 100, 0, "MPscene", false, false},
        {"red, warnings off", LightType::Red, 100, 1, "FreeDrive", false, false},
        {"started yellow", LightType::Yellow, 100, 0, "FreeDrive", false, true},
        {"yellow from red", LightType::Red, 0.5f, 0, "FreeDrive", false, false},
        {"green", LightType::Green, 100, 0, "FreeDrive", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightScene s(c.type, c.delayToRed, c.scene);
        // Written after the light's first frame, so the "warnings off" case passes only if the
        // setting is read when the wheel passes, not cached at the start.
        s.h.store().SetInt("trafficLightsEnabled", c.storedWarnings);
        // Long enough for the 0.5 s case to turn yellow by itself, while the lights with a delay
        // of 100 keep their first aspect.
        s.h.StepSeconds(1);
        s.PassWheel();
        EXPECT_EQ(s.Message() != nullptr, c.message);
        EXPECT_EQ(s.warning->isPlaying(), c.sound);
        // Whatever the aspect, warning or scene, the passing wheel leaves the light red.
        EXPECT_EQ(s.Lamps(), "R");
        EXPECT_EQ(s.light->lightType, LightType::Red);
        if (GameObject* m = s.Message()) {
            // The light stands at x 3, so x 0 shows that the message keeps the template's own
            // position although it is parented to the light.
            EXPECT_FLOAT_EQ(m->transform()->position().y, 5.0f);
            EXPECT_FLOAT_EQ(m->transform()->position().x, 0.0f);
        }
    }
}

TEST(TrafficLightTest, OnlyTheFirstWheelCounts) {
    LightScene s(LightType::Yellow, 100);
    s.PassWheel(false);  // not a wheel: nothing
    EXPECT_EQ(s.Lamps(), "Y");
    s.PassWheel();
    // Must hold before the sound is stopped, or the later check for silence would prove nothing.
    ASSERT_TRUE(s.warning->isPlaying());
    s.warning->Stop();
    s.yellow->SetActive(true);  // even a lamp set back by hand stays as it is
    s.PassWheel();
    EXPECT_FALSE(s.warning->isPlaying());
    EXPECT_EQ(s.Lamps(), "RY");
}

TEST(TrafficLightTest, RandomLightsShowYellowOrGreenAndPassGreenQuietly) {
    bool sawYellow = false, sawGreen = false;
    // Each round uses its own fixed seed, 1 to 12, so a run is repeatable; the loop ends early
    // once both colours have appeared.
    for (int i = 0; i < 12 && !(sawYellow && sawGreen); ++i) {
        LightScene s(LightType::RandomBetweenYellowAndGreen, 100, "FreeDrive", static_cast<uint32_t>(i + 1));
        // By now the random type has been replaced by the concrete one it resolved to, which the
        // lamp and the sound must both agree with.
        const LightType t = s.light->lightType;
        ASSERT_TRUE(t == LightType::Yellow || t == LightType::Green);
        EXPECT_EQ(s.Lamps(), t == LightType::Yellow ? "Y" : "G");
        (t == LightType::Yellow ? sawYellow : sawGreen) = true;
        s.PassWheel();
        EXPECT_EQ(s.warning->isPlaying(), t == LightType::Yellow);
    }
    EXPECT_TRUE(sawYellow && sawGreen);
}

}  // namespace
