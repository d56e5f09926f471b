/*
 * Translates the stored setting codes into engine values and pushes sound, frame cap and
 * anti-aliasing to the engine. Each apply function reads its key afresh, so it can be called again
 * after the store changes.
 */
#include "game/interface/settings/SettingsValues.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"

namespace SettingsValues {

std::optional<int> FrameRateForMode(int mode) {
    switch (mode) {
    case 0: return 30;
    case 1: return 45;
    case 2: return 60;
    case 3: return 90;
    default: return std::nullopt;
    }
}

std::optional<float> FarClipForMode(int mode) {
    switch (mode) {
    case 0: return 250.0f;
    case 1: return 500.0f;
    case 2: return 1000.0f;
    case 3: return 1500.0f;
    default: return std::nullopt;
    }
}

std::optional<int> MsaaSamplesForMode(int mode) {
    switch (mode) {
    // Zero samples is a real answer that still gets applied; only the empty result means "leave it
    // alone".
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    default: return std::nullopt;
    }
}

void ApplyStoredSound() {
    const bool on = engine::KeyValueStore::Current().GetInt(SettingsKeys::AudioEnabled, 0) == 0;
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void ApplyStoredFpsLimit() {
    // An absent key reads as code 1 and so caps at 45; a stored 7 maps to nothing and the current
    // cap stays.
    int mode = engine::KeyValueStore::Current().GetInt(SettingsKeys::FpsLimit, SettingsKeys::FpsLimitAbsent);
    if (auto fps = FrameRateForMode(mode)) engine::Application::SetTargetFrameRate(*fps);
}

void ApplyStoredMsaa() {
    if (auto samples = MsaaSamplesForMode(engine::KeyValueStore::Current().GetInt(SettingsKeys::MsaaMode, 0)))
        engine::QualitySettings::SetAntiAliasing(*samples);
}

}  // namespace SettingsValues
