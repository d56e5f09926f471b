#pragma once

namespace engine {
struct AssetRegistry;
}

namespace content {

// One chunk is one kilometre of the game. The free-drive treadmill sets the train back from
// the far bound to the restart z, so every chunk spans that stretch.
constexpr float kChunkFarBoundZ = -3875.5f;
constexpr float kChunkRestartZ = 4000.0f;
constexpr float kChunkLength = kChunkRestartZ - kChunkFarBoundZ;
// Where a station's platforms stand: a proper stop puts the train's origin inside this window.
constexpr float kStopWindowMinZ = -450.0f;
constexpr float kStopWindowMaxZ = 450.0f;
// Where the line ends in a terminus chunk, a little past the end of its platforms (the train runs
// towards negative z).
constexpr float kDeadEndZ = kStopWindowMinZ - 200.0f - 80.0f;
// Sleepers: one every spacing along the track, each this wide along it.
constexpr float kSleeperSpacing = 1.2f;
constexpr float kSleeperWidth = 0.26f;

// The menu chunk, depot, start station, editor yard, the route chunks, end stations, the route
// editor's locations and the station variants, under the names the catalogue and scenes use.
void RegisterChunkTemplates(engine::AssetRegistry& assets);

}  // namespace content
