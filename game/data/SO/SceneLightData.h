#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace SO {

// One time-of-day lighting preset.
class SceneLightData {
public:
    std::string name;  // the asset's own name, as the catalogue file keys it

    std::string ModeName;
    engine::Material* Skybox = nullptr;
    engine::Color32 AmbientColor;
    engine::Color32 SunColor;
    float SunIntensity = 0;
    float SunRotationY = 0;
    float SunRotationX = 0;
    bool UseWorldLights = false;
};

}  // namespace SO
