/*
 * Keeps two parallel lists: the material pointers in use and the copies this renderer owns. Asking
 * through material() or materials() puts a slot's copy in both lists, so shared reads return the
 * copy from then on. The setters keep the lists equally long, because InstanceAt indexes both with
 * one number.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {

Renderer::Renderer() { ComponentList<Renderer>::Add(this); }

Matrix4x4 Renderer::drawMatrix() const {
    const Matrix4x4 model = transform()->localToWorldMatrix();
    // The box is scaled before the object's own transform: boxSize (2, 1, 4) on an object scaled
    // by 2 draws 4 by 2 by 8.
    return mesh ? model : model * Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), boxSize);
}

void Renderer::SetSharedMaterial(Material* material) {
    if (_shared.empty()) {
        _shared.push_back(material);
        _instances.emplace_back();
        return;
    }
    _shared.front() = material;
    // An instance the caller replaced is dropped; one it handed back stays owned here.
    if (_instances.front().get() != material) _instances.front().reset();
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
    // Ownership is carried over before _instances is replaced, or a copy handed back would be
    // freed while _shared still points at it.
    std::vector<std::shared_ptr<Material>> kept(materials.size());
    for (size_t i = 0; i < materials.size(); ++i)
        for (auto& inst : _instances)
            if (inst && inst.get() == materials[i]) kept[i] = inst;
    _shared = std::move(materials);
    _instances = std::move(kept);
}

Material* Renderer::InstanceAt(size_t i) {
    if (!_shared[i]) return nullptr;
    if (!_instances[i]) {
        _instances[i] = Material::Instantiate(*_shared[i]);
        _shared[i] = _instances[i].get();
    }
    return _instances[i].get();
}

Material* Renderer::material() { return _shared.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < _shared.size(); ++i) out.push_back(InstanceAt(i));
    return out;
}

}  // namespace engine
