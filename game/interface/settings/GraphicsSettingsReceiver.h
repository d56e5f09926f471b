#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Light;
class Material;
}  // namespace engine
namespace SO {
class SceneLightDB;
class SceneLightData;
}  // namespace SO

// Brings the stored graphics settings into its scene: spread over the first frames after the
// scene starts, all at once when the settings window asks, and outside the window an endless
// time-of-day cycle that blends each lighting preset into the next.
class GraphicsSettingsReceiver : public engine::Component {
public:
    SO::SceneLightDB* sceneLightDB = nullptr;
    bool isSettingsWindow = false;
    // Must be above 0; the cycle refuses to run otherwise.
    float transitionDurationSeconds = 120;

    void Start() override;
    void OnDestroy() override;

    void LoadSettings();
    void SwitchLight();
    void SetAutoSwitch();

    void SetClipping();
    void SetLight();
    void SetShadowsQuality();
    void SetMsaa();
    void LoadFpsLimit();

    engine::Routine SoftLoad();
    engine::Routine SwitchTime();
    void FindSceneSun();

    int timeIndex() const { return _timeIndex; }
    engine::Light* sun() const { return _sun.get(); }
    engine::Material* dynamicSkybox() const { return _dynamicSkybox.get(); }
    bool isCycling() const { return _timeSwitcher.IsRunning(); }

private:
    int PresetCount() const;
    const SO::SceneLightData* Preset(int index) const;
    void ReadStoredTimeIndex();
    void StartCycleIfWanted();
    void StopCycle();
    void DestroyDynamicSkybox();

    int _timeIndex = 0;
    engine::Routine _timeSwitcher;
    std::shared_ptr<engine::Material> _dynamicSkybox;
    engine::Ref<engine::Light> _sun;
};
