/*
 * Checks how a material's colour, float and texture values travel between a source, its copies,
 * the renderers that show it and the global render settings. Each test writes through one handle
 * and then reads the others, so a value that leaks between copies, or fails to reach a sharer,
 * shows up. Most tests run inside a fixture that owns a runtime, while the property ids are taken
 * once and shared by all of them. Order matters within a test, because reading a renderer's own
 * material changes what it holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"

using namespace engine;

namespace {

const int kColor = Shader::PropertyToID("_Color");
const int kTint = Shader::PropertyToID("_Tint");
const int kExposure = Shader::PropertyToID("_Exposure");
const int kRotation = Shader::PropertyToID("_Rotation");
const int kMainTex = Shader::PropertyToID("_MainTex");

TEST(ShaderTest, PropertyIdsAreStableAndDistinct) {
    // Ids cached in statics before any runtime exists must match the ones taken later.
    EXPECT_EQ(kColor, Shader::PropertyToID(std::string("_") + "Color"));
    const char* names[] = {"_Color", "_MainTex", "_Tint", "_Exposure", "_Rotation", "_SkyTint", "_LightOn",
                           "_LightColor", "_Boxes", "_BoxMatrices", "_BoxCount", "_Glossiness", ""};
    // A set drops repeats, so its size equals the number of names only when no two names got the
    // same id.
    std::set<int> ids;
    for (const char* n : names) ids.insert(Shader::PropertyToID(n));
    EXPECT_EQ(ids.size(), std::size(names));
}

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// harness and leaves no render state to the next.
struct MaterialTest : ::testing::Test {
    test::Harness h;
};

TEST_F(MaterialTest, CopiesAreIndependentOfTheirSource) {
    Texture& summer = Texture::Register("grass_summer");
    Texture& winter = Texture::Register("grass_winter");
    auto source = Material::Create("Terrain");
    source->SetMainTexture(&summer);
    source->SetColor(kTint, Color(0.5f, 0.5f, 0.5f));
    source->SetFloat(kExposure, 1.0f);

    // The two ways to copy differ in the name: the constructor keeps it, while Instantiate appends
    // " (Instance)".
    Material copy(*source);
    auto instance = Material::Instantiate(*source);
    EXPECT_EQ(copy.name(), "Terrain");
    EXPECT_EQ(instance->name(), "Terrain (Instance)");
    EXPECT_EQ(instance->mainTexture(), &summer);

    copy.SetMainTexture(&winter);
    instance->SetColor(kTint, Color::black());
    instance->SetFloat(kExposure, 3.0f);
    EXPECT_EQ(source->mainTexture(), &summer);
    EXPECT_EQ(source->GetColor(kTint), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(source->GetFloat(kExposure), 1.0f);
    EXPECT_EQ(instance->mainTexture(), &summer);

    // A copy is a new asset: dropping it leaves the source alive and shared-owned on its own.
    instance.reset();
    // The `source` pointer is the one owner counted here. A larger count would mean that `copy`,
    // which is still alive, or the dropped instance had taken a share in the source.
    EXPECT_EQ(source->weak_from_this().use_count(), 1);
    // Registering a known name hands back the texture materials already point at.
    EXPECT_EQ(&Texture::Register("grass_summer"), &summer);
    EXPECT_EQ(Texture::Find("grass_winter"), &winter);
    EXPECT_EQ(Texture::Find("snow"), nullptr);
}

TEST_F(MaterialTest, RendererInstancesItsMaterialOnFirstAccessOnly) {
    auto shared = Material::Create("Car");
    shared->SetMainColor(Color(1, 0, 0));
    auto* a = GameObject::Create("a")->AddComponent<Renderer>();
    auto* b = GameObject::Create("b")->AddComponent<Renderer>();
    a->SetSharedMaterial(shared.get());
    b->SetSharedMaterial(shared.get());

    // The first call copies the shared material and puts the copy in the renderer's slot, which is
    // why sharedMaterial() returns the same pointer afterwards.
    Material* own = a->material();
    ASSERT_NE(own, shared.get());
    own->SetMainColor(Color(0, 1, 0));
    EXPECT_EQ(a->material(), own);  // no second copy
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), shared.get());
    EXPECT_EQ(shared->color(), Color(1, 0, 0));

    // Writing the shared asset reaches every renderer still on it.
    shared->SetMainColor(Color(0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 0, 1));
    EXPECT_EQ(a->material()->color(), Color(0, 1, 0));

    // Handing the shared asset back drops the instance; the next access copies afresh.
    a->SetSharedMaterial(shared.get());
    // Reading sharedMaterial() makes no copy, so this check has to come before the material() call
    // below, which replaces the slot again.
    EXPECT_EQ(a->sharedMaterial(), shared.get());
    EXPECT_EQ(a->material()->color(), Color(0, 0, 1));

    auto glass = Material::Create("Glass");
    // `b` has only been read through sharedMaterial() so far, so it has no instance yet.
    // materials() then copies for the slots of the list, not just the first.
    b->SetSharedMaterials({shared.get(), glass.get()});
    auto mats = b->materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[1], glass.get());
    EXPECT_EQ(mats[1]->name(), "Glass (Instance)");
}

TEST_F(MaterialTest, SkyboxBlendMixesColoursAndFloatsOnly) {
    Texture& stars = Texture::Register("stars");
    Texture& clouds = Texture::Register("clouds");
    auto day = Material::Create("SkyDay");
    day->SetColor(kTint, Color(1, 1, 1, 1));
    day->SetFloat(kExposure, 1.0f);
    day->SetTexture(kMainTex, &clouds);
    auto night = Material::Create("SkyNight");
    night->SetColor(kTint, Color(0, 0, 0.5f, 1));
    night->SetFloat(kExposure, 0.2f);
    night->SetFloat(kRotation, 90.0f);  // only the night sky turns
    night->SetTexture(kMainTex, &stars);

    auto dynamic = Material::Instantiate(*day);
    struct Case {
        float t;
        Color tint;
        float exposure;
    };
    // At t = 0.25 red is 1 + (0 - 1) * 0.25 = 0.75, blue is 1 + (0.5 - 1) * 0.25 = 0.875 and
    // exposure is 1 + (0.2 - 1) * 0.25 = 0.8.
    const Case cases[] = {
        {0.0f, Color(1, 1, 1, 1), 1.0f},
        {0.25f, Color(0.75f, 0.75f, 0.875f, 1), 0.8f},
        {1.0f, Color(0, 0, 0.5f, 1), 0.2f},
        {1.5f, Color(0, 0, 0.5f, 1), 0.2f},   // clamped
        {-1.0f, Color(1, 1, 1, 1), 1.0f},     // clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Both ends are passed in and the result overwrites `dynamic`, so steps do not build on
        // each other and t may go back from 1.5 to -1.
        dynamic->Lerp(*day, *night, c.t);
        Color tint = dynamic->GetColor(kTint);
        EXPECT_FLOAT_EQ(tint.r, c.tint.r);
        EXPECT_FLOAT_EQ(tint.b, c.tint.b);
        EXPECT_FLOAT_EQ(tint.a, c.tint.a);
        EXPECT_FLOAT_EQ(dynamic->GetFloat(kExposure), c.exposure);
        // Day has no rotation, so there is nothing to blend with: night's 90 is taken whole, even
        // at t = 0.
        EXPECT_FLOAT_EQ(dynamic->GetFloat(kRotation), 90.0f);
        // The texture came from day when the copy was made, and it stays even at t = 1.
        EXPECT_EQ(dynamic->GetTexture(kMainTex), &clouds);
    }
    EXPECT_FLOAT_EQ(day->GetFloat(kExposure), 1.0f);

    // The render sky shows the copy until its owner lets it go, then reads as null, not dangling.
    RenderSettings::SetSkybox(dynamic.get());
    EXPECT_EQ(RenderSettings::skybox(), dynamic.get());
    dynamic.reset();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    // An asset that is not shared-owned is held as given.
    Material plain("Plain");
    RenderSettings::SetSkybox(&plain);
    EXPECT_EQ(RenderSettings::skybox(), &plain);
}

TEST_F(MaterialTest, RenderStateBelongsToItsRuntime) {
    RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f));
    {
        test::Harness other;
        // Declared after `other`, so it is destroyed first and never outlives the runtime it
        // points to.
        Runtime::Scope scope(other.rt());
        EXPECT_FALSE(RenderSettings::ambientLight() == Color(0.1f, 0.2f, 0.3f));
        RenderSettings::SetAmbientLight(Color::black());
    }
    // Makes the first runtime current again. The black written in the inner block must not be
    // visible from here.
    Runtime::Scope scope(h.rt());
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f));
}

}  // namespace
