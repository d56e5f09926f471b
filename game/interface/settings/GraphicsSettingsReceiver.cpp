/*
 * Reads stored setting codes and applies them to the scene's cameras, sun, sky and quality
 * settings. The sun is looked up first, then a routine applies one group of settings per frame
 * and, outside the settings window, starts the time-of-day cycle last. Manual switching and the
 * cycle share the preset index, its stored key and a private copy of the sky material. Code that
 * changes the preset by hand must therefore stop the cycle first, or both would write the same
 * light and sky.
 */
#include "game/interface/settings/GraphicsSettingsReceiver.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SO/SceneLightDB.h"
#include "game/interface/settings/SceneLighting.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/settings/SettingsValues.h"
#include "game/world/scenery/GlobalLightsController.h"

using engine::Color;
using engine::KeyValueStore;
using engine::Quaternion;

namespace {
// Uses the same angles as SceneLighting::ApplyPreset, so a finished blend ends exactly where the
// next preset puts the sun.
engine::Quaternion SunRotation(const SO::SceneLightData& p) {
    return Quaternion::Euler(p.SunRotationX, p.SunRotationY, 0);
}
}  // namespace

void GraphicsSettingsReceiver::Start() {
    // Must come before the routine: the light and shadow steps work on the sun found here.
    FindSceneSun();
    StartRoutine(SoftLoad());
}

// The render settings hold only a raw pointer to the copied sky, so it has to be withdrawn before
// this component lets the copy go.
void GraphicsSettingsReceiver::OnDestroy() { DestroyDynamicSkybox(); }

void GraphicsSettingsReceiver::FindSceneSun() {
    // Cleared first, so a scene without a directional light leaves no earlier sun behind.
    _sun.reset();
    for (auto* light : engine::FindObjectsOfType<engine::Light>())
        if (light->type == engine::LightType::Directional) {
            _sun = light;
            return;
        }
}

engine::Routine GraphicsSettingsReceiver::SoftLoad() {
    // One setting per frame, so a heavy scene does not take every change in its first frame.
    co_await engine::NextFrame();
    LoadFpsLimit();
    co_await engine::NextFrame();
    SetClipping();
    co_await engine::NextFrame();
    // The index has to be read before SetLight, which applies whatever _timeIndex holds.
    ReadStoredTimeIndex();
    SetLight();
    co_await engine::NextFrame();
    SetShadowsQuality();
    co_await engine::NextFrame();
    SetMsaa();
    // Comes last, so the cycle starts from the stored preset that is already showing.
    if (!isSettingsWindow) SetAutoSwitch();
}

// Does everything in one call, without waiting for frames. A running cycle is not stopped; its
// next frame writes its blended light over the preset set here.
void GraphicsSettingsReceiver::LoadSettings() {
    ReadStoredTimeIndex();
    SetClipping();
    SetLight();
    SetShadowsQuality();
    SetMsaa();
    LoadFpsLimit();
}

void GraphicsSettingsReceiver::SwitchLight() {
    // Stopped before anything changes; otherwise the cycle's next frame would blend the old pair
    // of presets over the new one.
    StopCycle();
    DestroyDynamicSkybox();
    // Wraps at the end: with 4 presets, 2 goes to 3 and 3 goes to 0. With no presets the result is
    // 0.
    _timeIndex = _timeIndex + 1 >= PresetCount() ? 0 : _timeIndex + 1;
    KeyValueStore::Current().SetInt(SettingsKeys::Time, _timeIndex);
    SetLight();
    // The new cycle takes its starting preset from _timeIndex, so it continues from the one just
    // chosen.
    StartCycleIfWanted();
}

void GraphicsSettingsReceiver::SetAutoSwitch() {
    // Stopping first keeps at most one cycle running, however often this is called.
    StopCycle();
    StartCycleIfWanted();
}

void GraphicsSettingsReceiver::LoadFpsLimit() { SettingsValues::ApplyStoredFpsLimit(); }

void GraphicsSettingsReceiver::SetClipping() {
    auto far = SettingsValues::FarClipForMode(KeyValueStore::Current().GetInt(SettingsKeys::Clipping, 0));
    // An unknown code leaves each camera's far plane as it is.
    if (!far) return;
    for (auto* camera : engine::FindObjectsOfType<engine::Camera>(true)) camera->farClipPlane = *far;
}

void GraphicsSettingsReceiver::SetLight() {
    const SO::SceneLightData* p = Preset(_timeIndex);
    // An empty catalogue or an index out of range keeps the present lighting.
    if (!p) return;
    SceneLighting::ApplyPreset(*p, _sun.get(), engine::FindObjectOfType<GlobalLightsController>());
}

void GraphicsSettingsReceiver::SetShadowsQuality() {
    SceneLighting::ApplyShadowsMode(_sun.get(), KeyValueStore::Current().GetInt(SettingsKeys::ShadowsMode, 0));
}

void GraphicsSettingsReceiver::SetMsaa() {
    SettingsValues::ApplyStoredMsaa();
}

engine::Routine GraphicsSettingsReceiver::SwitchTime() {
    for (;;) {
        int count = PresetCount();
        if (count == 0) co_return;  // the catalogue went empty under a running cycle
        // The index can lie outside the catalogue if that has shrunk since the last transition.
        if (_timeIndex < 0 || _timeIndex >= count) _timeIndex = 0;
        const SO::SceneLightData* current = Preset(_timeIndex);
        // The modulo pairs the last preset with the first. A single preset is paired with itself,
        // so its light stays constant.
        const SO::SceneLightData* next = Preset((_timeIndex + 1) % count);
        Color sunFrom = current->SunColor.ToColor(), sunTo = next->SunColor.ToColor();
        Color ambientFrom = current->AmbientColor.ToColor(), ambientTo = next->AmbientColor.ToColor();
        Quaternion rotationFrom = SunRotation(*current), rotationTo = SunRotation(*next);

        DestroyDynamicSkybox();
        if (current->Skybox) {
            // The blend writes into the material, so it works on a copy and leaves the catalogue's
            // own sky unchanged.
            _dynamicSkybox = engine::Material::Instantiate(*current->Skybox);
            engine::RenderSettings::SetSkybox(_dynamicSkybox.get());
        }

        float elapsed = 0;
        while (elapsed < transitionDurationSeconds) {
            elapsed += engine::Time::deltaTime();
            // The last frame usually overshoots the duration; the clamp keeps the blend from
            // running past the next preset.
            float t = engine::Mathf::Clamp(elapsed / transitionDurationSeconds, 0.0f, 1.0f);
            // Smoothstep, which starts and ends each transition gently. With a duration of 120
            // seconds, 30 seconds in gives t = 0.25 and s = 0.1875 - 0.03125 = 0.15625.
            float s = 3 * t * t - 2 * t * t * t;
            if (auto* sun = _sun.get()) {
                sun->color = Color::Lerp(sunFrom, sunTo, s);
                sun->intensity = engine::Mathf::Lerp(current->SunIntensity, next->SunIntensity, s);
                sun->transform()->SetRotation(Quaternion::Slerp(rotationFrom, rotationTo, s));
            }
            engine::RenderSettings::SetAmbientLight(Color::Lerp(ambientFrom, ambientTo, s));
            if (_dynamicSkybox) {
                // If either preset lacks a sky there is nothing to blend, and the copy keeps the
                // current preset's look until the transition ends.
                if (current->Skybox && next->Skybox) _dynamicSkybox->Lerp(*current->Skybox, *next->Skybox, s);
                // A LoadSettings between two frames puts the preset's own sky up; the blend takes
                // the sky back with the sun and the ambient light, not only at the next preset.
                engine::RenderSettings::SetSkybox(_dynamicSkybox.get());
            }
            co_await engine::NextFrame();
        }

        _timeIndex = _timeIndex + 1 >= count ? 0 : _timeIndex + 1;
        // Stored after each finished transition, so the next scene start resumes from the preset
        // last reached, not from the middle of a blend.
        KeyValueStore::Current().SetInt(SettingsKeys::Time, _timeIndex);
        // Puts the preset's own sky up before the next round destroys the copy, so the sky is not
        // cleared in between. World lights also change here, in one step, since they are not
        // blended.
        SetLight();
    }
}

int GraphicsSettingsReceiver::PresetCount() const {
    return sceneLightDB ? static_cast<int>(sceneLightDB->SceneLightData.size()) : 0;
}

const SO::SceneLightData* GraphicsSettingsReceiver::Preset(int index) const {
    // Also covers a missing catalogue: the count is then 0, every index fails, and the pointer
    // below is not touched.
    if (index < 0 || index >= PresetCount()) return nullptr;
    return sceneLightDB->SceneLightData[static_cast<size_t>(index)];
}

void GraphicsSettingsReceiver::ReadStoredTimeIndex() {
    int stored = KeyValueStore::Current().GetInt(SettingsKeys::Time, 0);
    int count = PresetCount();
    // With 4 presets, 0 to 3 pass. With none, no value passes and the index becomes 0 without a
    // warning.
    if (stored >= 0 && stored < count) {
        _timeIndex = stored;
        return;
    }
    // A catalogue shortened since the value was stored: show the first preset and leave the store
    // alone, so the player's next press of the time button brings it back into range.
    if (count > 0)
        engine::Log::Warning("GraphicsSettingsReceiver: stored time " + std::to_string(stored) + " is outside the " +
                             std::to_string(count) + " lighting presets; showing the first");
    _timeIndex = 0;
}

void GraphicsSettingsReceiver::StartCycleIfWanted() {
    if (isSettingsWindow) return;
    // Only an exact 1 turns the cycle on; an absent key reads as 0.
    if (KeyValueStore::Current().GetInt(SettingsKeys::AutoTimeSwitch, 0) != 1) return;
    if (PresetCount() == 0) {
        engine::Log::Warning("GraphicsSettingsReceiver: no lighting presets; the time-of-day cycle stays off");
        return;
    }
    // Zero or negative would end every transition in the frame it starts and never yield.
    if (!(transitionDurationSeconds > 0)) {
        // The negated comparison above also rejects NaN, which a plain test for zero or less would
        // let through.
        engine::Log::Error("GraphicsSettingsReceiver: transitionDurationSeconds must be above 0; "
                           "the time-of-day cycle stays off");
        return;
    }
    _timeSwitcher = StartRoutine(SwitchTime());
}

void GraphicsSettingsReceiver::StopCycle() {
    if (_timeSwitcher.valid()) StopRoutine(_timeSwitcher);
    // Drops the old handle, so a later call does not stop the same routine again.
    _timeSwitcher = engine::Routine();
}

void GraphicsSettingsReceiver::DestroyDynamicSkybox() {
    // Without a copy this does nothing, so callers need not check first.
    if (!_dynamicSkybox) return;
    // Never leave the render sky pointing at the copy being let go.
    if (engine::RenderSettings::skybox() == _dynamicSkybox.get()) engine::RenderSettings::SetSkybox(nullptr);
    _dynamicSkybox.reset();
}
