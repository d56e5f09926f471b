/*
 * Plays a first launch in a scene assembled from the packaged content instead of test presets. The
 * simulated device decides the stored preset, the scene's receiver carries it to camera, sun,
 * frame cap, sky and lamps, and the window then shows the same values as captions. Taps on the
 * window's buttons close the loop by changing the lighting through the window and finally
 * dismissing it.
 */
#include <gtest/gtest.h>

#include "content/ContentBoot.h"
#include "content/scenes/parts/SettingsWindow.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "engine/platform/Device.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;
namespace w = content::settings_window;

namespace {

// The window and the applier as a driving scene holds them, over the packaged catalogue.
TEST(PackagedSettingsScene, FirstLaunchPresetReachesTheSceneAndTheWindowShowsTheCatalogue) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    // Set before any frame runs, because the preset is chosen from these figures during the first
    // launch: 4096 MB with 8 processors stores 1 for both shadows and clipping.
    engine::Device::Overrides() = engine::DeviceOverrides{4096, 8};  // the medium preset
    h.store().SetInt("season", 2);
    test::UiDriver ui(h);
    auto* canvas = test::UiDriver::MakeCanvas();
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto* receiver = content::SetUpSceneSettings(nullptr, false);
    GameObject* window = content::BuildSettingsWindow(canvas->transform(), receiver);
    window->SetActive(false);  // opened later
    // One start frame plus the five frames over which the receiver applies its settings, one per
    // frame.
    h.StepFrames(6);
    auto* terrain = Runtime::Current().assets().materials.Find("scenery_terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->mainTexture(), Texture::Find("scenery_terrain_winter"));  // the scene's own switcher
    // Opened only now, so the window meets a store that the first launch has already filled.
    window->SetActive(true);
    h.Step();

    const auto& catalogue = SO::Catalogue::Current();
    // The tap further down moves from lighting preset 0 to preset 1, so indexing needs at least
    // two entries.
    ASSERT_GE(catalogue.lighting.SceneLightData.size(), 2u);
    ASSERT_GE(catalogue.routes.Routes.size(), 1u);
    EXPECT_EQ(camera->farClipPlane, 500);  // "clipping" 1 of the medium preset
    ASSERT_NE(receiver->sun(), nullptr);
    EXPECT_EQ(receiver->sun()->shadows, LightShadows::Hard);  // "shadowsMode" 1
    EXPECT_EQ(receiver->sun()->shadowResolution(), LightShadowResolution::Medium);
    EXPECT_EQ(Application::targetFrameRate(), 45);
    EXPECT_EQ(RenderSettings::skybox(), catalogue.lighting.SceneLightData[0]->Skybox);
    auto* lamps = FindObjectOfType<GlobalLightsController>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(lamps->lightOn, catalogue.lighting.SceneLightData[0]->UseWorldLights);

    // Looks the button up afresh on each call, so a caption read after a tap is the current one.
    // The button must exist and have a caption child, as nothing here checks for null.
    auto caption = [](const char* button) {
        return GameObject::Find(button)->transform()->Find(w::Caption)->gameObject()->GetComponent<TextLabel>()->text();
    };
    EXPECT_EQ(caption(w::TimeButton), "Time: " + catalogue.lighting.SceneLightData[0]->ModeName);
    EXPECT_EQ(caption(w::RouteButton), catalogue.routes.Routes[0]->RouteName);
    EXPECT_EQ(caption(w::ShadowsButton), "Shadows: Low quality");
    ASSERT_TRUE(ui.Tap(GameObject::Find(w::TimeButton)));
    EXPECT_EQ(caption(w::TimeButton), "Time: " + catalogue.lighting.SceneLightData[1]->ModeName);
    // Comparing pointers works because no day cycle is running; during a cycle the sky would be a
    // blended copy, not the preset's own material.
    EXPECT_EQ(RenderSettings::skybox(), catalogue.lighting.SceneLightData[1]->Skybox);
    ASSERT_TRUE(ui.Tap(GameObject::Find(w::CloseButton)));
    EXPECT_EQ(GameObject::Find(w::Root), nullptr);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

}  // namespace
