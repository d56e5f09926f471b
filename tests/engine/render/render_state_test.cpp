/*
 * Exercises the state that rendering reads each frame: property blocks, the choice of main camera,
 * light and quality settings, and video time. Objects are created in the fixture's runtime,
 * changed through their setters and read back, with the harness stepping frames where time or
 * delayed destruction is involved. Several checks depend on the state left by the lines before
 * them, so statements cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/VideoPlayer.h"
#include "engine/platform/Application.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct RenderStateTest : ::testing::Test {
    test::Harness h;
};

// Matrices built here differ only in their x offset, which is enough to tell array elements apart
// in the checks.
Matrix4x4 Translation(float x) { return Matrix4x4::TRS(Vector3(x, 0, 0), Quaternion::identity(), Vector3(1, 1, 1)); }

TEST_F(RenderStateTest, PropertyBlockHoldsEveryKindAndFixesArrayLengths) {
    const int on = Shader::PropertyToID("_LightOn");
    const int colour = Shader::PropertyToID("_LightColor");
    const int count = Shader::PropertyToID("_BoxCount");
    const int boxes = Shader::PropertyToID("_Boxes");
    const int matrices = Shader::PropertyToID("_BoxMatrices");

    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat(on, 1.0f);
    block.SetColor(colour, Color(1, 0.9f, 0.7f));
    block.SetInt(count, 3);
    // This first call sets the length of `_Boxes` to 8, and the matrix array below is set to 2 in
    // the same way.
    block.SetVectorArray(boxes, std::vector<Vector4>(8, Vector4()));
    block.SetMatrixArray(matrices, {Translation(1), Translation(2)});
    EXPECT_EQ(block.GetFloat(on), 1.0f);
    EXPECT_EQ(block.GetColor(colour), Color(1, 0.9f, 0.7f));
    EXPECT_EQ(block.GetInt(count), 3);
    // The id was stored as an int, so asking for a float under it finds nothing and gives 0, not
    // 3.
    EXPECT_EQ(block.GetFloat(count), 0.0f);  // kinds do not alias
    EXPECT_EQ(block.GetMatrixArray(matrices)[1], Translation(2));

    // The first array fixed the length: a shorter one fills the front, a longer one is cut.
    block.SetVectorArray(boxes, {Vector4(1, 1, 1, 1), Vector4(2, 2, 2, 2)});
    auto v = block.GetVectorArray(boxes);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[1], Vector4(2, 2, 2, 2));
    // Only slots 0 and 1 were written. Slots 2 to 7 keep what they held before, and the array does
    // not shrink.
    EXPECT_EQ(v[2], Vector4());
    // Three matrices meet a length of 2: the first two are stored and Translation(7) is dropped.
    block.SetMatrixArray(matrices, {Translation(5), Translation(6), Translation(7)});
    auto m = block.GetMatrixArray(matrices);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], Translation(5));
    // Only Clear frees the length.
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    block.SetVectorArray(boxes, {Vector4(3, 3, 3, 3)});
    EXPECT_EQ(block.GetVectorArray(boxes).size(), 1u);
}

TEST_F(RenderStateTest, RendererKeepsItsOwnCopyOfTheBlock) {
    const int on = Shader::PropertyToID("_LightOn");
    const int stale = Shader::PropertyToID("_Stale");
    auto* r = GameObject::Create("car")->AddComponent<Renderer>();
    EXPECT_FALSE(r->HasPropertyBlock());

    MaterialPropertyBlock block;
    block.SetFloat(on, 1.0f);
    r->SetPropertyBlock(block);
    block.SetFloat(on, 0.0f);  // one block reused for many renderers must not reach back
    MaterialPropertyBlock out;
    // Puts a value in the target beforehand, so that the check below can tell replacing from
    // merging.
    out.SetInt(stale, 7);
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetFloat(on), 1.0f);
    EXPECT_FALSE(out.HasInt(stale));  // replaced, not merged
    EXPECT_TRUE(r->HasPropertyBlock());

    r->SetEnabled(false);
    EXPECT_FALSE(r->enabled());
}

TEST_F(RenderStateTest, MainCameraIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto makeCam = [](const char* name, bool tagged) {
        auto* go = GameObject::Create(name);
        if (tagged) go->SetTag(Camera::kMainCameraTag);
        return go->AddComponent<Camera>();
    };
    // Creation order matters: allCameras() lists the cameras in this order, and main() picks the
    // first of them that qualifies. `side` has no tag, so it never becomes the main camera
    // although it stays enabled.
    Camera* side = makeCam("side", false);
    Camera* outside = makeCam("outside", true);
    Camera* cab = makeCam("cab", true);
    EXPECT_EQ(Camera::main(), outside);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side, outside, cab}));

    outside->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cab);
    // A camera can drop out in two ways, by its own enabled flag or by its object being inactive.
    // `outside` is out by the first and `cab` by the second, which leaves only `side` in the list.
    cab->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side}));

    // Enabled again before Destroy, so main() has a camera to return until the frame ends. `cab`
    // is still inactive, so nothing takes over after the step.
    outside->SetEnabled(true);
    Destroy(outside->gameObject());
    EXPECT_EQ(Camera::main(), outside);  // destroy lands at the end of the frame
    h.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);

    // The interface converts through the camera's own field of view.
    side->fieldOfView = 90;
    // A point straight ahead lands in the middle of the screen at any field of view. x is in
    // pixels, and z is the distance in front of the camera.
    Vector3 p = side->WorldToScreenPoint(Vector3(0, 0, 10));
    EXPECT_NEAR(p.x, Screen::width() / 2.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-5f);
}

TEST_F(RenderStateTest, SettingsRefuseValuesOutsideTheirSteps) {
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Hard;
    EXPECT_EQ(sun->shadowResolution(), LightShadowResolution::FromQualitySettings);
    sun->SetShadowResolutionStep(3);
    EXPECT_EQ(sun->shadowResolution(), LightShadowResolution::VeryHigh);
    sun->SetShadowResolutionStep(4);
    // A value clamped from -1 would have ended at the lowest step. VeryHigh surviving shows that
    // the call is ignored.
    sun->SetShadowResolutionStep(-1);
    EXPECT_EQ(sun->shadowResolution(), LightShadowResolution::VeryHigh);

    // 8 comes last on purpose: it is the value that must still be there after the refused 3 below.
    for (int samples : {0, 2, 4, 8}) {
        QualitySettings::SetAntiAliasing(samples);
        EXPECT_EQ(QualitySettings::antiAliasing(), samples);
    }
    QualitySettings::SetAntiAliasing(3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "3 samples"));
    // Unlike the sample count, a negative distance is not refused but raised to 0.
    QualitySettings::SetShadowDistance(-5);
    EXPECT_EQ(QualitySettings::shadowDistance(), 0.0f);
    QualitySettings::SetVSyncCount(1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
}

TEST_F(RenderStateTest, VideoTimeFollowsGameTimeWhilePlaying) {
    auto* go = GameObject::Create("tablet");
    auto* out = go->AddComponent<AudioSource>();
    auto* video = go->AddComponent<VideoPlayer>();
    video->audioOutputMode = VideoAudioOutputMode::AudioSource;
    video->EnableAudioTrack(0, true);
    video->SetTargetAudioSource(0, out);
    EXPECT_EQ(video->GetTargetAudioSource(0), out);
    // Routing is kept per track index, and a track that was never routed gives null.
    EXPECT_EQ(video->GetTargetAudioSource(1), nullptr);

    video->Play();  // no clip yet
    EXPECT_FALSE(video->isPlaying());
    video->SetClip("channel1");
    // Play has to be called again, since the earlier call without a clip had no effect.
    video->Play();
    h.StepFrames(10);
    EXPECT_NEAR(video->time(), 10 * h.frameDt(), 1e-6);
    Time::SetTimeScale(0.5f);
    h.StepFrames(10);
    // Ten frames at full speed give 10 frame lengths, and ten at half speed add 5, so 15 in total.
    EXPECT_NEAR(video->time(), 15 * h.frameDt(), 1e-6);

    video->Pause();
    h.StepFrames(5);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_NEAR(video->time(), 15 * h.frameDt(), 1e-6);
    video->Play();
    EXPECT_TRUE(video->isPlaying());
    // Pause keeps the position, as the 15 frame lengths above show, while Stop goes back to 0.
    video->Stop();
    EXPECT_EQ(video->time(), 0.0);

    // A new clip starts stopped from its beginning; the routing outlives the change.
    video->SetClip("doc1");
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(video->GetTargetAudioSource(0), out);
}

}  // namespace
