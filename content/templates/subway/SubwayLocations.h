#pragma once
#include <string>

#include "engine/core/Vector3.h"

namespace engine {
struct AssetRegistry;
class GameObject;
}  // namespace engine

namespace content::subway {

// Every location runs along +z from its rail path's first point at z 0 to its last at
// kLocationLength; the swap trigger sits shortly before the end, so the last location's train
// rolls on to the end of its path and stops there.
inline constexpr float kLocationLength = 2000;
inline constexpr float kPointSpacing = 100;
inline constexpr float kSwitchTriggerZ = 1950;
// Underground stations: the platform on the left (-x) from z 0 to kStationEndZ, tunnel beyond.
inline constexpr float kStationEndZ = 300;
// The first chunk is above ground up to the tunnel portal.
inline constexpr float kPortalZ = 1500;
inline constexpr int kUndergroundLocations = 3;
// The rail level is y 0; carriage floors and platforms are at kFloorY.
inline constexpr float kFloorY = 1.1f;

std::string LocationTemplateName(int index);  // "subway_location_<index>"

// The location templates, in visiting order.
void RegisterSubwayLocations(engine::AssetRegistry& assets);

// The above-ground first chunk: ground, track, the right-hand platform where the walker starts
// beside the head carriage, the path, the tunnel portal and the swap trigger.
engine::GameObject* BuildFirstChunk();

}  // namespace content::subway
