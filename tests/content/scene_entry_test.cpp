// What every scene of the game carries, whichever scene the player enters first.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentBoot.h"
#include "content/scenes/parts/SceneCommon.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

using namespace engine;

namespace {

Light* Sun() {
    for (auto* light : FindObjectsOfType<Light>())
        if (light->type == LightType::Directional) return light;
    return nullptr;
}

// A player who turned the sound off, chose 90 frames, four samples and medium shadows in the free
// drive finds them so in every scene after a restart, not only once the free drive is entered.
TEST(SceneEntry, EveryScenePlaysWithTheStoredSettingsAndFadesIn) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    const auto scenes = h.rt().sceneManager().SceneNames();
    ASSERT_GE(scenes.size(), 6u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Runtime::Scope scope(h.rt());
        h.store().SetInt("audioEnabled", 1);
        h.store().SetInt("fpsLimit", 3);
        h.store().SetInt("msaaMode", 2);
        h.store().SetInt("shadowsMode", 2);
        AudioListener::SetVolume(1);
        Application::SetTargetFrameRate(30);
        QualitySettings::SetAntiAliasing(0);
        h.rt().sceneManager().LoadScene(scene);
        h.Step();  // built
        h.Step();  // started
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        EXPECT_EQ(Application::targetFrameRate(), 90);
        EXPECT_EQ(QualitySettings::antiAliasing(), 4);
        // The subway's light modes cast their own shadows over the stored quality.
        if (Light* sun = Sun(); sun && scene != "Subway") EXPECT_EQ(sun->shadows, LightShadows::Hard);
        GameObject* fade = GameObject::Find("EnterFade");
        ASSERT_NE(fade, nullptr);
        EXPECT_GT(fade->GetComponent<Image>()->color.a, 0.9f);
        h.StepSeconds(1.0f);
        EXPECT_EQ(GameObject::Find("EnterFade"), nullptr);
    }
}

}  // namespace
