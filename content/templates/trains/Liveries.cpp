/*
 * Creates the repaint variants of a train's head car and lets a train load them. Registration
 * makes one material and one template per variant; fitting puts a loader on the train's first
 * child and fills it with those templates. The two steps meet only through names derived from the
 * train template's name, so registration must come first and both must be given the same name.
 */
#include "content/templates/trains/Liveries.h"

#include <memory>

#include "content/templates/trains/RailVehicle.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/data/Catalogue.h"
#include "game/economy/liveries/LiveryLoader.h"

namespace content {

namespace {
std::string FamilyName(const std::string& trainTemplate) {
    // Drops the six characters of the prefix, so train_abc becomes abc; a name without the prefix
    // is returned unchanged.
    return trainTemplate.rfind("train_", 0) == 0 ? trainTemplate.substr(6) : trainTemplate;
}

const engine::Color kLiveryColors[kLiveriesPerFamily] = {{0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1},
                                                         {0.1f, 0.6f, 0.2f, 1}};

// Without a runtime or a catalogue the answer is false. Otherwise the first catalogue entry whose
// prefab has this name decides, and entries without a prefab are skipped.
bool IsRepaintable(const std::string& trainTemplate) {
    auto* rt = engine::Runtime::TryCurrent();
    auto* catalogue = rt ? rt->TryGet<SO::Catalogue>() : nullptr;
    if (!catalogue) return false;
    for (const auto* t : catalogue->trains.AllTrains)
        if (t && t->Prefab && t->Prefab->name == trainTemplate) return t->Repaintable;
    return false;
}
}  // namespace

std::string LiveryTag(const std::string& trainTemplate) { return "livery_" + FamilyName(trainTemplate); }

std::string LiveryTemplateName(const std::string& trainTemplate, int n) {
    return LiveryTag(trainTemplate) + "_" + std::to_string(n);
}

void RegisterLiveryTemplates(engine::AssetRegistry& assets, const std::string& trainTemplate, const CarModel& head) {
    for (int n = 1; n <= kLiveriesPerFamily; ++n) {
        std::string name = LiveryTemplateName(trainTemplate, n);
        auto material = std::make_shared<engine::Material>(name);
        // Variants are numbered from 1 but the colours from 0, so variant 1 takes the first
        // colour. Raising the number of variants needs a further colour for each.
        material->SetColor("_Color", kLiveryColors[n - 1]);
        engine::Material* paint = &assets.materials.Register(name, material);
        // The builder may run after this call has returned, so it captures a copy of the model
        // rather than the caller's reference. The material is held by pointer and has to stay
        // registered for as long as the template is used.
        CarModel m = head;
        assets.AddTemplate(name, [name, m, paint] {
            auto* root = engine::GameObject::Create(name);
            // Where the car's own paint sits: on the bogies, the car's length long.
            auto* body = engine::GameObject::Create("Body", root->transform());
            // The body's underside is at y 1: a car 3 high is centred at 2.5 and reaches up to 4.
            body->transform()->SetLocalPosition({0, 1.0f + m.height * 0.5f, 0});
            auto* r = body->AddComponent<engine::Renderer>();
            r->mesh = engine::Mesh::Box({m.width, m.height, m.length});
            // Shared by every copy built from this template, so changing the material repaints
            // them all.
            r->SetSharedMaterial(paint);
            return root;
        });
    }
}

void FitLiveryLoader(engine::GameObject* train, const std::string& trainTemplate) {
    // Leaves the train unchanged when there is no child to carry the loader or the catalogue does
    // not mark it as repaintable.
    if (!train || train->transform()->childCount() == 0 || !IsRepaintable(trainTemplate)) return;
    auto& templates = engine::Runtime::Current().assets().templates;
    auto* loader = train->transform()->GetChild(0)->gameObject()->AddComponent<LiveryLoader>();
    loader->liveryTag = LiveryTag(trainTemplate);
    for (int n = 1; n <= kLiveriesPerFamily; ++n)
        loader->allLiveriesPrefabs.push_back(templates.Find(LiveryTemplateName(trainTemplate, n)));
}

}  // namespace content
