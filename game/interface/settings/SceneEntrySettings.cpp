/*
 * Copies stored settings into the engine once, when the scene starts. Sound, frame cap and
 * anti-aliasing go through SettingsValues, while the shadow mode is read here and handed to
 * SceneLighting with a light.
 */
#include "game/interface/settings/SceneEntrySettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SceneLighting.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/settings/SettingsValues.h"

namespace UISettingsWindow {

void SceneEntrySettings::Start() {
    SettingsValues::ApplyStoredSound();
    SettingsValues::ApplyStoredFpsLimit();
    SettingsValues::ApplyStoredMsaa();
    const int shadows = engine::KeyValueStore::Current().GetInt(SettingsKeys::ShadowsMode, 0);
    for (auto* light : engine::FindObjectsOfType<engine::Light>())
        if (light->type == engine::LightType::Directional) {
            // Only the first directional light found is treated as the sun.
            SceneLighting::ApplyShadowsMode(light, shadows);
            break;
        }
}

}  // namespace UISettingsWindow
