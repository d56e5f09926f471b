#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Shaders {

// Feeds the carriage-interior lighting shader of a train model: on/off, colour and up to
// MaxVolumes box volumes, written into the property block of every renderer under trainRoot.
// The light is on while this component is enabled.
class InteriorShaderLightController : public engine::Component {
public:
    static constexpr int MaxVolumes = 8;

    engine::Color interiorColor{1.0f, 0.95f, 0.8f, 1.0f};
    engine::Ref<engine::Transform> trainRoot;
    // Slot i of the shader data is entry i; an empty entry leaves its slot zeroed.
    std::vector<engine::Ref<engine::BoxCollider>> interiorVolumes;

    InteriorShaderLightController();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Collects every renderer on trainRoot and below it, inactive ones included.
    void RefreshRenderers();
    void ApplyLighting(bool isLightOn);

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    // One block reused for every renderer: each renderer's own block is read into it first.
    engine::MaterialPropertyBlock _propBlock;
    // Sized once; the feed rewrites them in place.
    std::vector<engine::Matrix4x4> _volumeMatrices;
    std::vector<engine::Vector4> _minBounds;
    std::vector<engine::Vector4> _maxBounds;
};

}  // namespace Shaders
