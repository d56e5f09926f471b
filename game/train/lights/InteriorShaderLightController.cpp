/*
 * Hands interior light data to the shader through per-renderer property blocks. OnEnable collects
 * the renderers and feeds them with the light on, Update feeds them again after this object's
 * transform has changed, and OnDisable feeds them once more with the light off. All three go
 * through ApplyLighting, which rebuilds the volume arrays and then writes the same data to each
 * live renderer.
 */
#include "game/train/lights/InteriorShaderLightController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"

namespace Shaders {

namespace {

const int kLightState = engine::Shader::PropertyToID("_LightState");
const int kInteriorColor = engine::Shader::PropertyToID("_InteriorColor");
const int kVolumeCount = engine::Shader::PropertyToID("_VolumeCount");
const int kMinBoundsArr = engine::Shader::PropertyToID("_MinBoundsArr");
const int kMaxBoundsArr = engine::Shader::PropertyToID("_MaxBoundsArr");
const int kVolumeMatrixArr = engine::Shader::PropertyToID("_VolumeMatrixArr");

// The inverse of an affine local-to-world matrix. False when the volume is squashed flat (a zero
// scale): it then has no inside to light.
bool WorldToLocal(const engine::Transform& t, engine::Matrix4x4& out) {
    return engine::Matrix4x4::InverseAffine(t.localToWorldMatrix(), out);
}

}  // namespace

InteriorShaderLightController::InteriorShaderLightController()
    : _volumeMatrices(MaxVolumes), _minBounds(MaxVolumes), _maxBounds(MaxVolumes) {}

void InteriorShaderLightController::OnEnable() {
    // The list must be filled first, since ApplyLighting returns at once when it is empty.
    RefreshRenderers();
    ApplyLighting(true);
}

void InteriorShaderLightController::OnDisable() { ApplyLighting(false); }

void InteriorShaderLightController::Update() {
    // The volumes ride with the train, so the data is rebuilt only when it has moved.
    engine::Transform* own = transform();
    // Only this object's own transform is watched; a new colour or volume list waits for the next
    // ApplyLighting.
    if (!own->hasChanged()) return;
    ApplyLighting(isActiveAndEnabled());
    own->SetHasChanged(false);
}

void InteriorShaderLightController::RefreshRenderers() {
    engine::Transform* root = trainRoot.get();
    // Without a root the earlier list is kept.
    if (!root) return;
    _renderers.clear();
    for (engine::Renderer* r : root->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        _renderers.emplace_back(r);
}

void InteriorShaderLightController::ApplyLighting(bool isLightOn) {
    if (_renderers.empty()) return;
    int count = 0;
    // Walks all slots, not just the filled entries, so data from an earlier feed is overwritten;
    // entries past MaxVolumes are ignored.
    for (int i = 0; i < MaxVolumes; ++i) {
        engine::BoxCollider* volume =
            i < static_cast<int>(interiorVolumes.size()) ? interiorVolumes[static_cast<size_t>(i)].get() : nullptr;
        engine::Matrix4x4 worldToLocal;
        if (volume && WorldToLocal(*volume->transform(), worldToLocal)) {
            const engine::Vector3 c = volume->center();
            const engine::Vector3 s = volume->size();
            // Bounds are in the collider's own space, the one the matrix maps world points into: a
            // centre of 1 and a size of 4 give -1 to 3.
            _minBounds[i] = {c.x - s.x * 0.5f, c.y - s.y * 0.5f, c.z - s.z * 0.5f, 0.0f};
            _maxBounds[i] = {c.x + s.x * 0.5f, c.y + s.y * 0.5f, c.z + s.z * 0.5f, 0.0f};
            _volumeMatrices[i] = worldToLocal;
            ++count;
        } else {
            _minBounds[i] = {};
            _maxBounds[i] = {};
            _volumeMatrices[i] = engine::Matrix4x4::identity();
        }
    }

    for (const auto& ref : _renderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        // Reading the block first keeps the properties other code has set on this renderer when
        // the block is written back.
        r->GetPropertyBlock(_propBlock);
        _propBlock.SetFloat(kLightState, isLightOn ? 1.0f : 0.0f);
        _propBlock.SetColor(kInteriorColor, interiorColor);
        _propBlock.SetInt(kVolumeCount, count);
        _propBlock.SetVectorArray(kMinBoundsArr, _minBounds);
        _propBlock.SetVectorArray(kMaxBoundsArr, _maxBounds);
        _propBlock.SetMatrixArray(kVolumeMatrixArr, _volumeMatrices);
        r->SetPropertyBlock(_propBlock);
    }
}

}  // namespace Shaders
