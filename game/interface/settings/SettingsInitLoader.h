#pragma once
#include "engine/core/Component.h"

namespace UISettingsWindow {

// Scene-entry settings: sound and frame cap every time, and on the very first start a graphics
// preset that suits the device's memory and processors.
class SettingsInitLoader : public engine::Component {
public:
    static constexpr int LowMemoryBelowMb = 3800;
    static constexpr int HighMemoryFromMb = 5800;
    static constexpr int MinProcessors = 8;

    // Before every other start of the scene, so the window and the applier read the first-launch
    // preset whichever order the scene was built in.
    int ExecutionOrder() const override { return -100; }

    void Start() override;

    void LoadFpsLimit();
    void EvaluateAndApplySettings();
    void ApplyLowSettings();
    void ApplyMediumSettings();
    void ApplyHighSettings();

private:
    static void StorePreset(int shadowsMode, int msaaMode, int clipping);
};

}  // namespace UISettingsWindow
