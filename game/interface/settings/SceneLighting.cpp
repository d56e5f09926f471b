/*
 * Writes lighting values straight to the sun, the render settings and the world lights. It keeps
 * no state, so the result depends only on the arguments and on what a skipped step leaves in
 * place.
 */
#include "game/interface/settings/SceneLighting.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/data/SO/SceneLightData.h"
#include "game/world/scenery/GlobalLightsController.h"

namespace SceneLighting {

void ApplyShadowsMode(engine::Light* sun, int mode) {
    if (!sun) return;
    if (mode == 0) {
        sun->shadows = engine::LightShadows::None;
    } else if (mode >= 1 && mode <= 3) {
        sun->shadows = engine::LightShadows::Hard;
        // The mode doubles as the resolution step, so mode 2 gives step 2.
        sun->SetShadowResolutionStep(mode);
    }
}

void ApplyPreset(const SO::SceneLightData& p, engine::Light* sun, GlobalLightsController* lights) {
    engine::RenderSettings::SetAmbientLight(p.AmbientColor.ToColor());
    // Without a sun, the ambient light, sky and world lights are still set.
    if (sun) {
        sun->color = p.SunColor.ToColor();
        sun->intensity = p.SunIntensity;
        sun->transform()->SetRotation(engine::Quaternion::Euler(p.SunRotationX, p.SunRotationY, 0));
    }
    engine::RenderSettings::SetSkybox(p.Skybox);
    if (lights) lights->lightOn = p.UseWorldLights;
}

}  // namespace SceneLighting
