#include "content/templates/chunks/ChunkScenery.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/Placeholders.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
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
constexpr float kSleeperSpacing = 5.0f;

// One mesh for all the sleepers of a track: a renderer per sleeper would be thousands.
std::shared_ptr<const Mesh> SleeperMesh() {
    static const auto mesh = [] {
        std::vector<std::pair<std::shared_ptr<const Mesh>, Vector3>> parts;
        auto sleeper = SharedBox({2.6f, 0.15f, 0.5f});
        for (float z = -kSpan * 0.5f; z < kSpan * 0.5f; z += kSleeperSpacing) parts.push_back({sleeper, {0, 0, z}});
        return Mesh::Combine(parts);
    }();
    return mesh;
}

void Track(Transform* chunk, const std::string& name, float x, bool joints) {
    auto* track = GameObject::Create(name, chunk);
    track->transform()->SetLocalPosition({x, 0, 0});
    AddLook(track, SharedBox({3.4f, 0.2f, kSpan}), "scenery_gravel");
    auto* sleepers = GameObject::Create("Sleepers", track->transform());
    sleepers->transform()->SetLocalPosition({0, 0.15f, 0});
    AddLook(sleepers, SleeperMesh(), "scenery_rails_side");
    for (float side : {-0.75f, 0.75f})
        BoxPart(side < 0 ? "RailLeft" : "RailRight", track->transform(), {side, 0.3f, 0}, {0.08f, 0.15f, kSpan},
                "scenery_rails");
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

}  // namespace

void Railway(Transform* chunk) {
    auto* ground = GameObject::Create("GroundLook", chunk);
    ground->transform()->SetLocalPosition({0, 0.01f, 0});
    AddLook(ground, Mesh::Plane(400, kSpan), "scenery_terrain");
    Track(chunk, "Track", 0, true);
    Track(chunk, "NeighbourTrack", kNeighbourTrackX, false);
}

void Trees(Transform* chunk, int perSide, float seed) {
    static const auto detail = Mesh::Combine({{SharedCylinder(0.3f, 4, 1), {0, 2, 0}},
                                              {SharedBox({4, 5, 4}), {0, 6.5f, 0}},
                                              {SharedBox({2.6f, 2, 2.6f}), {0, 9.8f, 0}}});
    static const auto simple = Mesh::Combine({{SharedBox({0.6f, 4, 0.6f}), {0, 2, 0}}, {SharedBox({4, 7, 4}), {0, 7.5f, 0}}});
    auto* root = GameObject::Create("Trees", chunk);
    const float step = kChunkLength / static_cast<float>(perSide);
    for (int i = 0; i < perSide; ++i) {
        // A fixed scatter, so every load of a chunk looks the same.
        float wobble = std::sin(seed + static_cast<float>(i) * 1.7f);
        float z = -kChunkLength * 0.5f + step * (static_cast<float>(i) + 0.5f);
        Lodded("TreeLeft" + std::to_string(i), root->transform(), {-25 - 15 * wobble, 0, z}, detail, simple,
               "scenery_trees");
        Lodded("TreeRight" + std::to_string(i), root->transform(), {30 + 12 * wobble, 0, z + step * 0.3f}, detail,
               simple, "scenery_trees");
    }
}

void Houses(Transform* chunk, float z) {
    static const auto detail =
        Mesh::Combine({{SharedBox({8, 5, 10}), {0, 2.5f, 0}}, {SharedBox({9, 1.5f, 11}), {0, 5.75f, 0}},
                       {SharedBox({1.2f, 2, 0.1f}), {0, 1, -5.05f}}});
    static const auto simple = Mesh::Combine({{SharedBox({8, 6.5f, 10}), {0, 3.25f, 0}}});
    auto* root = GameObject::Create("Houses", chunk);
    for (int i = 0; i < 3; ++i) {
        auto* house = Lodded("House" + std::to_string(i), root->transform(),
                             {-45.0f - 6.0f * static_cast<float>(i), 0, z + 30.0f * static_cast<float>(i)}, detail,
                             simple, "scenery_sand");
        BoxPart("Walls", house->transform()->Find("Normal"), {0, 2.5f, 0}, {7.9f, 4.9f, 9.9f}, "scenery_building");
    }
}

void LampPost(Transform* parent, float x, float z) {
    auto* post = BoxPart("LampPost", parent, {x, 3, z}, {0.2f, 6, 0.2f}, "scenery_metal");
    auto* head = GameObject::Create("Lamp", post->transform());
    head->transform()->SetLocalPosition({0, 3.1f, 0});
    auto* light = head->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 25;
    light->color = engine::Color(1, 0.85f, 0.6f, 1);
    head->AddComponent<LightEnabledReceiver>();
    head->AddComponent<SpriteLightReceiver>();
    auto* sprites = BoxPart(SpriteLightReceiver::kSpritesChildName, head->transform(), {0, 0, 0}, {0.5f, 0.5f, 0.5f},
                            "scenery_lamp_glow");
    sprites->SetActive(false);
}

void StationBuilding(Transform* parent, float x) {
    auto* building = BoxPart("StationBuilding", parent, {x, 4, 60}, {10, 8, 40}, "scenery_building");
    BoxPart("Roof", building->transform(), {0, 4.5f, 0}, {11, 1, 41}, "scenery_sand");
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
    BoxPart("WallLeft", tunnel->transform(), {-9, 4, 0}, {4, 8, 300}, "scenery_building");
    BoxPart("WallRight", tunnel->transform(), {kNeighbourTrackX + 5, 4, 0}, {4, 8, 300}, "scenery_building");
    BoxPart("Roof", tunnel->transform(), {kNeighbourTrackX * 0.5f, 9, 0}, {kNeighbourTrackX + 22, 2, 300},
            "scenery_building");
    BoxPart("Hill", tunnel->transform(), {kNeighbourTrackX * 0.5f, 20, 0}, {120, 20, 280}, "scenery_terrain");
    for (float lz : {-100.0f, 0.0f, 100.0f}) LampPost(tunnel->transform(), -6.5f, lz);
}

}  // namespace content
