#include "content/templates/subway/SubwayGeometry.h"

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
struct Paint {
    const char* name;
    engine::Color color;
};
const Paint kPaints[] = {
    {"subway_ground", {0.35f, 0.42f, 0.30f}},   {"subway_ballast", {0.40f, 0.38f, 0.36f}},
    {"subway_platform", {0.62f, 0.60f, 0.58f}}, {"subway_tunnel", {0.28f, 0.28f, 0.30f}},
    {"subway_tiles", {0.78f, 0.74f, 0.66f}},    {"subway_car", {0.20f, 0.45f, 0.62f}},
    {"subway_door", {0.70f, 0.72f, 0.74f}},     {"subway_bogie", {0.12f, 0.12f, 0.12f}},
    {"subway_handle", {0.80f, 0.10f, 0.10f}},   {"subway_lamp", {1.00f, 0.95f, 0.75f}},
    {"subway_glass", {0.55f, 0.70f, 0.80f, 0.18f}}, {"subway_desk", {0.22f, 0.24f, 0.27f}},
    {"subway_display", {0.04f, 0.05f, 0.07f}},
    {"subway_mission_spot", {0.95f, 0.75f, 0.10f}}, {"subway_mission_done", {0.20f, 0.80f, 0.30f}},
};
}  // namespace

void RegisterSubwayMaterials(engine::AssetRegistry& assets) {
    for (const Paint& p : kPaints) {
        auto m = engine::Material::Create(p.name);
        m->SetMainColor(p.color);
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
    r->mesh = engine::Mesh::Box(size);
    r->SetSharedMaterial(SubwayMaterial(material));
    if (solid) go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

}  // namespace content::subway
