#include "content/templates/chunks/ChunkScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/MeshKit.h"
#include "content/templates/Placeholders.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/world/scenery/LightEnabledReceiver.h"
#include "game/world/scenery/LodManager.h"
#include "game/world/scenery/RandomSoundsPlayer.h"
#include "game/world/scenery/SpriteLightReceiver.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;

constexpr float kSpan = kChunkLength + 2;
// Long static runs are cut into pieces this long, so the renderer leaves out what is behind
// the camera or beyond the far plane while each piece stays one draw.
constexpr float kPieceLength = 500.0f;
constexpr int kPieces = static_cast<int>(kSpan / kPieceLength) + 1;

float PieceCentre(int i) { return -kSpan * 0.5f + kPieceLength * (static_cast<float>(i) + 0.5f); }

// Puts both models under one root at the same spot and gives them to the LodManager. The meshes
// arrive as shared pointers by value, so moving them on here leaves the caller's static copies
// intact for the next tree or house.
GameObject* Lodded(const std::string& name, Transform* parent, Vector3 at, std::shared_ptr<const Mesh> detail,
                   std::shared_ptr<const Mesh> simple, const std::string& material) {
    auto* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition(at);
    auto* normal = GameObject::Create("Normal", root->transform());
    AddLook(normal, std::move(detail), material);
    auto* lod = GameObject::Create("Lod", root->transform());
    AddLook(lod, std::move(simple), material);
    auto* switcher = root->AddComponent<LodManager>();
    switcher->Normal = normal;
    switcher->Lod = lod;
    return root;
}

// Sleepers are drawn one by one only near the camera, a short stretch to a renderer: thousands of
// small boxes far away cost the software renderer more than the whole near scene. Under them, all
// along the track, a band is textured with the same sleepers a period apart (its texture tiles
// every spacing, a sleeper at each tile's start), so far off it reads as the track and near it
// lies under the sleepers as the ballast between them.
constexpr int kSleeperStretches = 5;
constexpr float kSleeperStretch = kPieceLength / kSleeperStretches;
constexpr float kSleeperDrawDistance = 70.0f;

// The sleepers of stretch k of a band piece, at whole spacings from the piece's middle (which is
// itself at a whole spacing, so they stand on the band's); only what is seen from above the
// track: the top and the two long sides.
std::shared_ptr<const Mesh> SleeperMesh(int k) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<const Mesh>, kSleeperStretches> all;
        for (int s = 0; s < kSleeperStretches; ++s) {
            const float from = -kPieceLength * 0.5f + kSleeperStretch * static_cast<float>(s);
            MeshKit kit;
            for (auto j = static_cast<int>(std::ceil(from / kSleeperSpacing));
                 static_cast<float>(j) * kSleeperSpacing < from + kSleeperStretch; ++j)
                kit.Box({0, 0.0f, static_cast<float>(j) * kSleeperSpacing}, {2.6f, 0.15f, kSleeperWidth},
                        Uv::Tile(1.3f), MeshKit::kPlusY | MeshKit::kPlusZ | MeshKit::kMinusZ);
            all[static_cast<size_t>(s)] = kit.Build();
        }
        return all;
    }();
    return meshes[static_cast<size_t>(k)];
}

// The band, its top a little under the sleepers' tops.
std::shared_ptr<const Mesh> SleeperBand() {
    static const auto mesh = MeshKit().Box({0, -0.05f, 0}, {2.6f, 0.15f, kPieceLength}, Uv::Tile(kSleeperSpacing)).Build();
    return mesh;
}

// Flat ground and the track bed take no part in the shadow map: they only receive.
void Flat(GameObject* go, std::shared_ptr<const Mesh> mesh, const char* material) {
    AddLook(go, std::move(mesh), material)->castShadows = false;
}

void Track(Transform* chunk, const std::string& name, float x, bool joints) {
    auto* track = GameObject::Create(name, chunk);
    track->transform()->SetLocalPosition({x, 0, 0});
    static const auto bed = MeshKit()
                                .Extrude({{-2.2f, -0.1f}, {2.2f, -0.1f}, {1.5f, 0.1f}, {-1.5f, 0.1f}}, -kSpan * 0.5f,
                                         kSpan * 0.5f, Uv::Tile(1.5f))
                                .Build();
    Flat(track, bed, "scenery_gravel");
    auto* sleepers = GameObject::Create("Sleepers", track->transform());
    sleepers->transform()->SetLocalPosition({0, 0.15f, 0});
    for (int i = 0; i < kPieces; ++i) {
        // The band's tiles start at whole spacings from the chunk's middle, as its sleepers do.
        auto* piece = GameObject::Create("Sleepers" + std::to_string(i), sleepers->transform());
        piece->transform()->SetLocalPosition({0, 0, std::round(PieceCentre(i) / kSleeperSpacing) * kSleeperSpacing});
        Flat(piece, SleeperBand(), "scenery_rails_side12");
        // The stretches are renderers of the one object: an object each would cost every frame.
        for (int k = 0; k < kSleeperStretches; ++k) {
            engine::Renderer* stretch = AddLook(piece, SleeperMesh(k), "scenery_rails_side");
            stretch->castShadows = false;
            stretch->drawDistance = kSleeperDrawDistance;
        }
    }
    static const auto rail = MeshKit()
                                 .Box({0, -0.045f, 0}, {0.16f, 0.03f, kSpan}, Uv::Tile(2))
                                 .Box({0, 0, 0}, {0.03f, 0.07f, kSpan}, Uv::Tile(2))
                                 .Box({0, 0.05f, 0}, {0.08f, 0.04f, kSpan}, Uv::Tile(2))
                                 .Build();
    for (float side : {-0.75f, 0.75f}) {
        auto* r = GameObject::Create(side < 0 ? "RailLeft" : "RailRight", track->transform());
        r->transform()->SetLocalPosition({side, 0.3f, 0});
        Flat(r, rail, "scenery_rails");
    }
    if (!joints) return;
    auto* jointsRoot = GameObject::Create("RailJoints", track->transform());
    int i = 0;
    for (float z = -kSpan * 0.5f + kRailJointSpacing; z < kSpan * 0.5f; z += kRailJointSpacing) {
        auto* joint = GameObject::Create("railTrigger" + std::to_string(i++), jointsRoot->transform());
        joint->transform()->SetLocalPosition({0, 0.4f, z});
        auto* box = joint->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f, 0.6f, 0.3f});
        box->SetIsTrigger(true);
    }
}


}  // namespace

GameObject* TiledPart(const std::string& name, Transform* parent, Vector3 at, Vector3 size, const std::string& material,
                      float tile) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    AddLook(go, MeshKit().Box({0, 0, 0}, size, Uv::Tile(tile)).Build(), material);
    return go;
}

void Railway(Transform* chunk) {
    auto* ground = GameObject::Create("GroundLook", chunk);
    ground->transform()->SetLocalPosition({0, 0.0f, 0});
    static const auto plane = MeshKit().Box({0, 0, 0}, {400, 0.02f, kSpan}, Uv::Tile(6)).Build();
    Flat(ground, plane, "scenery_terrain");
    Track(chunk, "Track", 0, true);
    Track(chunk, "NeighbourTrack", kNeighbourTrackX, false);
}

namespace {
// A broadleaf tree (two crowns) or a conifer (three narrowing tiers), at base, scaled.
void Tree(MeshKit& kit, Vector3 base, float scale, bool conifer, bool simple) {
    const Uv trunk = Uv::Row(0, 2), crown = Uv::Row(1, 2);
    kit.Cylinder(base + Vector3(0, 2 * scale, 0), 0.25f * scale, 4 * scale, 1, trunk, simple ? 4 : 6);
    if (conifer) {
        for (int t = 0; t < (simple ? 1 : 3); ++t) {
            const float k = 1.0f - 0.28f * static_cast<float>(t);
            kit.Cylinder(base + Vector3(0, (4.5f + 2.6f * static_cast<float>(t)) * scale, 0), 2.4f * k * scale,
                         2.8f * scale, 1, crown, simple ? 4 : 7);
        }
        return;
    }
    kit.Cylinder(base + Vector3(0, 6.0f * scale, 0), 2.8f * scale, 4.0f * scale, 1, crown, simple ? 4 : 8);
    if (!simple) kit.Cylinder(base + Vector3(0, 8.6f * scale, 0), 1.9f * scale, 1.6f * scale, 1, crown, 7);
}
}  // namespace

void Trees(Transform* chunk, int perSide, float seed) {
    auto* root = GameObject::Create("Trees", chunk);
    // A fixed scatter, so every load of a chunk looks the same; several trees per scatter point
    // in clumps, merged per piece of the chunk so a forest costs a few draws.
    const int perPiece = std::max(2, perSide * 6 / kPieces);
    for (int p = 0; p < kPieces; ++p) {
        MeshKit detail, simple;
        for (int i = 0; i < perPiece; ++i) {
            for (float side : {-1.0f, 1.0f}) {
                const float k = seed * 13.1f + static_cast<float>(p * 97 + i) * 1.7f + side;
                const float z = kPieceLength * ((static_cast<float>(i) + 0.5f) / static_cast<float>(perPiece) - 0.5f) +
                                20 * std::sin(k * 3.3f);
                const float x = side * (24 + 20 * (0.5f + 0.5f * std::sin(k)));
                const float scale = 0.8f + 0.4f * (0.5f + 0.5f * std::sin(k * 2.1f));
                const bool conifer = std::sin(k * 5.7f) > 0.2f;
                Tree(detail, {x, 0, z}, scale, conifer, false);
                Tree(simple, {x, 0, z}, scale, conifer, true);
            }
        }
        Lodded("Trees" + std::to_string(p), root->transform(), {0, 0, PieceCentre(p)}, detail.Build(), simple.Build(),
               "scenery_trees");
    }
}

namespace {
// A house: walls in brick or plaster with their windows, and a pitched roof.
std::shared_ptr<const Mesh> HouseWalls(bool simple) {
    MeshKit kit;
    kit.Box({0, 2.5f, 0}, {8, 5, 10}, Uv::Tile(4));
    if (!simple) kit.Box({0, 1.05f, -5.03f}, {1.2f, 2.1f, 0.06f}, Uv::Tile(4));
    return kit.Build();
}

std::shared_ptr<const Mesh> HouseRoof() {
    const Profile gable{{-4.6f, 0}, {4.6f, 0}, {0, 3.2f}};
    return MeshKit().Extrude(gable, -5.4f, 5.4f, Uv::Tile(3), true, true, {0, 5, 0}).Build();
}
}  // namespace

void Houses(Transform* chunk, float z) {
    static const auto roof = HouseRoof();
    static const auto walls = HouseWalls(false);
    static const auto simple = HouseWalls(true);
    auto* root = GameObject::Create("Houses", chunk);
    for (int i = 0; i < 3; ++i) {
        auto* house = Lodded("House" + std::to_string(i), root->transform(),
                             {-45.0f - 6.0f * static_cast<float>(i), 0, z + 30.0f * static_cast<float>(i)}, walls,
                             simple, i % 2 ? "scenery_plaster" : "scenery_building");
        auto* top = GameObject::Create("Roof", house->transform());
        AddLook(top, roof, "scenery_sand");
    }
}

void LampPost(Transform* parent, float x, float z) {
    auto* post = BoxPart("LampPost", parent, {x, 3, z}, {0.2f, 6, 0.2f}, "scenery_metal");
    auto* head = GameObject::Create("Lamp", post->transform());
    // The post is 6 high and centred on its object, so its top is at local y 3 and the lamp sits
    // just above it.
    head->transform()->SetLocalPosition({0, 3.1f, 0});
    auto* light = head->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 25;
    light->color = engine::Color(1, 0.85f, 0.6f, 1);
    head->AddComponent<LightEnabledReceiver>();
    head->AddComponent<SpriteLightReceiver>();
    auto* sprites = BoxPart(SpriteLightReceiver::kSpritesChildName, head->transform(), {0, 0, 0}, {0.5f, 0.5f, 0.5f},
                            "scenery_lamp_glow");
    // The glow starts hidden. Its object takes its name from the receiver's own constant, so the
    // two cannot drift apart.
    sprites->SetActive(false);
}

void StationBuilding(Transform* parent, float x) {
    static const auto walls = MeshKit().Box({0, 0, 0}, {10, 8, 40}, Uv::Tile(4)).Build();
    static const auto roof =
        MeshKit()
            .Extrude({{-5.6f, 0}, {5.6f, 0}, {0, 2.6f}}, -20.6f, 20.6f, Uv::Tile(3), true, true, {0, 4, 0})
            .Build();
    auto* building = GameObject::Create("StationBuilding", parent);
    building->transform()->SetLocalPosition({x, 4, 60});
    AddLook(building, walls, "scenery_building");
    AddLook(GameObject::Create("Roof", building->transform()), roof, "scenery_sand");
    auto* speech = GameObject::Create("PlatformSpeech", parent);
    speech->transform()->SetLocalPosition({x * 0.6f, 1.5f, 0});
    auto* player = speech->AddComponent<RandomSoundsPlayer>();
    player->minDelay = 4;
    player->maxDelay = 12;
    auto* source = speech->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    PlaceInWorld(source, 25);
    player->audioSource = source;
    auto& clips = engine::Runtime::Current().assets().clips;
    for (int i = 1; i <= 4; ++i)
        if (auto* clip = clips.Find("platform_speech" + std::to_string(i))) player->speechClips.push_back(clip);
    for (float z : {-300.0f, -100.0f, 100.0f, 300.0f}) LampPost(parent, x > 0 ? x - 2 : x + 2, z);
}

void Tunnel(Transform* chunk, float z) {
    auto* tunnel = GameObject::Create("Tunnel", chunk);
    tunnel->transform()->SetLocalPosition({0, 0, z});
    TiledPart("WallLeft", tunnel->transform(), {-9, 4, 0}, {4, 8, 300}, "scenery_tunnel", 4);
    TiledPart("WallRight", tunnel->transform(), {kNeighbourTrackX + 5, 4, 0}, {4, 8, 300}, "scenery_tunnel", 4);
    TiledPart("Roof", tunnel->transform(), {kNeighbourTrackX * 0.5f, 9, 0}, {kNeighbourTrackX + 22, 2, 300},
              "scenery_tunnel", 4);
    TiledPart("Hill", tunnel->transform(), {kNeighbourTrackX * 0.5f, 20, 0}, {120, 20, 280}, "scenery_terrain", 4);
    for (float lz : {-100.0f, 0.0f, 100.0f}) LampPost(tunnel->transform(), -6.5f, lz);
}

}  // namespace content
