/*
 * Turns a lighting record into target values and moves the scene's light towards them frame by
 * frame. ApplyMode stores the targets, and Update closes part of the remaining gap each frame.
 * Start skips the transition and writes the outside record's values straight to the scene, so that
 * it opens in that light.
 */
#include "game/subway/SubwayLightModeSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

using engine::Color;
using engine::Quaternion;
using engine::RenderSettings;

namespace SubwayMode {

namespace {
Quaternion SunRotation(const SO::SceneLightData& l) { return Quaternion::Euler(l.SunRotationX, l.SunRotationY, 0); }
}  // namespace

void SubwayLightModeSwitcher::FindSun() {
    // The first directional light found is taken as the sun; if there is none, _sun stays as it
    // was.
    for (engine::Light* light : engine::Runtime::Current().FindObjectsOfType<engine::Light>())
        if (light->type == engine::LightType::Directional) {
            _sun = light;
            return;
        }
}

void SubwayLightModeSwitcher::Start() {
    FindSun();
    const SO::SceneLightData* l = externalLightMode;
    if (!l) return;
    RenderSettings::SetAmbientLight(l->AmbientColor.ToColor());
    _targetAmbient = l->AmbientColor.ToColor();
    _targetSunColor = l->SunColor.ToColor();
    _targetIntensity = l->SunIntensity;
    _targetRotation = SunRotation(*l);
    if (engine::Light* sun = _sun.get()) {
        sun->color = _targetSunColor;
        sun->intensity = _targetIntensity;
        sun->transform()->SetRotation(_targetRotation);
        sun->shadows = engine::LightShadows::Soft;
    }
}

void SubwayLightModeSwitcher::ApplyMode(const SO::SceneLightData* ldm, bool enableShadows) {
    if (!ldm) return;
    // Searches again when the reference is empty, for instance because the sun appeared after
    // Start.
    if (!_sun) FindSun();
    RenderSettings::SetSkybox(ldm->Skybox);
    _targetAmbient = ldm->AmbientColor.ToColor();
    _targetSunColor = ldm->SunColor.ToColor();
    _targetIntensity = ldm->SunIntensity;
    _targetRotation = SunRotation(*ldm);
    // A scene without a directional light still gets its ambient light and skybox.
    if (engine::Light* sun = _sun.get())
        sun->shadows = enableShadows ? engine::LightShadows::Soft : engine::LightShadows::None;
    // Keeps the pointer, not a copy, so the record must outlive its use through appliedMode().
    _applied = ldm;
}

void SubwayLightModeSwitcher::Update() {
    engine::Light* sun = _sun.get();
    if (!sun) return;
    // A share of the remaining gap, not of the whole way: at dt 0.02 and transitionSpeed 2 each
    // frame covers 4 percent of it. The clamp stops a long frame from overshooting, as dt 0.6
    // would give 1.2.
    const float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * transitionSpeed);
    RenderSettings::SetAmbientLight(Color::Lerp(RenderSettings::ambientLight(), _targetAmbient, k));
    sun->color = Color::Lerp(sun->color, _targetSunColor, k);
    sun->intensity = engine::Mathf::Lerp(sun->intensity, _targetIntensity, k);
    engine::Transform* t = sun->transform();
    t->SetRotation(Quaternion::Slerp(t->rotation(), _targetRotation, engine::Mathf::Min(k, 1.0f)));
}

}  // namespace SubwayMode
