#include "content/templates/chunks/ChunkTemplates.h"

#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextMesh.h"
#include "game/world/LocationSettings.h"
#include "game/world/StationLoader.h"
#include "game/world/StationNameTable.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Box(const std::string& name, engine::Transform* parent, Vector3 centre, Vector3 size,
                const std::string& tag = "Untagged") {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(centre);
    go->SetTag(tag);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

// Ground and track bed along the whole chunk.
GameObject* Stretch(const std::string& name) {
    auto* root = GameObject::Create(name);
    Box("Ground", root->transform(), {0, -0.5f, 0}, {60, 1, kChunkLength + 2});
    Box("Track", root->transform(), {0, 0.1f, 0}, {3, 0.2f, kChunkLength + 2});
    return root;
}

void Platforms(engine::Transform* parent, float height) {
    const float length = kStopWindowMaxZ - kStopWindowMinZ + 400;
    Box("PlatformLeft", parent, {-4.5f, height / 2, 0}, {4, height, length}, "Platform");
    Box("PlatformRight", parent, {4.5f, height / 2, 0}, {4, height, length}, "Platform");
}

void NameBoard(engine::Transform* parent) {
    auto* board = GameObject::Create("NameBoard", parent);
    board->transform()->SetLocalPosition({-7, 4, 0});
    auto* text = board->AddComponent<engine::TextMesh>();
    board->AddComponent<StationNameTable>()->targetText = text;
}

GameObject* StationChunk(const std::string& name, const engine::AssetRegistry& assets) {
    auto* root = Stretch(name);
    auto* loader = GameObject::Create("StationLoader", root->transform())->AddComponent<StationLoader>();
    for (const char* v : {"station_low_brick", "station_low_wooden", "station_high_concrete", "station_high_canopy"})
        loader->stationPrefabs.push_back(assets.templates.Find(v));
    loader->stationLowPlatformIndexes = {0, 1};
    loader->stationHighPlatformIndexes = {2, 3};
    NameBoard(root->transform());
    return root;
}

GameObject* FixedStation(const std::string& name, float platformHeight) {
    auto* root = Stretch(name);
    Platforms(root->transform(), platformHeight);
    NameBoard(root->transform());
    return root;
}

}  // namespace

void RegisterChunkTemplates(engine::AssetRegistry& assets) {
    // Station variants first: station chunks look them up while they are built.
    assets.AddTemplate("station_low_brick", [] {
        auto* v = GameObject::Create("station_low_brick");
        Platforms(v->transform(), 0.3f);
        return v;
    });
    assets.AddTemplate("station_low_wooden", [] {
        auto* v = GameObject::Create("station_low_wooden");
        Platforms(v->transform(), 0.25f);
        return v;
    });
    assets.AddTemplate("station_high_concrete", [] {
        auto* v = GameObject::Create("station_high_concrete");
        Platforms(v->transform(), 1.1f);
        return v;
    });
    assets.AddTemplate("station_high_canopy", [] {
        auto* v = GameObject::Create("station_high_canopy");
        Platforms(v->transform(), 1.1f);
        Box("Canopy", v->transform(), {4.5f, 5, 0}, {5, 0.3f, 300});
        return v;
    });

    engine::AssetRegistry* reg = &assets;
    for (const char* name : {"chunk_station", "location_village_station", "location_town_station"}) {
        std::string n = name;
        assets.AddTemplate(n, [n, reg] { return StationChunk(n, *reg); });
    }
    for (const char* name : {"chunk_menu", "chunk_depot", "chunk_editor_yard", "chunk_plain_forest",
                             "chunk_plain_field", "chunk_plain_river", "chunk_plain_hills", "location_forest",
                             "location_field", "location_river_bridge", "location_hills"}) {
        std::string n = name;
        assets.AddTemplate(n, [n] { return Stretch(n); });
    }
    assets.AddTemplate("location_freight_yard", [] {
        auto* root = Stretch("location_freight_yard");
        // Sidings fill the neighbouring track: no traffic train while this yard is loaded.
        root->AddComponent<LocationSettings>()->npcTrainsMode = NpcTrainsSettings::Disable;
        return root;
    });
    assets.AddTemplate("chunk_start_station", [] { return FixedStation("chunk_start_station", 1.1f); });
    assets.AddTemplate("chunk_end_terminus", [] { return FixedStation("chunk_end_terminus", 1.1f); });
    assets.AddTemplate("chunk_end_airport", [] { return FixedStation("chunk_end_airport", 1.1f); });
}

}  // namespace content
