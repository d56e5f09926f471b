#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/data/SO/SceneLightData.h"

namespace SubwayMode {

// Eases the scene's ambient light and sun towards one of three lighting records: tunnel,
// outside and underground station. The skybox and the sun's shadows change at once.
class SubwayLightModeSwitcher : public engine::Component {
public:
    const SO::SceneLightData* internalLightMode = nullptr;
    const SO::SceneLightData* externalLightMode = nullptr;
    const SO::SceneLightData* stationLightMode = nullptr;
    float transitionSpeed = 2;

    void Start() override;
    void Update() override;

    void ApplyMode(const SO::SceneLightData* ldm, bool enableShadows);
    void SetLightsExternal() { ApplyMode(externalLightMode, true); }
    void SetLightsInternal() { ApplyMode(internalLightMode, false); }
    void SetLightsStation() { ApplyMode(stationLightMode, false); }

    // The record applied last; null before the first.
    const SO::SceneLightData* appliedMode() const { return _applied; }

private:
    void FindSun();

    engine::Ref<engine::Light> _sun;
    engine::Color _targetAmbient;
    engine::Color _targetSunColor;
    float _targetIntensity = 0;
    engine::Quaternion _targetRotation;
    const SO::SceneLightData* _applied = nullptr;
};

}  // namespace SubwayMode
