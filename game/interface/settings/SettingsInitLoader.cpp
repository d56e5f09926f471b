/*
 * Applies sound and frame cap, then, if the store has no first-launch key, chooses one of three
 * graphics presets and saves it. The preset is only written to the store, so code that reads those
 * keys has to run afterwards to see it.
 */
#include "game/interface/settings/SettingsInitLoader.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/settings/SettingsValues.h"

using engine::KeyValueStore;

namespace UISettingsWindow {

void SettingsInitLoader::Start() {
    auto& store = KeyValueStore::Current();
    SettingsValues::ApplyStoredSound();
    LoadFpsLimit();
    if (store.HasKey(SettingsKeys::FirstLaunchDone)) return;
    EvaluateAndApplySettings();
    store.SetInt(SettingsKeys::FirstLaunchDone, 1);
    // Written out at once: a first run that crashes must not pick the preset again over the
    // player's own choices of the next run.
    store.Save();
}

void SettingsInitLoader::LoadFpsLimit() { SettingsValues::ApplyStoredFpsLimit(); }

void SettingsInitLoader::EvaluateAndApplySettings() {
    int memory = engine::Device::SystemMemorySizeMb();
    int processors = engine::Device::ProcessorCount();
    // Either shortfall alone decides for low: 8000 MB with 6 processors gets the low preset, while
    // 4000 MB with 8 gets medium.
    if (memory < LowMemoryBelowMb || processors < MinProcessors) ApplyLowSettings();
    else if (memory >= HighMemoryFromMb) ApplyHighSettings();
    else ApplyMediumSettings();
}

void SettingsInitLoader::ApplyLowSettings() { StorePreset(0, 0, 0); }
void SettingsInitLoader::ApplyMediumSettings() { StorePreset(1, 0, 1); }
// In argument order, 2, 1, 2 stands for shadow step 2, two samples and a far clip of 1000.
void SettingsInitLoader::ApplyHighSettings() { StorePreset(2, 1, 2); }

void SettingsInitLoader::StorePreset(int shadowsMode, int msaaMode, int clipping) {
    auto& store = KeyValueStore::Current();
    store.SetInt(SettingsKeys::ShadowsMode, shadowsMode);
    store.SetInt(SettingsKeys::MsaaMode, msaaMode);
    store.SetInt(SettingsKeys::Clipping, clipping);
}

}  // namespace UISettingsWindow
