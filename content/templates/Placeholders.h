#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// The cab's condition loops: the brake, the clicking while moving, the rolling heard inside.
inline constexpr const char* kBrakeClip = "brake_loop";
inline constexpr const char* kClickingClip = "clicking_loop";
inline constexpr const char* kInsideRollingClip = "wheels_inside_loop";

// Sounds made in code and sky materials under the names the catalogue and the templates use
// (engine, horn and whistle sets, the cab's condition loops, coupler, rolling bands, radio,
// knocks, crash, warning and platform speech); assets registered later under the same name
// replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

}  // namespace content
