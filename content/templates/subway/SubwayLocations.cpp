/*
 * Assembles the places the subway train runs through: underground stations registered as
 * templates, and the open-air first chunk built directly. Both kinds share the same helpers for
 * track, rail path, tunnel and switch trigger, so a train meets the same rail line and the same
 * trigger position in each. The station builder also ties its path and respawn point into a
 * settings component on the root. Positions are local to the location's root, with the rails along
 * z at x 0.
 */
#include "content/templates/subway/SubwayLocations.h"

#include "content/templates/subway/SubwayGeometry.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextMesh.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/RailroadEngine/WayPoint.h"
#include "game/subway/SubwayDigitalClock.h"
#include "game/subway/SubwayLocationSettingsMaster.h"
#include "game/subway/SubwayLocationSwitcherTrigger.h"
#include "game/subway/SubwayTunnelPositionsData.h"

namespace content::subway {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using RailroadEngine::Scripts::RailwayPath;
using RailroadEngine::Scripts::WayPoint;
using SubwayMode::SubwayTunnelPositionsData;

constexpr float kMid = kLocationLength / 2;

RailwayPath* Path(Transform* root) {
    auto* go = GameObject::Create("RailwayPath", root);
    auto* path = go->AddComponent<RailwayPath>();
    // Points are direct children in path order: the path sorts them by sibling index.
    const int count = static_cast<int>(kLocationLength / kPointSpacing) + 1;
    // 2000 / 100 gives 20 gaps and therefore 21 points, from z 0 to z 2000. Without the extra one
    // the path would end at 1900, before the switch trigger at 1950.
    for (int i = 0; i < count; ++i) {
        auto* p = GameObject::Create("Point" + std::to_string(i), go->transform());
        p->transform()->SetLocalPosition({0, 0, static_cast<float>(i) * kPointSpacing});
        p->AddComponent<WayPoint>();
    }
    return path;
}

// The bed's top lies at y 0, the rail level, and it reaches 100 units past either end of the path,
// from z -100 to 2100.
void Track(Transform* root) {
    // From wall to wall of the tunnel; under the platform where there is one.
    Block("TrackBed", root, {0, -0.25f, kMid}, {6, 0.5f, kLocationLength + 200}, "subway_ballast");
}

void SwitchTrigger(Transform* root) {
    auto* go = GameObject::Create("LocationSwitchTrigger", root);
    go->transform()->SetLocalPosition({0, 2, kSwitchTriggerZ});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Covers y 0 to 4 and z 1948 to 1952 across the full width of the track bed, so a train on the
    // rails has to pass through it.
    box->SetSize({6, 4, 4});
    box->SetIsTrigger(true);
    go->AddComponent<SubwayMode::SubwayLocationSwitcherTrigger>();
}

// A tunnel tube from z0 to z1: side walls and a roof around the track.
void Tunnel(Transform* root, float z0, float z1) {
    const float length = z1 - z0, mid = (z0 + z1) / 2;
    // The inner faces stand at x -3 and 3, the edges of the track bed, and the walls end at y 5.5,
    // where the roof's underside begins.
    Block("TunnelWallLeft", root, {-3.5f, 2.5f, mid}, {1, 6, length}, "subway_tunnel");
    Block("TunnelWallRight", root, {3.5f, 2.5f, mid}, {1, 6, length}, "subway_tunnel");
    Block("TunnelRoof", root, {0, 6, mid}, {8, 1, length}, "subway_tunnel");
}

// Stores the tunnel's z range as data on the location's root. It is separate from the drawn walls,
// so callers pass the same two numbers here and to Tunnel.
SubwayTunnelPositionsData* Tunnels(GameObject* root, float startZ, float endZ) {
    auto* data = root->AddComponent<SubwayTunnelPositionsData>();
    data->segments.push_back({startZ, endZ});
    return data;
}

void Clock(Transform* parent, Vector3 at) {
    auto* go = GameObject::Create("PlatformClock", parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::TextMesh>()->text = "00:00:00";
    auto* interval = GameObject::Create("SinceLastTrain", go->transform());
    interval->transform()->SetLocalPosition({0, -0.6f, 0});
    auto* clock = go->AddComponent<SubwayMode::SubwayDigitalClock>();
    clock->intervalOtherLabel = interval->AddComponent<engine::TextMesh>();
}

GameObject* Underground(int index) {
    auto* root = GameObject::Create(LocationTemplateName(index));
    Transform* t = root->transform();
    Track(t);
    // The station hall: a platform on the left, a tiled back wall and a ceiling.
    auto* hall = GameObject::Create("Station", t);
    // Spans x -6 to -1.6: from the face of the back wall to just short of the carriage side at
    // -1.5. The hall's parts run from z -20 to 320, so they overlap the tunnel that starts at 300.
    Block("PlatformLeft", hall->transform(), {-3.8f, kFloorY / 2, kStationEndZ / 2}, {4.4f, kFloorY, kStationEndZ + 40},
          "subway_platform");
    Block("HallWallLeft", hall->transform(), {-6.5f, 3, kStationEndZ / 2}, {1, 6, kStationEndZ + 40}, "subway_tiles");
    Block("HallWallRight", hall->transform(), {3.5f, 3, kStationEndZ / 2}, {1, 6, kStationEndZ + 40}, "subway_tiles");
    Block("HallCeiling", hall->transform(), {-1.5f, 6.5f, kStationEndZ / 2}, {11, 1, kStationEndZ + 40},
          "subway_tiles");
    Clock(hall->transform(), {-5.8f, 4, 60});
    Tunnel(t, kStationEndZ, kLocationLength + 100);
    RailwayPath* path = Path(t);
    SwitchTrigger(t);
    auto* respawn = GameObject::Create("FpcRespawnPoint", t);
    respawn->transform()->SetLocalPosition({-3.5f, kFloorY + 0.95f, 40});
    Tunnels(root, kStationEndZ, kLocationLength + 100);
    auto* master = root->AddComponent<SubwayMode::SubwayLocationSettingsMaster>();
    master->railwayPathOfThisLocation = path;
    master->trainRespawnZPosition = 0;
    master->fpcRespawnPoint = respawn->transform();
    return root;
}

}  // namespace

std::string LocationTemplateName(int index) { return "subway_location_" + std::to_string(index); }

void RegisterSubwayLocations(engine::AssetRegistry& assets) {
    // The index is captured by value, so each template builds under its own name even when it is
    // invoked after the loop has ended.
    for (int i = 0; i < kUndergroundLocations; ++i)
        assets.AddTemplate(LocationTemplateName(i), [i] { return Underground(i); });
}

GameObject* BuildFirstChunk() {
    auto* root = GameObject::Create("FirstChunk");
    Transform* t = root->transform();
    // The ground's top at y -0.5 meets the underside of the track bed, which keeps the two upper
    // surfaces at different heights.
    Block("Ground", t, {0, -0.6f, kMid}, {80, 0.2f, kLocationLength + 400}, "subway_ground");
    Track(t);
    Block("PlatformRight", t, {3.8f, kFloorY / 2, -20}, {4.4f, kFloorY, 90}, "subway_platform");
    Tunnel(t, kPortalZ, kLocationLength + 100);
    Path(t);
    SwitchTrigger(t);
    Tunnels(root, kPortalZ, kLocationLength + 100);
    return root;
}

}  // namespace content::subway
