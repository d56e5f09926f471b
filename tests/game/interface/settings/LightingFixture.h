#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/data/SO/SceneLightDB.h"

namespace settings_test {

inline const int kExposure = engine::Shader::PropertyToID("_Exposure");

// Lighting presets whose numbers tell them apart: preset i has sun intensity intensities[i],
// a sky whose "_Exposure" is 10·i, ambient red channel 10·i and the lamps on for the last one.
struct Presets {
    SO::SceneLightDB db;
    std::vector<std::unique_ptr<SO::SceneLightData>> records;
    std::vector<std::shared_ptr<engine::Material>> skies;

    explicit Presets(std::vector<float> intensities) {
        for (size_t i = 0; i < intensities.size(); ++i) {
            auto sky = engine::Material::Create("sky" + std::to_string(i));
            sky->SetFloat(kExposure, 10.0f * static_cast<float>(i));
            auto p = std::make_unique<SO::SceneLightData>();
            p->ModeName = "Mode" + std::to_string(i);
            p->Skybox = sky.get();
            p->AmbientColor = {static_cast<uint8_t>(10 * i), 0, 0, 255};
            p->SunColor = {255, static_cast<uint8_t>(20 * i), 0, 255};
            p->SunIntensity = intensities[i];
            p->SunRotationX = 10.0f * static_cast<float>(i);
            p->SunRotationY = 90;
            p->UseWorldLights = i + 1 == intensities.size();
            db.SceneLightData.push_back(p.get());
            records.push_back(std::move(p));
            skies.push_back(std::move(sky));
        }
    }
};

}  // namespace settings_test
