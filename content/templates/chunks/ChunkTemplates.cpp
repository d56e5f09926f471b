/*
 * Builds the chunks a train runs through and registers a builder for each under its template name.
 * Apart from the bare station variants, every builder starts from Stretch, which lays the ground,
 * the track and their colliders, and then adds scenery, traffic or platforms at fixed places.
 * Ordinary stations build no platforms themselves: they hand a StationLoader the variants found in
 * the registry, so those must be registered before a station chunk is built. Start and end
 * stations have their platforms built in. Positions are in the chunk's own space, with z 0 at its
 * middle, x 0 on the player's track and y 0 at ground level.
 */
#include "content/templates/chunks/ChunkTemplates.h"

#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/MeshKit.h"
#include "content/templates/chunks/ChunkScenery.h"
#include "content/templates/chunks/ChunkTraffic.h"
#include "content/templates/trains/RailVehicle.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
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

// Makes a collider without a look; a caller that wants it seen adds one to the returned object.
// The size goes to the collider and not to the transform's scale, so children are placed in plain
// units from the box's centre.
GameObject* Box(const std::string& name, engine::Transform* parent, Vector3 centre, Vector3 size,
                const std::string& tag = "Untagged") {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(centre);
    go->SetTag(tag);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

// Ground and track bed along the whole chunk: the colliders the walkers stand on, and what draws.
GameObject* Stretch(const std::string& name) {
    auto* root = GameObject::Create(name);
    // Centred at -0.5 and 1 thick, so its top is at y 0, where platforms and posts stand. It
    // reaches x -30 to 30, far less than the drawn ground, which is 400 wide. The extra 2 is one
    // unit beyond each end of the chunk, the same span the drawn track has.
    Box("Ground", root->transform(), {0, -0.5f, 0}, {60, 1, kChunkLength + 2});
    Box("Track", root->transform(), {0, 0.1f, 0}, {3, 0.2f, kChunkLength + 2});
    Railway(root->transform());
    return root;
}

engine::Transform* TrafficRoot(GameObject* chunk) {
    return GameObject::Create("Traffic", chunk->transform())->transform();
}

// A platform's furniture in one mesh: a painted safety line along the edge and shelters with
// posts, a back wall and a roof.
std::shared_ptr<const engine::Mesh> PlatformFurniture(float height, float length, float edgeSide) {
    // Heights are measured from the platform's centre, so height * 0.5 is its walking surface.
    // edgeSide is the sign of local x towards the track: the right platform passes -1, which puts
    // the line at local -1.7 (x 2.8 in the chunk) and the shelter's back wall at local 1.6 (x
    // 6.1).
    MeshKit kit;
    // The line's underside is 0.001 above the surface; level with it, the two faces would flicker
    // against each other.
    kit.Box({edgeSide * 1.7f, height * 0.5f + 0.006f, 0}, {0.18f, 0.01f, length}, Uv::Tile(1));
    for (float z : {-90.0f, 0.0f, 90.0f}) {
        const float back = -edgeSide * 1.6f, front = -edgeSide * 0.2f;
        for (float dz : {-3.8f, 3.8f}) kit.Box({front, height * 0.5f + 1.3f, z + dz}, {0.1f, 2.6f, 0.1f}, Uv::Tile(1));
        kit.Box({back, height * 0.5f + 1.2f, z}, {0.08f, 2.4f, 8}, Uv::Tile(1));
        // The roof's underside is 2.6 above the surface, exactly the height of the posts, while
        // the back wall ends at 2.4 and leaves a gap below it.
        kit.Box({(front + back) * 0.5f, height * 0.5f + 2.65f, z}, {2.2f, 0.1f, 8.4f}, Uv::Tile(1));
        kit.Box({(front + back) * 0.5f, height * 0.5f + 0.45f, z}, {0.5f, 0.08f, 3}, Uv::Tile(1));  // bench
    }
    return kit.Build();
}

// Builds the pair of platforms and the station building for any parent, a whole chunk or a bare
// variant. The length is the 900 of the stop window plus 400, so platforms run from z -650 to 650,
// 200 beyond the window at each end. kDeadEndZ counts on that 200, so the two have to change
// together.
void Platforms(engine::Transform* parent, float height) {
    const float length = kStopWindowMaxZ - kStopWindowMinZ + 400;
    for (float side : {-1.0f, 1.0f}) {
        // Half the height as centre keeps the foot on the ground whatever the height. With x 4.5
        // and width 4 the near edge is 2.5 from the track's middle.
        auto* p = Box(side < 0 ? "PlatformLeft" : "PlatformRight", parent, {side * 4.5f, height / 2, 0},
                      {4, height, length}, "Platform");
        AddLook(p, MeshKit().Box({0, 0, 0}, {4, height, length}, Uv::Tile(2)).Build(), "scenery_platform");
        AddLook(GameObject::Create("Edge", p->transform()), PlatformFurniture(height, length, -side),
                "scenery_shelter");
    }
    StationBuilding(parent, -12);
}

// The kinds of plain stretch between stations; each carries a level crossing so that every leg
// of a route meets road traffic.
enum class Plain { Forest, Field, River, Hills };

// Puts fixed contents on a stretch, with moving things under the Traffic child and still ones
// under the root. The last argument of Trees picks the scatter: the same number repeats the same
// forest, so each kind has its own.
GameObject* PlainChunk(const std::string& name, Plain kind) {
    auto* root = Stretch(name);
    engine::Transform* traffic = TrafficRoot(root);
    switch (kind) {
        case Plain::Forest:
            // The tree count is scaled and rounded down per piece of the chunk: 40 gives 40 * 6 /
            // 16 = 15 a side in each of 16 pieces, while the field's 10 gives 3.
            Trees(root->transform(), 40, 1);
            LevelCrossing(traffic, -1200);
            Flyers(traffic, 3, 25);
            break;
        case Plain::Field:
            Trees(root->transform(), 10, 2);
            Houses(root->transform(), 600);
            LevelCrossing(traffic, -800);
            RoadMover(traffic, -70, 1.2f);
            Flyers(traffic, 2, 30);
            break;
        case Plain::River:
            Trees(root->transform(), 16, 3);
            LevelCrossing(traffic, -1500);
            for (float z : {800.0f, 1000.0f, 1200.0f}) BobbingProp(traffic, -60, z);
            Flyers(traffic, 4, 15);
            break;
        case Plain::Hills:
            Trees(root->transform(), 20, 4);
            // The tunnel is 300 long, so it covers z 1350 to 1650, well away from the crossing at
            // -1000.
            Tunnel(root->transform(), 1500);
            LevelCrossing(traffic, -1000);
            break;
    }
    return root;
}

// The station's name on a sign beside the line, read from the train.
void NameBoard(engine::Transform* parent) {
    // The sign's face towards the track is at x -7.01 and the text below stands at -6.98, just in
    // front of it, so the board does not hide the letters. The text is a sibling of the sign, so
    // moving one means moving the other.
    auto* sign = TiledPart("NameSign", parent, {-7.05f, 4, 0}, {0.08f, 0.9f, 5}, "train_board", 1);
    for (float z : {-2.3f, 2.3f}) TiledPart("Post", sign->transform(), {0, -2, z}, {0.1f, 4, 0.1f}, "scenery_metal", 1);
    auto* board = GameObject::Create("NameBoard", parent);
    board->transform()->SetLocalPosition({-6.98f, 4, 0});
    // Text reads from behind its local +z: turned so that it faces the track.
    board->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -90, 0));
    auto* text = board->AddComponent<engine::TextMesh>();
    text->characterSize = 0.5f;
    board->AddComponent<StationNameTable>()->targetText = text;
}

GameObject* StationChunk(const std::string& name, const engine::AssetRegistry& assets) {
    auto* root = Stretch(name);
    auto* loader = GameObject::Create("StationLoader", root->transform())->AddComponent<StationLoader>();
    // The order matters: the two index lists below are positions in this one. The first two
    // variants have platforms 0.3 and 0.25 high, the last two 1.1, so a variant added in the
    // middle shifts the indexes after it.
    for (const char* v : {"station_low_brick", "station_low_wooden", "station_high_concrete", "station_high_canopy"})
        loader->stationPrefabs.push_back(assets.templates.Find(v));
    loader->stationLowPlatformIndexes = {0, 1};
    loader->stationHighPlatformIndexes = {2, 3};
    NameBoard(root->transform());
    Trees(root->transform(), 8, 5);
    Houses(root->transform(), -900);
    return root;
}

// The platform height is fixed here and no StationLoader is added, so the station looks the same
// each time it is built.
GameObject* FixedStation(const std::string& name, float platformHeight) {
    auto* root = Stretch(name);
    Platforms(root->transform(), platformHeight);
    NameBoard(root->transform());
    Trees(root->transform(), 8, 6);
    return root;
}

// A terminus: the line ends just past its platforms, and a train that runs on is stopped there.
GameObject* DeadEndStation(const std::string& name) {
    GameObject* root = FixedStation(name, 1.1f);
    // The trigger is built on its own and then hung under the chunk, so its position is set after
    // the parent and counts from the chunk's middle. kDeadEndZ comes to -730, which is 80 past the
    // platforms' end at -650.
    GameObject* stop = BuildEndTrigger("EndTrigger");
    stop->transform()->SetParent(root->transform(), false);
    stop->transform()->SetLocalPosition({0, 0, kDeadEndZ});
    return root;
}

}  // namespace

// Fills the registry in order of dependence: traffic, station variants, then the chunks that use
// them. Each builder returns a new root named after its template.
void RegisterChunkTemplates(engine::AssetRegistry& assets) {
    // Traffic templates first: the crossings' lights take the red-signal message when built.
    RegisterTrafficTemplates(assets);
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
        // Box is called without a tag here, so the canopy is solid but does not count as a
        // platform. Its underside is at 4.85, above the shelter roofs, whose tops are at 1.1 + 2.7
        // = 3.8.
        AddLook(Box("Canopy", v->transform(), {4.5f, 5, 0}, {5, 0.3f, 300}),
                MeshKit().Box({0, 0, 0}, {5, 0.3f, 300}, Uv::Tile(3)).Build(), "scenery_sand");
        return v;
    });

    // The station builders keep this pointer and search the registry when they run, so the
    // registry must outlive them.
    engine::AssetRegistry* reg = &assets;
    for (const char* name : {"chunk_station", "location_village_station", "location_town_station"}) {
        // The name is copied into a string that the builder owns, since the builder may run after
        // this loop is over.
        std::string n = name;
        assets.AddTemplate(n, [n, reg] { return StationChunk(n, *reg); });
    }
    for (const char* name : {"chunk_menu", "chunk_depot", "chunk_editor_yard"}) {
        std::string n = name;
        assets.AddTemplate(n, [n] {
            auto* root = Stretch(n);
            Trees(root->transform(), 6, 7);
            for (float z : {-200.0f, 0.0f, 200.0f}) LampPost(root->transform(), -4, z);
            return root;
        });
    }
    // Each kind is listed under a route name and an editor name, and both build the same contents.
    const std::pair<const char*, Plain> plains[] = {
        {"chunk_plain_forest", Plain::Forest},   {"chunk_plain_field", Plain::Field},
        {"chunk_plain_river", Plain::River},     {"chunk_plain_hills", Plain::Hills},
        {"location_forest", Plain::Forest},      {"location_field", Plain::Field},
        {"location_river_bridge", Plain::River}, {"location_hills", Plain::Hills}};
    for (auto [name, kind] : plains) {
        std::string n = name;
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        Plain k = kind;
        assets.AddTemplate(n, [n, k] { return PlainChunk(n, k); });
    }
    assets.AddTemplate("location_freight_yard", [] {
        auto* root = Stretch("location_freight_yard");
        Houses(root->transform(), 0);
        Trees(root->transform(), 6, 8);
        // Sidings fill the neighbouring track: no traffic train while this yard is loaded.
        root->AddComponent<LocationSettings>()->npcTrainsMode = NpcTrainsSettings::Disable;
        return root;
    });
    assets.AddTemplate("chunk_start_station", [] { return FixedStation("chunk_start_station", 1.1f); });
    assets.AddTemplate("chunk_end_terminus", [] { return DeadEndStation("chunk_end_terminus"); });
    assets.AddTemplate("chunk_end_airport", [] { return DeadEndStation("chunk_end_airport"); });
}

}  // namespace content
