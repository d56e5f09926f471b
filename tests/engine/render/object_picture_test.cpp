/*
 * Checks how a picture of an object is framed, which renderers go into it and how the result
 * reaches a texture. The framing test computes a view for several boxes and projects their corners
 * back through the same matrices to see where they land. The fixture tests build a model under an
 * inactive stand, collect its parts and ask for a picture, once with no render callback installed
 * and once with a fake one that records what it was given. No real drawing is needed for any of
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlMath.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Where a world point lands in the picture, in -1..1 on both axes.
Vector3 Project(const PictureView& v, const PictureShot& shot, Vector3 p) {
    // The view matrix stands on the right because it acts on the point first. The aspect ratio
    // comes from the shot, so a 176 by 88 picture uses 2.
    const Matrix4x4 vp = gl::Perspective(v.fieldOfView, static_cast<float>(shot.width) / static_cast<float>(shot.height),
                                         v.nearPlane, v.farPlane) *
                         gl::View(v.eye, v.rotation);
    float c[4];
    for (int r = 0; r < 4; ++r) c[r] = vp.m[r][0] * p.x + vp.m[r][1] * p.y + vp.m[r][2] * p.z + vp.m[r][3];
    // The division by the fourth component turns clip coordinates into the -1..1 range. It holds
    // only for points in front of the eye, where that component is not zero.
    return {c[0] / c[3], c[1] / c[3], c[2] / c[3]};
}

struct FramingCase {
    const char* name;
    Vector3 lo, hi;
    Vector3 look;
    int width, height;
};

// A long car, a tall box, a flat plate, a box far from the origin, and a look straight down.
const FramingCase kFramings[] = {
    {"car", {-1.6f, 0, -10}, {1.6f, 4.2f, 10}, {-0.5f, -0.3f, 0.81f}, 176, 88},
    {"tower", {-1, 0, -1}, {1, 12, 1}, {-0.5f, -0.3f, 0.81f}, 176, 88},
    {"plate", {-5, 0, -5}, {5, 0.1f, 5}, {0.3f, -0.6f, 0.7f}, 100, 100},
    {"far away", {995, -3, 7870}, {1003, 2, 7890}, {-0.5f, -0.3f, 0.81f}, 160, 96},
    {"from above", {-2, 0, -2}, {2, 1, 2}, {0, -1, 0}, 120, 80},
};

TEST(FrameBox, EveryCornerIsInsideThePictureAndTheBoxFillsIt) {
    for (const FramingCase& f : kFramings) {
        PictureShot shot;
        shot.viewDirection = f.look;
        shot.width = f.width;
        shot.height = f.height;
        const PictureView v = FrameBox(f.lo, f.hi, shot);
        float reach = 0;
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks the low or high end of one axis: i = 5 is binary 101, which
            // gives hi.x, lo.y, hi.z.
            const Vector3 corner{i & 1 ? f.hi.x : f.lo.x, i & 2 ? f.hi.y : f.lo.y, i & 4 ? f.hi.z : f.lo.z};
            const Vector3 p = Project(v, shot, corner);
            EXPECT_LE(std::fabs(p.x), 1 - shot.margin + 1e-3f) << f.name << " corner " << i;
            EXPECT_LE(std::fabs(p.y), 1 - shot.margin + 1e-3f) << f.name << " corner " << i;
            EXPECT_GT(p.z, -1) << f.name << " corner " << i << " is before the near plane";
            EXPECT_LT(p.z, 1) << f.name << " corner " << i << " is beyond the far plane";
            // Both axes share one maximum because only the tighter one limits the distance. A tall
            // tower in a wide picture touches the margin at the top and bottom, not at the sides.
            reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
        }
        // As near as the margin allows: some corner touches the margin.
        EXPECT_NEAR(reach, 1 - shot.margin, 0.01f) << f.name;
        const Vector3 centre = Project(v, shot, (f.lo + f.hi) * 0.5f);
        EXPECT_NEAR(centre.x, 0, 1e-3f) << f.name;
        EXPECT_NEAR(centre.y, 0, 1e-3f) << f.name;
    }
}

// Holds a runtime and a model whose parent is switched off, so nothing under the model is active
// in the hierarchy although its own switch is on. Tests add boxes through the helper, which places
// each one relative to its parent.
struct PicturePartsTest : ::testing::Test {
    test::Harness h;
    GameObject* stand = nullptr;
    GameObject* model = nullptr;
    void SetUp() override {
        stand = GameObject::Create("Stand");
        // The stand is switched off before the model is created under it, so the model is not
        // active in the hierarchy at any time.
        stand->SetActive(false);
        model = GameObject::Create("Model", stand->transform());
    }
    Renderer* Box(const std::string& name, Transform* parent, Vector3 at, Vector3 size) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<Renderer>();
        r->boxSize = size;
        return r;
    }
};

TEST_F(PicturePartsTest, TakesWhatWouldDrawUnderAnInactiveStandAndNothingHidden) {
    Box("Body", model->transform(), {0, 2, 0}, {3, 4, 20});
    // The two parts that must be left out sit at y = 50 and y = -50. If either were taken, the
    // bounds below would stretch far beyond 0..4.
    Box("Hidden", model->transform(), {0, 50, 0}, {1, 1, 1})->gameObject()->SetActive(false);
    Box("Off", model->transform(), {0, -50, 0}, {1, 1, 1})->SetEnabled(false);
    // The wheel covers y 0 to 1 and z 7.5 to 8.5, inside the body's 0 to 4 and -10 to 10, so the
    // expected bounds are the body's alone.
    Renderer* wheel = Box("Wheel", model->transform(), {0, 0.5f, 8}, {0.2f, 1, 1});
    const auto parts = PictureParts(*model);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].renderer, wheel);
    Vector3 lo, hi;
    ASSERT_TRUE(PartsBounds(parts, lo, hi));
    EXPECT_NEAR(lo.y, 0, 1e-4f);
    EXPECT_NEAR(hi.y, 4, 1e-4f);
    EXPECT_NEAR(lo.z, -10, 1e-4f);
    EXPECT_NEAR(hi.z, 10, 1e-4f);
    // Collecting the parts must not switch the model on as a side effect.
    EXPECT_FALSE(model->activeInHierarchy());
}

TEST_F(PicturePartsTest, HeadlessRuntimeDrawsNoPictureAndSaysWhy) {
    Box("Body", model->transform(), {0, 2, 0}, {3, 4, 20});
    Texture picture("picture");
    std::string why;
    // No render callback is installed in this test. The call must then return false, give a reason
    // and leave the texture without pixels.
    EXPECT_FALSE(RenderPicture(h.rt(), *model, nullptr, PictureShot{}, picture, &why));
    EXPECT_NE(why.find("OpenGL"), std::string::npos) << why;
    EXPECT_TRUE(picture.pixels().empty());
}

TEST_F(PicturePartsTest, FramesOnTheNamedPartAndHandsTheSourceEveryPart) {
    Renderer* lead = Box("Lead", model->transform(), {0, 2, 0}, {3, 4, 20});
    Box("Trailer", model->transform(), {0, 2, 21}, {3, 4, 20});
    size_t handed = 0;
    PictureView seen;
    // Stands in for the real drawing: it keeps the part count and the view for the checks below
    // and fills four bytes per pixel, the size the texture is later compared with. It captures
    // locals by reference, so it may be called only while this test runs.
    h.rt().Get<PictureSource>().render = [&](const std::vector<PicturePart>& parts, const PictureView& view,
                                              const PictureShot& shot, std::vector<uint8_t>& rgba, std::string*) {
        handed = parts.size();
        seen = view;
        rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 200);
        return true;
    };
    Texture picture("picture");
    PictureShot shot;
    // The named object decides only where the camera looks; the trailer is still among the parts
    // handed over.
    ASSERT_TRUE(RenderPicture(h.rt(), *model, lead->gameObject(), shot, picture, nullptr));
    EXPECT_EQ(handed, 2u);
    EXPECT_EQ(picture.width(), shot.width);
    EXPECT_EQ(picture.pixels().size(), static_cast<size_t>(shot.width) * shot.height * 4);
    // The lead car's centre is the middle of the picture; the trailer is off to one side.
    EXPECT_NEAR(Project(seen, shot, {0, 2, 0}).x, 0, 1e-3f);
    // The trailer's centre is 21 units further along z. Had the view been framed on both cars, the
    // lead would not be in the middle.
    EXPECT_GT(std::fabs(Project(seen, shot, {0, 2, 21}).x), 0.2f);
}

}  // namespace
