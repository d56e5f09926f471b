/*
 * Builds the three recoloured body shells of each train family as templates, and hangs a loader
 * listing them on the head car of a finished train. The two halves meet only through names derived
 * from the train's template name, so registration and fitting must keep using the same naming
 * functions. Registration has to come first, since fitting looks the templates up by name while
 * the train is being built.
 */
#include "content/templates/trains/Liveries.h"

#include <memory>

#include "content/templates/MaterialLooks.h"
#include "content/templates/trains/CarBodies.h"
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
    // The search is pinned to position 0, so only a leading prefix is cut: "train_rail_bus" gives
    // "rail_bus", and a name without it passes unchanged.
    return trainTemplate.rfind("train_", 0) == 0 ? trainTemplate.substr(6) : trainTemplate;
}

// Bought liveries: red with a white band, blue with a yellow one, green with a cream one.
const PaintScheme kLiveries[kLiveriesPerFamily] = {
    {{0.78f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, {0.35f, 0.35f, 0.36f}, {0.13f, 0.13f, 0.14f}},
    {{0.1f, 0.28f, 0.72f}, {0.95f, 0.8f, 0.15f}, {0.5f, 0.52f, 0.55f}, {0.13f, 0.13f, 0.14f}},
    {{0.1f, 0.5f, 0.22f}, {0.92f, 0.88f, 0.72f}, {0.4f, 0.42f, 0.4f}, {0.13f, 0.13f, 0.14f}}};

// The first catalogue entry whose prefab bears this name decides; with no runtime, no catalogue or
// no match the train counts as not repaintable.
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
        // Livery numbers start at 1 but the scheme array at 0, so livery 3 takes kLiveries[2].
        material->SetMainTexture(SchemeTexture(name, kLiveries[n - 1]));
        engine::Material* paint = &assets.materials.Register(name, material);
        // The template runs long after this call, so it captures its own copy of the model rather
        // than the caller's reference.
        CarModel m = head;
        assets.AddTemplate(name, [name, m, paint] {
            auto* root = engine::GameObject::Create(name);
            AddBody(root->transform(), m, paint);  // the car's own shell in the livery's colours
            return root;
        });
    }
}

void FitLiveryLoader(engine::GameObject* train, const std::string& trainTemplate) {
    // The child count is checked before GetChild(0) below, which relies on cars being attached in
    // order, head car first.
    if (!train || train->transform()->childCount() == 0 || !IsRepaintable(trainTemplate)) return;
    auto& templates = engine::Runtime::Current().assets().templates;
    auto* loader = train->transform()->GetChild(0)->gameObject()->AddComponent<LiveryLoader>();
    loader->liveryTag = LiveryTag(trainTemplate);
    // Pushed in livery order, so list index 0 holds livery 1.
    for (int n = 1; n <= kLiveriesPerFamily; ++n)
        loader->allLiveriesPrefabs.push_back(templates.Find(LiveryTemplateName(trainTemplate, n)));
}

}  // namespace content
