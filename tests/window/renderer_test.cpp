// Drawing tests: they need an OpenGL context (a hidden window; Xvfb with Mesa in CI) and fail
// with the reason when there is none.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMesh.h"
#include "support/LibraryKeeper.h"
#include "support/Harness.h"

namespace {

[[maybe_unused]] const bool kLibrariesKept = test::KeepSharedLibrariesLoaded();

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The window, the screen and the rendered frame all take this size, and the pixel coordinates
// written in the tests are worked out for it.
constexpr int kW = 160, kH = 90;

struct Pixel {
    int r, g, b;
};

// Gives each test a hidden window, a frame renderer and a black sky with no ambient light, so
// colour in the picture comes from what the test adds. Draw fills the pixel buffer that At and
// CountOff read, so it must run before them.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WindowOptions o;
        o.hidden = true;
        o.width = kW;
        o.height = kH;
        std::string why;
        // The window comes first because the frame renderer needs its OpenGL context. A failed
        // ASSERT here makes GoogleTest skip the test body, while TearDown still runs and finds
        // empty pointers.
        window = engine::DesktopWindow::Open(o, &why);
        ASSERT_TRUE(window) << "no OpenGL context for the drawing tests: " << why;
        frame = engine::gl::FrameRenderer::Create(&why);
        ASSERT_TRUE(frame) << why;
        // Makes the camera's WorldToScreenPoint speak in the same pixels that the frame is read
        // in.
        engine::Screen::SetResolution(kW, kH);
        engine::RenderSettings::SetAmbientLight(Color::black());
        sky = engine::Material::Create("black sky");
        for (const char* p : {"_SkyTint", "_HorizonColor", "_GroundColor"}) sky->SetColor(p, Color::black());
        engine::RenderSettings::SetSkybox(sky.get());
    }
    void TearDown() override {
        // The renderer goes while the window's context still exists, as its OpenGL objects belong
        // to that context.
        frame.reset();
        window.reset();
    }

    engine::Camera* MakeCamera() {
        auto* go = GameObject::Create("Camera");
        go->SetTag(engine::Camera::kMainCameraTag);
        return go->AddComponent<engine::Camera>();
    }
    engine::Renderer* MakeBox(Vector3 at, Color color) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<engine::Renderer>();
        auto m = engine::Material::Create("box");
        m->SetMainColor(color);
        // The renderer is handed a plain pointer, so the fixture holds the material for as long as
        // the test draws.
        materials.push_back(m);
        r->SetSharedMaterial(m.get());
        return r;
    }
    void Draw() {
        // The step runs the frame's events before the picture is taken, so changes made by the
        // test are taken up first.
        h.Step();
        frame->Render(h.rt(), kW, kH);
        int w = 0, hh = 0;
        frame->ReadPixels(pixels, w, hh);
    }
    Pixel At(int x, int yFromTop) const {
        // Four bytes per pixel, rows counted from the top: x = 80, y = 45 starts at byte (45 * 160
        // + 80) * 4 = 29120. The fourth byte is ignored. x must lie in 0..159 and y in 0..89.
        const uint8_t* p = &pixels[static_cast<size_t>((yFromTop * kW + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    // Pixels in a rectangle (top-left origin) that differ from colour c by more than a little.
    int CountOff(int x0, int y0, int x1, int y1, Pixel c) const {
        int n = 0;
        // The right and bottom bounds are exclusive.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Pixel p = At(x, y);
                // The three channel differences are added up: against (0, 0, 255), a pixel of (10,
                // 10, 240) differs by 35 and is not counted, while white differs by 510 and is.
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 40) ++n;
            }
        return n;
    }

    test::Harness h;
    std::unique_ptr<engine::DesktopWindow> window;
    std::unique_ptr<engine::gl::FrameRenderer> frame;
    std::shared_ptr<engine::Material> sky;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<uint8_t> pixels;
};

struct BoxCase {
    const char* name;
    float z;          // the box's distance along the camera's forward axis
    int samples;      // anti-aliasing
    bool seen;
};
// GoogleTest finds this overload by argument type and shows the case's name in its messages.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxPlacement : public RendererTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxPlacement, ColoursTheCentreOnlyWhenInFront) {
    const BoxCase c = GetParam();
    engine::QualitySettings::SetAntiAliasing(c.samples);
    MakeCamera();
    MakeBox({0, 0, c.z}, {1, 0, 0, 1});
    // Replaces the black ambient light of SetUp, so the box shows its own red without a lamp.
    engine::RenderSettings::SetAmbientLight(Color::white());
    Draw();
    Pixel p = At(kW / 2, kH / 2);
    if (c.seen) {
        EXPECT_GT(p.r, 200);
        EXPECT_LT(p.g, 40);
    } else {
        // Where no box is drawn the black sky shows, so red stays low; the case beyond the far
        // plane ends here too.
        EXPECT_LT(p.r, 40) << "a box behind the camera must not be drawn";
    }
}

// The 2000 case relies on the camera's default far plane being nearer than that. The last argument
// turns each case's name into part of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Render, BoxPlacement,
                         ::testing::Values(BoxCase{"Ahead", 5, 0, true}, BoxCase{"AheadWithMsaa", 5, 4, true},
                                           BoxCase{"Behind", -5, 0, false},
                                           BoxCase{"BeyondFarClip", 2000, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window gets the anti-aliased frame (resolved straight into it), and a screenshot read
// afterwards still gets the same picture.
TEST_F(RendererTest, TheWindowAndTheScreenshotShowTheAntiAliasedFrame) {
    engine::QualitySettings::SetAntiAliasing(2);
    MakeCamera();
    MakeBox({0, 0, 5}, {1, 0, 0, 1});
    engine::RenderSettings::SetAmbientLight(Color::white());
    h.Step();
    frame->Render(h.rt(), kW, kH);
    frame->Present(kW, kH);
    std::vector<uint8_t> window(static_cast<size_t>(kW) * kH * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    const uint8_t* centre = &window[static_cast<size_t>((kH / 2 * kW + kW / 2) * 4)];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    int w = 0, hh = 0;
    frame->ReadPixels(pixels, w, hh);
    EXPECT_GT(At(kW / 2, kH / 2).r, 200);
    EXPECT_LT(At(kW / 2, kH / 2).g, 40);
    engine::QualitySettings::SetAntiAliasing(0);
}

TEST_F(RendererTest, ARendererBeyondItsDrawDistanceIsLeftOut) {
    MakeCamera();
    engine::Renderer* box = MakeBox({0, 0, 20}, {1, 0, 0, 1});
    engine::RenderSettings::SetAmbientLight(Color::white());
    box->drawDistance = 25;  // measured to the box's near side
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2).r, 200);
    box->drawDistance = 10;
    Draw();
    EXPECT_LT(At(kW / 2, kH / 2).r, 40);
}

TEST_F(RendererTest, SwitchingALampOffDarkensTheFaceItLit) {
    MakeCamera();
    MakeBox({0, 0, 5}, Color::white());
    auto* lampGo = GameObject::Create("Lamp");
    // The lamp stands between the camera and the box, so it lights the face the camera sees. It is
    // 2 from the box's centre, within its range of 5, and with no ambient light it is the only
    // source.
    lampGo->transform()->SetPosition({0, 0, 3});
    auto* lamp = lampGo->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    lamp->range = 5;
    lamp->intensity = 2;
    Draw();
    const int lit = At(kW / 2, kH / 2).r;
    lamp->SetEnabled(false);
    Draw();
    const int dark = At(kW / 2, kH / 2).r;
    EXPECT_GT(lit, 100);
    // A lit value of 200 asks for less than 50 once the lamp is off.
    EXPECT_LT(dark, lit / 4);
}

struct ShadowCase {
    const char* name;
    engine::LightShadows shadows;
    float shadowDistance;
    bool shadowed;
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class SunShadow : public RendererTest, public ::testing::WithParamInterface<ShadowCase> {};

// A 2 m cube on white ground under a sun 30 degrees high, shining towards +z: its shadow falls
// on the ground from z = 1 to z = 4.4 behind it; a camera above and in front sees it from
// z = 2.4 on, over the cube's top.
TEST_P(SunShadow, DarkensTheGroundBehindABoxOnlyWhenShadowsAreOn) {
    const ShadowCase c = GetParam();
    engine::QualitySettings::SetShadowDistance(c.shadowDistance);
    engine::Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 12, -6});
    cam->transform()->LookAt({0, 0, 2});
    // The ground is 1 thick and centred at y = -0.5, so its top is at y = 0; the cube, centred at
    // y = 1, stands on it.
    MakeBox({0, -0.5f, 0}, Color::white())->boxSize = {40, 1, 40};
    MakeBox({0, 1, 0}, Color::white())->boxSize = {2, 2, 2};
    auto* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({30, 0, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->shadows = c.shadows;
    engine::RenderSettings::SetSun(sun);
    Draw();
    auto brightness = [&](Vector3 world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        // Screen points count y from the bottom and At counts from the top, so a screen y of 30
        // becomes row 59.
        return At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)).r;
    };
    // The camera's line over the cube's far top edge (y = 2, z = 1) drops 10 over 7 and meets the
    // ground 1.4 further on, at z = 2.4. So z = 3.5 is both visible and in the shadow. The open
    // point has the same z but lies at x = 5, clear of the cube's x of -1..1.
    const int behind = brightness({0, 0, 3.5f}), open = brightness({5, 0, 3.5f});
    // Without this a wholly dark picture would pass the case that expects no shadow.
    EXPECT_GT(open, 90);
    if (c.shadowed) {
        EXPECT_LT(behind, open / 3);
    } else {
        EXPECT_NEAR(behind, open, 12);
    }
}

// The measured ground point is about 15.3 from the camera (12 down and 9.5 along z). That is
// inside a shadow distance of 150 but beyond 5, so the last case expects no shadow although its
// sun casts hard ones.
INSTANTIATE_TEST_SUITE_P(Render, SunShadow,
                         ::testing::Values(ShadowCase{"Off", engine::LightShadows::None, 150, false},
                                           ShadowCase{"Hard", engine::LightShadows::Hard, 150, true},
                                           ShadowCase{"Soft", engine::LightShadows::Soft, 150, true},
                                           ShadowCase{"BeyondShadowDistance", engine::LightShadows::Hard, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CullCase {
    const char* name;
    std::shared_ptr<const engine::Mesh> mesh;
    Vector3 at;
    Vector3 lookAt;
    bool seenFacingAway;  // the face in view turns its back to the camera: lit by the ambient alone
};
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class FaceCulling : public RendererTest, public ::testing::WithParamInterface<CullCase> {};

// Lit by a sun behind the camera, so of a closed box seen from outside the face turned towards
// the camera shows bright and the far one, turned away, would stay black. Faces that turn their
// back to the camera and are still to be seen (inside a box, an open plane from behind) get a
// dim ambient light, and must not be left out.
TEST_P(FaceCulling, DrawsTheFaceNearestTheCamera) {
    const CullCase c = GetParam();
    if (c.seenFacingAway) engine::RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
    engine::Camera* cam = MakeCamera();
    cam->transform()->LookAt(c.lookAt);
    engine::Renderer* r = MakeBox(c.at, Color::white());
    r->mesh = c.mesh;
    auto* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetRotation(cam->transform()->rotation());
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    engine::RenderSettings::SetSun(sun);
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2).r, c.seenFacingAway ? 80 : 160);
}

INSTANTIATE_TEST_SUITE_P(
    Render, FaceCulling,
    ::testing::Values(CullCase{"ClosedBoxAhead", engine::Mesh::Box({2, 2, 2}), {0, 0, 5}, {0, 0, 1}, false},
                      CullCase{"CameraInsideAClosedBox", engine::Mesh::Box({10, 10, 10}), {0, 0, 0}, {0, 0, 1}, true},
                      CullCase{"OpenPlaneFromBelow", engine::Mesh::Plane(4, 4), {0, 3, 0}, {0, 1, 0.001f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, OverlayButtonLabelDrawsTextInItsRectangle) {
    MakeCamera();
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    auto* button = engine::RectTransform::Create("Button", canvasGo->transform());
    button->SetSizeDelta({120, 40});
    button->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
    auto* caption = engine::RectTransform::Create("Caption", button->transform());
    caption->SetSizeDelta({120, 40});
    auto* label = caption->gameObject()->AddComponent<engine::TextLabel>();
    label->fontSize = 20;
    label->color = Color::white();
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The button fills the middle 120x40 of the 160x90 screen: x 20..140, y 25..65.
    Draw();
    const Pixel blue{0, 0, 255};
    // The counted area is the button's rectangle drawn in by 2 pixels on each side, so blended
    // edges do not count.
    EXPECT_EQ(CountOff(22, 27, 138, 63, blue), 0) << "an empty label draws nothing";
    EXPECT_LT(At(5, 5).b, 40) << "outside the button the sky shows";
    label->SetText("Start");
    Draw();
    EXPECT_GT(CountOff(22, 27, 138, 63, blue), 30);
    // Rows 0 to 19 lie above the button's top at 25, so they must still be plain black sky.
    EXPECT_EQ(CountOff(0, 0, kW, 20, {0, 0, 0}), 0) << "text stays inside its rectangle";

    label->SetText("Выбор поезда");
    Draw();
    EXPECT_GT(CountOff(22, 27, 138, 63, blue), 30) << "Cyrillic glyphs come from the font";
}

// A screen canvas hung under something that moves (a carriage's own panel) is drawn where the
// screen puts it, even when its holder moved after the frame's events placed it.
TEST_F(RendererTest, OverlayUnderAMovedObjectDrawsAtItsScreenPlace) {
    MakeCamera();
    auto* holder = GameObject::Create("Carriage");
    auto* canvasGo = GameObject::Create("Canvas", holder->transform());
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    auto* panel = engine::RectTransform::Create("Panel", canvasGo->transform());
    panel->SetSizeDelta({40, 40});
    panel->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
    Draw();
    const Pixel blue{0, 0, 255};
    // The middle 40x40 is x 60..100 and y 25..65, again drawn in by 2. An ASSERT, because the
    // comparison after the move means nothing if the panel was not there before it.
    ASSERT_EQ(CountOff(62, 27, 98, 63, blue), 0) << "the panel fills the middle 40x40";
    holder->transform()->Translate({50, 0, 0});
    holder->transform()->Rotate({0, 0, 10});
    // Rendered directly and not through Draw, whose step would run the frame's events again after
    // the move. The picture must be right with the holder moved since those events.
    frame->Render(h.rt(), kW, kH);
    int w = 0, hh = 0;
    frame->ReadPixels(pixels, w, hh);
    EXPECT_EQ(CountOff(62, 27, 98, 63, blue), 0);
    // Carried along by the shift of 50 alone, the panel would cover x 110..150, and this point
    // would be blue.
    EXPECT_LT(At(125, 45).b, 40) << "nothing drawn where the holder carried it";
}

// A list that has outgrown its viewport shows only the part inside it; nested masks intersect.
TEST_F(RendererTest, AMaskClipsWhatLiesUnderItToItsRectangle) {
    MakeCamera();
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    // The viewport is the middle 80x40 of the 160x90 screen: x 40..120, y 25..65.
    auto* viewport = engine::RectTransform::Create("Viewport", canvasGo->transform());
    viewport->SetSizeDelta({80, 40});
    viewport->gameObject()->AddComponent<engine::RectMask>();
    auto* content = engine::RectTransform::Create("Content", viewport->transform());
    content->SetSizeDelta({160, 90});
    content->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
    Draw();
    const Pixel blue{0, 0, 255};
    EXPECT_EQ(CountOff(41, 26, 119, 64, blue), 0) << "inside the viewport the content shows";
    EXPECT_LT(At(20, 45).b, 40) << "left of it the sky shows";
    EXPECT_LT(At(80, 10).b, 40) << "above it the sky shows";

    auto* inner = engine::RectTransform::Create("Inner", content->transform());
    inner->SetSizeDelta({160, 20});
    inner->gameObject()->AddComponent<engine::RectMask>();
    auto* stripe = engine::RectTransform::Create("Stripe", inner->transform());
    stripe->SetSizeDelta({160, 90});
    stripe->gameObject()->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(CountOff(41, 36, 119, 54, {255, 0, 0}), 0) << "the inner mask's band, within the viewport";
    EXPECT_LT(At(20, 45).r, 40) << "the inner band does not pass the outer mask";
    EXPECT_EQ(CountOff(41, 26, 119, 33, blue), 0) << "outside the band the content shows";
}

}  // namespace

// World text reads from its front: seen by a camera looking the way the text faces, the first
// glyph is on the left. A thin glyph then heavy ones put the ink on the right half; mirrored,
// it would sit on the left.
struct TextCase {
    const char* name;
    float cameraYaw, textYaw;
    bool readable;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WorldText : public RendererTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(WorldText, FirstGlyphIsOnTheLeftSeenFromTheFront) {
    const TextCase c = GetParam();
    engine::Camera* cam = MakeCamera();
    cam->transform()->SetRotation(engine::Quaternion::Euler(0, c.cameraYaw, 0));
    auto* go = GameObject::Create("Label");
    go->transform()->SetPosition(cam->transform()->forward() * 4.0f);
    go->transform()->SetRotation(engine::Quaternion::Euler(0, c.textYaw, 0));
    auto* text = go->AddComponent<engine::TextMesh>();
    text->characterSize = 1.0f;
    text->text = "i     MWMW";
    Draw();
    const int left = CountOff(0, 0, kW / 2, kH, {0, 0, 0}), right = CountOff(kW / 2, 0, kW, kH, {0, 0, 0});
    ASSERT_GT(left + right, 20) << "the label is drawn";
    if (c.readable) {
        EXPECT_LT(left * 3, right * 2) << "ink " << left << " left, " << right << " right";
    } else {
        EXPECT_LT(right * 3, left * 2) << "ink " << left << " left, " << right << " right";
    }
}

INSTANTIATE_TEST_SUITE_P(Render, WorldText,
                         ::testing::Values(TextCase{"FacingAway", 0, 0, true},
                                           TextCase{"TurnedWithTheCamera", 180, 180, true},
                                           TextCase{"SeenFromBehind", 180, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fog fades only the distance: a near box keeps its colour, one by the far plane takes the sky's.
TEST_F(RendererTest, FogLeavesTheNearSceneAndFadesTheFarIntoTheHorizon) {
    sky->SetColor("_HorizonColor", Color(0, 0, 1));
    engine::RenderSettings::SetAmbientLight(Color::white());
    engine::Camera* cam = MakeCamera();
    cam->farClipPlane = 1000;
    auto* box = MakeBox({0, 0, 20}, Color(1, 0, 0));
    box->boxSize = {8, 8, 1};
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2).r, 230);
    EXPECT_LT(At(kW / 2, kH / 2).b, 20);
    box->transform()->SetPosition({0, 0, 980});
    box->boxSize = {400, 400, 1};
    Draw();
    EXPECT_LT(At(kW / 2, kH / 2).r, 40) << "the far box has faded";
    EXPECT_GT(At(kW / 2, kH / 2).b, 200);
}
