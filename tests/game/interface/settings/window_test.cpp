/*
 * Builds the settings window in a simulated scene, taps its buttons and checks three results: the
 * caption, the value in the key-value store and the engine state that follows. Stored values are
 * set before Open(), because the window and the settings applier pick them up while the scene
 * starts. Each press then steps a setting on from what is stored, or from a default when the key
 * is absent. Route and lighting catalogues are small ones made by the fixture, so their
 * wrap-around points are known.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/parts/SettingsWindow.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SO/RoutesDB.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "LightingFixture.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;
namespace w = content::settings_window;

namespace {

// Shared set-up for the window tests. The harness is declared before the UI driver because the
// driver is constructed from it. Nothing is built until a test calls Open(), which leaves room to
// fill the store first.
struct SettingsWindowTest : ::testing::Test {
    test::Harness h;
    test::UiDriver ui{h};
    settings_test::Presets presets{{0.2f, 0.4f, 0.6f}};
    SO::RoutesDB routes;
    // Owns the route records; the catalogue holds bare pointers to them, so they have to live as
    // long as the window uses it.
    std::vector<std::unique_ptr<SO::RouteData>> routeRecords;
    Camera* camera = nullptr;
    GraphicsSettingsReceiver* receiver = nullptr;

    void SetUp() override {
        h.store().SetInt("FirstLaunchDone", 1);  // no first-launch preset in the way
        for (const char* name : {"Verkhnegorsk - Ozersk", "Stepnoy - Zarechny"}) {
            auto r = std::make_unique<SO::RouteData>();
            r->RouteName = name;
            // The bare pointer is taken before the move below, which leaves r empty.
            routes.Routes.push_back(r.get());
            routeRecords.push_back(std::move(r));
        }
    }
    // The window's scene: its applier (settings-window flag set), a camera and the window.
    void Open() {
        auto* canvas = test::UiDriver::MakeCanvas();
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        receiver = content::SetUpSceneSettings(nullptr, true, 60, &presets.db);
        content::BuildSettingsWindow(canvas->transform(), receiver, &routes);
        h.StepFrames(6);  // start and the applier's loading frames
    }
    // Reads the label on the button's caption child. Both the button and that child must exist, as
    // neither lookup is checked.
    std::string Caption(const char* button) {
        auto* t = GameObject::Find(button)->transform()->Find(w::Caption);
        return t->gameObject()->GetComponent<TextLabel>()->text();
    }
    // Taps through the UI driver instead of calling the handler, so a button hidden under another
    // element fails here. A failed ASSERT leaves only this helper; the calling test carries on
    // with its next line.
    void Press(const char* button) {
        auto* go = GameObject::Find(button);
        ASSERT_NE(go, nullptr) << button;
        ASSERT_TRUE(ui.Tap(go)) << button << " is covered";
    }
    // Null means either that the shared terrain material is not there or that it has no texture.
    static Texture* TerrainTexture() {
        auto* m = Runtime::Current().assets().materials.Find("scenery_terrain");
        return m ? m->mainTexture() : nullptr;
    }
};

TEST_F(SettingsWindowTest, FreshInstallationCaptions) {
    Open();
    // With nothing stored, the lists start at their first entry, except the FPS limit, which
    // starts at 45, its second.
    const std::pair<const char*, const char*> expected[] = {
        {w::ClippingButton, "Visibility: low"},     {w::ShadowsButton, "Shadows: OFF"},
        {w::FpsLimitButton, "FPS limit: 45"},       {w::MsaaButton, "MSAA: OFF"},
        {w::TimeButton, "Time: Mode0"},             {w::AutoSwitchButton, "Auto switch: OFF"},
        {w::SeasonButton, "Season: summer"},        {w::RouteButton, "Verkhnegorsk - Ozersk"},
        {w::TrafficButton, "Traffic: ON"},          {w::TrafficLightsButton, "Traffic lights: ON"},
        {w::PlatformsButton, "Platforms: random"},  {w::CamSensitivityButton, "Camera sensitivity: 1"},
        {w::AudioButton, "Audio: ON"},
    };
    for (const auto& [button, caption] : expected) EXPECT_EQ(Caption(button), caption) << button;
}

TEST_F(SettingsWindowTest, EachIntegerButtonCyclesItsKeyFromAbsent) {
    struct Step {
        int stored;
        const char* caption;
    };
    // Each row presses its button through one full cycle, back to the starting value. An absent
    // fpsLimit counts as 1, so its first press stores 2. The on/off rows differ in sense: 1 means
    // ON for autoTimeSwitch but OFF for trafficEnabled, trafficLightsEnabled and audioEnabled, so
    // an absent key reads OFF for the first and ON for the other three.
    const struct {
        const char* button;
        const char* key;
        std::vector<Step> presses;
    } cases[] = {
        {w::ClippingButton, "clipping",
         {{1, "Visibility: mid"}, {2, "Visibility: high"}, {3, "Visibility: ultra"}, {0, "Visibility: low"}}},
        {w::ShadowsButton, "shadowsMode",
         {{1, "Shadows: Low quality"},
          {2, "Shadows: Medium quality"},
          {3, "Shadows: High quality"},
          {0, "Shadows: OFF"}}},
        {w::FpsLimitButton, "fpsLimit",
         {{2, "FPS limit: 60"}, {3, "FPS limit: 90"}, {0, "FPS limit: 30"}, {1, "FPS limit: 45"}}},
        {w::MsaaButton, "msaaMode", {{1, "MSAA: 2X"}, {2, "MSAA: 4X"}, {0, "MSAA: OFF"}}},
        {w::TimeButton, "time", {{1, "Time: Mode1"}, {2, "Time: Mode2"}, {0, "Time: Mode0"}}},
        {w::SeasonButton, "season", {{1, "Season: autumn"}, {2, "Season: winter"}, {0, "Season: summer"}}},
        {w::RouteButton, "savedRoute", {{1, "Stepnoy - Zarechny"}, {0, "Verkhnegorsk - Ozersk"}}},
        {w::PlatformsButton, "platformsType",
         {{1, "Platforms: low"}, {2, "Platforms: high"}, {0, "Platforms: random"}}},
        // The flags store inverted where the key says so.
        {w::AutoSwitchButton, "autoTimeSwitch", {{1, "Auto switch: ON"}, {0, "Auto switch: OFF"}}},
        {w::TrafficButton, "trafficEnabled", {{1, "Traffic: OFF"}, {0, "Traffic: ON"}}},
        {w::TrafficLightsButton, "trafficLightsEnabled", {{1, "Traffic lights: OFF"}, {0, "Traffic lights: ON"}}},
        {w::AudioButton, "audioEnabled", {{1, "Audio: OFF"}, {0, "Audio: ON"}}},
    };
    Open();
    for (const auto& c : cases) {
        // Showing a default must not write it. As the rows share one window, this also proves that
        // the presses of earlier rows left this key alone.
        EXPECT_FALSE(h.store().HasKey(c.key)) << c.key;
        for (const auto& step : c.presses) {
            Press(c.button);
            // The fallback of -99 is in no list, so a key that was never written cannot pass for a
            // stored 0.
            EXPECT_EQ(h.store().GetInt(c.key, -99), step.stored) << c.key;
            EXPECT_EQ(Caption(c.button), step.caption) << c.key;
        }
    }
}

TEST_F(SettingsWindowTest, SensitivityCyclesFromAbsentInQuarterSteps) {
    Open();
    const std::pair<float, const char*> expected[] = {
        {1.25f, "Camera sensitivity: 1.25"}, {1.5f, "Camera sensitivity: 1.5"}, {0.25f, "Camera sensitivity: 0.25"},
        {0.5f, "Camera sensitivity: 0.5"},   {0.75f, "Camera sensitivity: 0.75"}, {1.0f, "Camera sensitivity: 1"},
    };
    // An absent key counts as 1, and the step after 1.5 wraps to 0.25. Exact comparison works
    // because quarters have an exact binary form.
    for (const auto& [value, caption] : expected) {
        Press(w::CamSensitivityButton);
        EXPECT_EQ(h.store().GetFloat("camSensitivity", -1), value);
        EXPECT_EQ(Caption(w::CamSensitivityButton), caption);
    }
}

TEST_F(SettingsWindowTest, AudioButtonMutesTheListener) {
    Open();
    EXPECT_EQ(AudioListener::volume(), 1);
    Press(w::AudioButton);
    EXPECT_EQ(AudioListener::volume(), 0);
    Press(w::AudioButton);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(SettingsWindowTest, StoredValuesOutsideTheListsKeepTheCaptionAndComeBackIntoRange) {
    h.store().SetInt("season", 5);
    h.store().SetInt("time", 7);        // stored for a longer lighting catalogue
    h.store().SetInt("savedRoute", 4);  // and a longer route catalogue
    h.store().SetInt("clipping", -3);
    Open();
    EXPECT_EQ(Caption(w::SeasonButton), "");
    EXPECT_EQ(Caption(w::TimeButton), "");
    EXPECT_EQ(Caption(w::RouteButton), "");
    EXPECT_EQ(Caption(w::ClippingButton), "");
    EXPECT_EQ(TerrainTexture(), nullptr);  // season 5 loads nothing

    // A value past the end goes to 0 in one press, which is not a plain modulo: time 7 would give
    // 8 % 3 = 2, and route 4 would give 5 % 2 = 1.
    Press(w::SeasonButton);
    Press(w::TimeButton);
    Press(w::RouteButton);
    Press(w::ClippingButton);
    EXPECT_EQ(h.store().GetInt("season"), 0);
    EXPECT_EQ(Caption(w::SeasonButton), "Season: summer");
    // The press repairs the scenery as well as the caption: the material that had no texture now
    // has the summer one.
    EXPECT_EQ(TerrainTexture(), Texture::Find("scenery_terrain_summer"));
    EXPECT_EQ(h.store().GetInt("time"), 0);
    EXPECT_EQ(Caption(w::TimeButton), "Time: Mode0");
    EXPECT_EQ(h.store().GetInt("savedRoute"), 0);
    EXPECT_EQ(h.store().GetInt("clipping"), -2);  // below the range: one step a press
    EXPECT_EQ(Caption(w::ClippingButton), "");
}

TEST_F(SettingsWindowTest, GraphicsPressesChangeTheWindowSceneAtOnce) {
    Open();
    // Every expected value below is one step on from the default: visibility low to mid, MSAA off
    // to 2X, 45 to 60 FPS, lighting record 0 to 1.
    Press(w::ClippingButton);
    EXPECT_EQ(camera->farClipPlane, 500);
    Press(w::MsaaButton);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    Press(w::FpsLimitButton);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Press(w::TimeButton);
    EXPECT_EQ(RenderSettings::skybox(), presets.records[1]->Skybox);
    Press(w::AutoSwitchButton);
    // Twenty frames give a cycle the chance to start, so the check does not pass merely because it
    // came too early.
    h.StepFrames(20);
    EXPECT_FALSE(receiver->isCycling());  // the window's own scene never cycles
}

TEST_F(SettingsWindowTest, SeasonButtonSwitchesTheSharedSceneryTextures) {
    h.store().SetInt("season", 2);
    Open();
    // The stored season is applied while the window opens, before any press.
    EXPECT_EQ(TerrainTexture(), Texture::Find("scenery_terrain_winter"));
    Press(w::SeasonButton);  // winter -> summer
    EXPECT_EQ(TerrainTexture(), Texture::Find("scenery_terrain_summer"));
    Press(w::SeasonButton);
    EXPECT_EQ(TerrainTexture(), Texture::Find("scenery_terrain_autumn"));
    // A texture missing for one of the seasons could otherwise go unnoticed if it were only
    // logged.
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST_F(SettingsWindowTest, CaptionsInThePlayersLanguageWithoutTheLocaleComma) {
    h.store().SetInt("lang", 1);
    h.store().SetFloat("camSensitivity", 0.25f);
    try {
        // Russian formatting writes a decimal comma, so 0.25 would come out as 0,25 if the caption
        // followed the global locale. The constructor throws std::runtime_error when the system
        // lacks the locale.
        std::locale::global(std::locale("ru_RU.UTF-8"));
    } catch (const std::runtime_error&) {
        // no such locale on this machine: the check below still holds
    }
    Open();
    // The global locale belongs to the whole process and would leak into later tests, so it is put
    // back as soon as the captions have been built.
    std::locale::global(std::locale::classic());
    EXPECT_EQ(Caption(w::FpsLimitButton), "Лимит FPS: 45");
    EXPECT_EQ(Caption(w::CamSensitivityButton), "Чувствительность камеры: 0.25");
    // Only the wording is translated; the lighting mode and the route keep the names they have in
    // their catalogues.
    EXPECT_EQ(Caption(w::TimeButton), "Время: Mode0");
    EXPECT_EQ(Caption(w::RouteButton), "Verkhnegorsk - Ozersk");
    EXPECT_EQ(Caption(w::SaveElButton), "Сохранить");
}

TEST_F(SettingsWindowTest, DestinationBoardTextsShowAndSave) {
    h.store().SetString("elRouteDisplay", "Depot");
    Open();
    auto* el = GameObject::Find(w::ElRouteField)->GetComponent<InputField>();
    auto* train = GameObject::Find(w::TrainRouteField)->GetComponent<InputField>();
    EXPECT_EQ(el->text(), "Depot");
    EXPECT_EQ(train->text(), "");

    // Both fields are edited before either is saved, so a button that stored the wrong field, or
    // both, would show up in the checks below.
    train->SetText("Ozersk");
    el->SetText("Lesnoy");
    Press(w::SaveTrainButton);
    EXPECT_EQ(h.store().GetString("trainRouteDisplay"), "Ozersk");
    EXPECT_EQ(h.store().GetString("elRouteDisplay"), "Depot");  // each button saves its own field
    // Find stands in for a visibility check here: it returns the indicator while it is shown and
    // null once it has hidden itself.
    EXPECT_NE(GameObject::Find(w::SavedIndicator), nullptr);
    h.StepSeconds(2.1f);
    EXPECT_EQ(GameObject::Find(w::SavedIndicator), nullptr);  // the tick hides itself
    // The second save has to bring the indicator back after it has hidden itself once.
    Press(w::SaveElButton);
    EXPECT_EQ(h.store().GetString("elRouteDisplay"), "Lesnoy");
    EXPECT_NE(GameObject::Find(w::SavedIndicator), nullptr);
}

}  // namespace
