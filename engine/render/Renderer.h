#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;

// Something drawn with materials: the enabled flag (the component's), the material slots and a
// property block, and the geometry: a shared mesh, or with none a box of boxSize around the object.
class Renderer : public Component {
public:
    Vector3 boxSize{1, 1, 1};
    std::shared_ptr<const Mesh> mesh;
    // Small parts and flat ground cost shadow-map time and add nothing a player sees.
    bool castShadows = true;
    // Beyond this many metres from the camera nothing of it is drawn (0: no limit): detail that
    // a distant look stands in for, such as the sleepers of far track.
    float drawDistance = 0;

    Renderer();

    // Where its geometry is drawn: the object's transform, scaled to boxSize for the box.
    Matrix4x4 drawMatrix() const;

    // Shared materials are assets owned elsewhere (the asset registry or content) and outlive
    // the scene; instances made by material() are owned here.
    Material* sharedMaterial() const { return _shared.empty() ? nullptr : _shared.front(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return _shared; }
    void SetSharedMaterials(std::vector<Material*> materials);

    // The engine's material access: the first call copies a shared material into an instance of
    // this renderer's own, so what the caller changes affects only this renderer.
    Material* material();
    std::vector<Material*> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Replaces dest's contents with this renderer's block.
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

private:
    Material* InstanceAt(size_t i);

    std::vector<Material*> _shared;
    std::vector<std::shared_ptr<Material>> _instances;  // same length as _shared; null: not instanced
    MaterialPropertyBlock _block;
};

}  // namespace engine
