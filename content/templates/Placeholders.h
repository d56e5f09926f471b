#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// The cab's condition loops: the brake, the clicking while moving, the rolling heard inside.
inline constexpr const char* kBrakeClip = "brake_loop";
inline constexpr const char* kClickingClip = "clicking_loop";
inline constexpr const char* kInsideRollingClip = "wheels_inside_loop";

// Stand-in sounds and sky materials under the names the catalogue uses, until the audio and
// render layers load real ones; assets registered later under the same name replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

}  // namespace content
