/*
 * Covers how stored graphics settings reach the engine and how the automatic day cycle blends one
 * lighting preset into the next. A test fills the store, builds a scene, and steps six frames: one
 * in which the receiver starts and five that each apply one setting. If the cycle is enabled it
 * begins in the last of these, so one frame of its time has already elapsed when loading ends.
 * Frame counts in the later tests rely on that offset. Results are read from the sun, cameras,
 * lamps, render settings and the stored "time".
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "LightingFixture.h"
#include "support/Harness.h"

using namespace engine;
using settings_test::kExposure;
using settings_test::Presets;

namespace {

// The harness takes its options at construction, so the frame length has to be wrapped up for use
// in an initialiser list.
test::Harness::Options FrameStep(float dt) {
    test::Harness::Options o;
    o.frameDt = dt;
    return o;
}

// Holds the scene together with the presets it points into. Store values go in before Build or at
// least before the loading frames, since that is when the receiver reads them.
struct ReceiverScene {
    test::Harness h;
    Presets presets;
    Light* sun = nullptr;
    Camera* activeCamera = nullptr;
    Camera* hiddenCamera = nullptr;
    GlobalLightsController* lamps = nullptr;
    GraphicsSettingsReceiver* receiver = nullptr;

    // Frame steps that add up exactly, so a transition ends in a known frame.
    explicit ReceiverScene(std::vector<float> intensities, float frameDt = 1.0f / 64)
        : h(FrameStep(frameDt)), presets(std::move(intensities)) {}

    // Builds the scene; the next Step is the frame in which the applier starts.
    void Build(bool isSettingsWindow = false, float duration = 1.0f, bool withSun = true) {
        h.rt().BeginConstruction();
        if (withSun) {
            // A point light first: the sun is the first directional one, not the first light.
            GameObject::Create("Lamp")->AddComponent<Light>();
            sun = GameObject::Create("Sun")->AddComponent<Light>();
            sun->type = LightType::Directional;
        }
        activeCamera = GameObject::Create("Camera")->AddComponent<Camera>();
        auto* hidden = GameObject::Create("CabCamera");
        hiddenCamera = hidden->AddComponent<Camera>();
        // An inactive camera, so the clipping test can tell whether the far plane also reaches
        // cameras that are switched off.
        hidden->SetActive(false);
        lamps = GameObject::Create("Lights")->AddComponent<GlobalLightsController>();
        receiver = GameObject::Create("Settings")->AddComponent<GraphicsSettingsReceiver>();
        // Handed over by address, which is why the presets are a member of the scene and not a
        // local of this method.
        receiver->sceneLightDB = &presets.db;
        receiver->isSettingsWindow = isSettingsWindow;
        receiver->transitionDurationSeconds = duration;
        h.rt().EndConstruction();
    }
    // The start frame and the five loading frames.
    void StartAndLoad() { h.StepFrames(6); }
    // Presets use exposures 0, 10, 20 and so on, so -1 can only mean that there is no sky.
    float SkyExposure() const { return RenderSettings::skybox() ? RenderSettings::skybox()->GetFloat(kExposure) : -1; }
};

TEST(GraphicsSettingsReceiver, SoftLoadLandsOneSettingPerFrameAfterTheStartFrame) {
    ReceiverScene s({0.2f, 0.4f, 0.6f});
    s.h.store().SetInt("clipping", 3);
    s.h.store().SetInt("time", 2);
    s.h.store().SetInt("shadowsMode", 2);
    s.h.store().SetInt("msaaMode", 2);
    s.h.store().SetInt("autoTimeSwitch", 1);  // "fpsLimit" left absent: 45
    // Ten seconds per transition keeps the cycle from completing while the loading frames are
    // counted.
    s.Build(false, 10.0f);
    s.h.Step();  // the start frame: nothing yet

    struct Landed {
        bool fps, clip, light, shadows, msaa;
    };
    // Each row adds one setting to the row before. Comparing with false as well as true catches a
    // setting that lands too early, not just one that is late.
    const Landed expected[] = {{true, false, false, false, false}, {true, true, false, false, false},
                               {true, true, true, false, false},   {true, true, true, true, false},
                               {true, true, true, true, true}};
    EXPECT_EQ(Application::targetFrameRate(), -1);
    for (int frame = 1; frame <= 5; ++frame) {
        s.h.Step();
        const Landed& e = expected[frame - 1];
        EXPECT_EQ(Application::targetFrameRate() == 45, e.fps) << frame;
        // "clipping" 3 stands for a far plane of 1500, required on the active and the hidden
        // camera alike.
        EXPECT_EQ(s.activeCamera->farClipPlane == 1500 && s.hiddenCamera->farClipPlane == 1500, e.clip) << frame;
        EXPECT_EQ(s.lamps->lightOn, e.light) << frame;  // preset 2 turns the lamps on
        EXPECT_EQ(s.sun->shadows == LightShadows::Hard && s.sun->shadowResolution() == LightShadowResolution::High,
                  e.shadows)
            << frame;
        EXPECT_EQ(QualitySettings::antiAliasing() == 4, e.msaa) << frame;
        EXPECT_EQ(s.receiver->isCycling(), e.msaa) << frame;  // the cycle starts with the last step
    }
    EXPECT_EQ(s.receiver->timeIndex(), 2);
}

TEST(GraphicsSettingsReceiver, LightingStepTakesThePresetWholesale) {
    ReceiverScene s({0.2f, 0.4f, 0.6f});
    s.h.store().SetInt("time", 1);
    s.Build();
    s.StartAndLoad();
    // Preset 1 of three has intensity 0.4 and sun angles 10 and 90. Its lamps are off, as just the
    // last preset turns them on.
    const auto& p = *s.presets.records[1];
    EXPECT_EQ(RenderSettings::ambientLight(), p.AmbientColor.ToColor());
    EXPECT_EQ(s.sun->color, p.SunColor.ToColor());
    EXPECT_FLOAT_EQ(s.sun->intensity, 0.4f);
    EXPECT_TRUE(s.sun->transform()->rotation() == Quaternion::Euler(10, 90, 0));
    EXPECT_EQ(RenderSettings::skybox(), p.Skybox);  // the preset's own sky, not a copy
    EXPECT_FALSE(s.lamps->lightOn);
    EXPECT_FALSE(s.receiver->isCycling());  // "autoTimeSwitch" absent
}

TEST(GraphicsSettingsReceiver, ValuesOutsideTheListsLeaveTheEngineAsItWas) {
    ReceiverScene s({1});
    s.h.store().SetInt("clipping", 4);
    s.h.store().SetInt("msaaMode", 3);
    s.h.store().SetInt("shadowsMode", 7);
    s.h.store().SetInt("fpsLimit", 9);
    s.Build();
    // These values go in after Build, when the camera and sun exist, and before the loading
    // frames, so that a step writing a fallback for an unknown number would overwrite them.
    s.activeCamera->farClipPlane = 777;
    QualitySettings::SetAntiAliasing(2);
    Application::SetTargetFrameRate(50);
    s.sun->shadows = LightShadows::Soft;
    s.StartAndLoad();
    EXPECT_EQ(s.activeCamera->farClipPlane, 777);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(Application::targetFrameRate(), 50);
    EXPECT_EQ(s.sun->shadows, LightShadows::Soft);
}

TEST(GraphicsSettingsReceiver, ShadowModesMapToHardShadowsAtTheirStep) {
    const struct {
        int mode;
        LightShadows shadows;
        LightShadowResolution resolution;
    } cases[] = {{0, LightShadows::None, LightShadowResolution::FromQualitySettings},
                 {1, LightShadows::Hard, LightShadowResolution::Medium},
                 {3, LightShadows::Hard, LightShadowResolution::VeryHigh}};
    for (const auto& c : cases) {
        ReceiverScene s({1});
        s.h.store().SetInt("shadowsMode", c.mode);
        s.Build();
        // Soft is the result of no mode, so mode 0 must actively write None instead of leaving the
        // light as it found it.
        s.sun->shadows = LightShadows::Soft;
        s.StartAndLoad();
        EXPECT_EQ(s.sun->shadows, c.shadows) << c.mode;
        EXPECT_EQ(s.sun->shadowResolution(), c.resolution) << c.mode;
    }
}

TEST(GraphicsSettingsReceiver, SettingsWindowSceneNeverCycles) {
    ReceiverScene s({0, 1});
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(true);
    s.StartAndLoad();
    // 100 frames of 1/64 s are about 1.56 s, longer than one whole transition, so a running cycle
    // would have moved "time" on.
    s.h.StepFrames(100);
    EXPECT_FALSE(s.receiver->isCycling());
    s.receiver->SwitchLight();
    s.receiver->SetAutoSwitch();
    s.h.StepFrames(100);
    EXPECT_FALSE(s.receiver->isCycling());
    // The 1 comes from SwitchLight. With two presets a finished transition would have wrapped it
    // back to 0.
    EXPECT_EQ(s.h.store().GetInt("time"), 1);
}

TEST(GraphicsSettingsReceiver, CycleBlendsTheLastPresetIntoTheFirstAndStoresIt) {
    ReceiverScene s({0.5f, 0.9f, 0.0f});
    // Replaces the 0.5 given above before anything is loaded, so the sun blends from 0 (preset 2)
    // to 1 (preset 0) and its intensity equals the blend factor.
    s.presets.records[0]->SunIntensity = 1.0f;
    s.h.store().SetInt("time", 2);
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(false, 1.0f);
    s.StartAndLoad();  // the cycle started in the fifth loading frame
    ASSERT_TRUE(s.receiver->isCycling());

    Material* copy = s.receiver->dynamicSkybox();
    ASSERT_NE(copy, nullptr);
    // A weak reference watches the copy without prolonging its life, so its release can be
    // observed once the next transition starts.
    std::weak_ptr<Material> firstCopy = copy->weak_from_this();
    EXPECT_EQ(RenderSettings::skybox(), copy);
    EXPECT_NE(copy, s.presets.records[2]->Skybox);

    // Loading left the elapsed time at 1/64 s, so 31 more frames make 32/64 = 0.5, where
    // smoothstep is 0.5 too.
    s.h.StepFrames(31);  // 32 frames of 1/64 s: half way
    EXPECT_NEAR(s.sun->intensity, 0.5f, 1e-4f);
    EXPECT_NEAR(s.SkyExposure(), 10.0f, 1e-3f);  // 20 blended half way to 0
    EXPECT_NEAR(RenderSettings::ambientLight().r, 10 / 255.0f, 1e-4f);
    EXPECT_TRUE(s.lamps->lightOn);  // still preset 2's lamps until the end
    EXPECT_EQ(s.h.store().GetInt("time"), 2);

    // 32 + 32 = 64 frames, exactly 1 s. The blend is complete here, but the new index is stored
    // one frame later.
    s.h.StepFrames(32);  // elapsed reaches 1 s: the last blended frame
    EXPECT_FLOAT_EQ(s.sun->intensity, 1.0f);
    EXPECT_EQ(s.h.store().GetInt("time"), 2);
    s.h.Step();  // preset 0 reached, and the next transition begins in the same frame
    EXPECT_EQ(s.h.store().GetInt("time"), 0);
    EXPECT_EQ(s.receiver->timeIndex(), 0);
    EXPECT_FALSE(s.lamps->lightOn);
    EXPECT_TRUE(firstCopy.expired());
    EXPECT_EQ(RenderSettings::skybox(), s.receiver->dynamicSkybox());
    // The new transition is one frame old: t = 0.015625 gives a factor of about 0.000725, so the
    // sun has moved from 1.0 to roughly 0.99993 on its way to 0.9.
    const float t = 1.0f / 64, smooth = 3 * t * t - 2 * t * t * t;
    EXPECT_NEAR(s.sun->intensity, 1.0f + (0.9f - 1.0f) * smooth, 1e-6f);
}

TEST(GraphicsSettingsReceiver, BlendFactorFollowsSmoothstepOfGameTime) {
    ReceiverScene s({0, 1}, 0.25f);
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(false, 60.0f);
    s.StartAndLoad();  // elapsed 0.25 s
    // 1 + 59 frames of 0.25 s make 15 s of 60, so t = 0.25 and 3 · 0.0625 - 2 · 0.015625 =
    // 0.15625. A linear blend would give 0.25.
    s.h.StepFrames(59);
    EXPECT_NEAR(s.sun->intensity, 0.15625f, 1e-5f);  // 15 s: smoothstep of 0.25
    s.h.StepFrames(60);
    EXPECT_NEAR(s.sun->intensity, 0.5f, 1e-5f);  // 30 s
    Quaternion halfWay = Quaternion::Slerp(Quaternion::Euler(0, 90, 0), Quaternion::Euler(10, 90, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(s.sun->transform()->rotation(), halfWay), 0, 0.01f);

    // Forty frames would add 10 s if the cycle ran on real time. With the scale at 0 the blend has
    // to hold still, then continue from the same point.
    Time::SetTimeScale(0);
    s.h.StepFrames(40);
    EXPECT_NEAR(s.sun->intensity, 0.5f, 1e-5f);
    Time::SetTimeScale(1);
    s.h.StepFrames(4);
    EXPECT_GT(s.sun->intensity, 0.5f);
}

TEST(GraphicsSettingsReceiver, SwitchLightDuringATransitionJumpsAheadAndRestartsFromThere) {
    ReceiverScene s({0.0f, 0.3f, 0.6f});
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(false, 1.0f);
    s.StartAndLoad();
    s.h.StepFrames(20);  // part way from preset 0 to preset 1
    std::weak_ptr<Material> oldCopy = s.receiver->dynamicSkybox()->weak_from_this();

    // Checked without a Step in between: the call itself stores the next index, drops the old copy
    // and runs the first slice of the new transition.
    s.receiver->SwitchLight();
    EXPECT_EQ(s.h.store().GetInt("time"), 1);
    EXPECT_TRUE(oldCopy.expired());
    EXPECT_TRUE(s.receiver->isCycling());
    // The restarted cycle begins at preset 1: its sky, barely blended towards preset 2.
    EXPECT_NEAR(s.SkyExposure(), 10.0f, 0.05f);
    EXPECT_NEAR(s.sun->intensity, 0.3f, 0.01f);
    // That first slice already counted 1/64 s, so 63 more frames reach the full second. The index
    // and the lamps follow in the next one.
    s.h.StepFrames(63);
    EXPECT_NEAR(s.sun->intensity, 0.6f, 1e-5f);
    s.h.Step();
    EXPECT_EQ(s.h.store().GetInt("time"), 2);
    EXPECT_TRUE(s.lamps->lightOn);
}

TEST(GraphicsSettingsReceiver, LoadSettingsDuringACycleIsOverwrittenByTheNextFrame) {
    ReceiverScene s({0.0f, 1.0f});
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(false, 1.0f);
    s.StartAndLoad();
    s.h.StepFrames(31);  // half way
    // Applies the stored preset 0 at once, yet neither stops the cycle nor resets its elapsed
    // time.
    s.receiver->LoadSettings();
    EXPECT_EQ(RenderSettings::skybox(), s.presets.records[0]->Skybox);
    EXPECT_EQ(s.sun->intensity, 0);
    EXPECT_TRUE(s.receiver->isCycling());
    s.h.Step();
    EXPECT_EQ(RenderSettings::skybox(), s.receiver->dynamicSkybox());
    // The cycle carries on at 33/64 s, a factor of about 0.523, so the exposure is near 5.2
    // between 0 and 10.
    EXPECT_NEAR(s.SkyExposure(), 5.0f, 0.5f);
    EXPECT_GT(s.sun->intensity, 0.5f);
}

TEST(GraphicsSettingsReceiver, SwitchLightWithoutCycleShowsThePresetOwnSky) {
    ReceiverScene s({0.0f, 0.3f, 0.6f});
    s.h.store().SetInt("time", 2);
    s.Build();
    s.StartAndLoad();
    // From the last of three presets the index wraps, 2 to 0.
    s.receiver->SwitchLight();
    EXPECT_EQ(s.h.store().GetInt("time"), 0);
    EXPECT_EQ(RenderSettings::skybox(), s.presets.records[0]->Skybox);
    EXPECT_FALSE(s.receiver->isCycling());
}

TEST(GraphicsSettingsReceiver, DestroyLetsTheSkyCopyGo) {
    ReceiverScene s({0, 1});
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build();
    s.StartAndLoad();
    std::weak_ptr<Material> copy = s.receiver->dynamicSkybox()->weak_from_this();
    Destroy(s.receiver->gameObject());
    // Destruction takes effect by the end of the frame, so one step is needed before the copy is
    // gone. The render settings must not keep pointing at it either.
    s.h.Step();
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST(GraphicsSettingsReceiver, ZeroOrNegativeTransitionKeepsTheCycleOff) {
    // A transition of no length cannot be divided into a blend factor, so the receiver logs an
    // error and shows the stored preset without cycling.
    for (float duration : {0.0f, -5.0f}) {
        ReceiverScene s({0, 1});
        s.h.store().SetInt("autoTimeSwitch", 1);
        s.Build(false, duration);
        s.StartAndLoad();
        s.h.StepFrames(3);
        EXPECT_FALSE(s.receiver->isCycling()) << duration;
        EXPECT_TRUE(s.h.LogContains(LogLevel::Error, "transitionDurationSeconds must be above 0")) << duration;
        EXPECT_EQ(s.h.store().GetInt("time"), 0) << duration;
        EXPECT_EQ(s.sun->intensity, 0) << duration;  // preset 0 applied as usual
    }
}

TEST(GraphicsSettingsReceiver, EmptyPresetListAppliesTheRest) {
    ReceiverScene s({});
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.h.store().SetInt("clipping", 0);
    s.h.store().SetInt("msaaMode", 1);
    s.Build();
    s.StartAndLoad();
    EXPECT_EQ(s.activeCamera->farClipPlane, 250);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_FALSE(s.receiver->isCycling());
    // With no presets there is no next index to wrap to, so both calls must leave "time" alone,
    // and an empty list is not reported as an error.
    s.receiver->SwitchLight();
    s.receiver->LoadSettings();
    EXPECT_EQ(s.h.store().GetInt("time"), 0);
    EXPECT_EQ(s.h.ErrorCount(), 0u);
}

TEST(GraphicsSettingsReceiver, StoredTimeOutsideTheCatalogueShowsTheFirstPresetAndKeepsTheStore) {
    // 3 is the first index past a list of three, 7 lies well beyond it, and -1 lies before it.
    for (int stored : {3, 7, -1}) {
        ReceiverScene s({0.2f, 0.4f, 0.6f});
        s.h.store().SetInt("time", stored);
        s.h.store().SetInt("autoTimeSwitch", 1);
        s.Build(false, 1.0f);
        s.StartAndLoad();
        EXPECT_EQ(s.receiver->timeIndex(), 0) << stored;
        EXPECT_EQ(s.h.store().GetInt("time"), stored) << stored;
        EXPECT_TRUE(s.h.LogContains(LogLevel::Warning, "outside the 3 lighting presets")) << stored;
        // The bad value stays in the store until a transition finishes. That takes about 64
        // frames, well within the limit of 200, and writes 1, the successor of the fallback preset
        // 0.
        EXPECT_TRUE(s.h.StepUntil([&] { return s.h.store().GetInt("time") != stored; }, 200)) << stored;
        EXPECT_EQ(s.h.store().GetInt("time"), 1) << stored;  // the cycle went on from preset 0
    }
}

TEST(GraphicsSettingsReceiver, WithoutASunTheRestIsApplied) {
    ReceiverScene s({0.2f, 0.4f});
    s.h.store().SetInt("time", 1);
    s.h.store().SetInt("shadowsMode", 1);
    s.h.store().SetInt("autoTimeSwitch", 1);
    s.Build(false, 1.0f, false);
    s.StartAndLoad();
    // Long enough to finish the transition from preset 1 to 0, which needs 64 more frames after
    // loading, but too short to finish another and store 1 again.
    s.h.StepFrames(70);
    EXPECT_EQ(s.receiver->sun(), nullptr);
    EXPECT_EQ(s.h.store().GetInt("time"), 0);  // the cycle ran without a sun
    EXPECT_EQ(s.h.ErrorCount(), 0u);
}

}  // namespace
