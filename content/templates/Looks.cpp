/*
 * Gives objects their appearance from shared parts: materials come from the runtime's registry by
 * name, and meshes from process-wide caches keyed by their dimensions. A box part takes its mesh
 * from the cache and passes it on to the function that adds the renderer and material.
 */
#include "content/templates/Looks.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content {

// The lookup comes first so that a material already registered under the name, with its colours,
// is used instead of being replaced by a new one.
engine::Material* SharedMaterial(const std::string& name) {
    auto& materials = engine::Runtime::Current().assets().materials;
    if (auto* m = materials.Find(name)) return m;
    return &materials.Register(name, engine::Material::Create(name));
}

engine::Renderer* AddLook(engine::GameObject* go, std::shared_ptr<const engine::Mesh> mesh,
                          const std::string& material) {
    auto* r = go->AddComponent<engine::Renderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(SharedMaterial(material));
    return r;
}

engine::GameObject* BoxPart(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                            engine::Vector3 size, const std::string& material) {
    // The size goes into the mesh and the object's scale is left alone, so children added later
    // aren't stretched.
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    AddLook(go, SharedBox(size), material);
    return go;
}

// Meshes are immutable and the same for every runtime, so one cache serves the process; the
// game has one main thread.
std::shared_ptr<const engine::Mesh> SharedBox(engine::Vector3 size) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const engine::Mesh>> cache;
    // Indexing inserts an empty pointer for a new size, which the next line fills. Keys compare
    // floats exactly, so sizes differing by a rounding error get separate meshes.
    auto& m = cache[{size.x, size.y, size.z}];
    if (!m) m = engine::Mesh::Box(size);
    return m;
}

std::shared_ptr<const engine::Mesh> SharedCylinder(float radius, float length, int axis) {
    static std::map<std::tuple<float, float, int>, std::shared_ptr<const engine::Mesh>> cache;
    auto& m = cache[{radius, length, axis}];
    if (!m) m = engine::Mesh::Cylinder(radius, length, axis);
    return m;
}

}  // namespace content
