/*
 * Draws the subway's surroundings and train parts out of boxes: a table of paints becomes
 * registered materials, and Block turns a size and a paint name into a rendered, optionally solid
 * object. The table is read twice, once to create the materials and again by Block to learn
 * whether a paint is textured. RegisterSubwayMaterials has to run before the first Block, because
 * Block fetches its material by name from the current runtime's registry.
 */
#include "content/templates/subway/SubwayGeometry.h"

#include "content/templates/MaterialLooks.h"
#include "content/templates/MeshKit.h"

#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace content::subway {

namespace {
// A place's surfaces carry a generated texture that repeats every `tile` units; the train's
// parts and the markers are plain colours (tile 0).
struct Paint {
    const char* name;
    engine::Color color;
    float tile = 0;
};
const Paint kPaints[] = {
    {"subway_ground", {1, 1, 1}, 8},    {"subway_ballast", {1, 1, 1}, 6},
    {"subway_platform", {1, 1, 1}, 4},  {"subway_tunnel", {0.8f, 0.8f, 0.82f}, 4},
    {"subway_tiles", {1, 1, 1}, 2},     {"subway_car", {0.20f, 0.45f, 0.62f}},
    {"subway_door", {0.70f, 0.72f, 0.74f}},     {"subway_bogie", {0.12f, 0.12f, 0.12f}},
    {"subway_handle", {0.80f, 0.10f, 0.10f}},   {"subway_lamp", {1.00f, 0.95f, 0.75f}},
    {"subway_glass", {0.55f, 0.70f, 0.80f, 0.18f}}, {"subway_desk", {0.22f, 0.24f, 0.27f}},
    {"subway_display", {0.04f, 0.05f, 0.07f}},
    {"subway_mission_spot", {0.95f, 0.75f, 0.10f}}, {"subway_mission_done", {0.20f, 0.80f, 0.30f}},
};

// An unknown name yields 0, the same answer as a plain colour, so Block then builds an untextured
// box.
float TileOf(const std::string& material) {
    for (const Paint& p : kPaints)
        if (material == p.name) return p.tile;
    return 0;
}
}  // namespace

void RegisterSubwayMaterials(engine::AssetRegistry& assets) {
    for (const Paint& p : kPaints) {
        auto m = engine::Material::Create(p.name);
        m->SetMainColor(p.color);
        // The paint's name doubles as the texture's name, so renaming an entry changes both
        // lookups.
        if (p.tile > 0) m->SetMainTexture(SceneryTexture(p.name));
        assets.materials.Register(p.name, m);
    }
}

engine::Material* SubwayMaterial(const std::string& name) {
    return engine::Runtime::Current().assets().materials.Find(name);
}

engine::GameObject* Block(const std::string& name, engine::Transform* parent, engine::Vector3 centre,
                          engine::Vector3 size, const std::string& material, bool solid) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(centre);
    auto* r = go->AddComponent<engine::Renderer>();
    // A textured surface takes its coordinates from the position, so the texture keeps its size
    // on a wall of any length.
    const float tile = TileOf(material);
    // With tile 4, a wall 12 units long shows three repeats. A plain paint needs no such
    // coordinates and takes the ordinary box mesh.
    r->mesh = tile > 0 ? MeshKit().Box({}, size, Uv::Tile(tile)).Build() : engine::Mesh::Box(size);
    r->SetSharedMaterial(SubwayMaterial(material));
    if (solid) go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

}  // namespace content::subway
