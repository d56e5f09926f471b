#pragma once
#include <string>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Placeholder scenery of a chunk, drawn with the shared season materials. Every chunk spans
// the whole treadmill length, centred on z 0; the player's track runs along x 0.

// Ground, track bed, rails, sleepers and the rail joints the wheels knock over.
void Railway(engine::Transform* chunk);
// Trees along both sides in clumps, merged per piece of the chunk with a detailed and a simple
// model.
void Trees(engine::Transform* chunk, int perSide, float seed);
// A few houses beside the line, with their level-of-detail switch.
void Houses(engine::Transform* chunk, float z);
// A child object drawing a box whose texture tiles every `tile` units (a wall, a platform).
engine::GameObject* TiledPart(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                              engine::Vector3 size, const std::string& material, float tile);
// A lamp post that burns while the world lamps are on.
void LampPost(engine::Transform* parent, float x, float z);
// A station building with ambient speech on its platform.
void StationBuilding(engine::Transform* parent, float x);
// A tunnel portal over the track, with its lamps.
void Tunnel(engine::Transform* chunk, float z);

// Where the neighbouring track runs: beyond the right-hand platforms.
constexpr float kNeighbourTrackX = 10.0f;
// Rail joints every this many units along the track.
constexpr float kRailJointSpacing = 200.0f;

}  // namespace content
