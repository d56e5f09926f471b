#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// Sounds made in code and sky materials under the names the catalogue and the templates use
// (engine, horn and whistle sets; wheel clicks, rail knock, brake, door chime, radio noise and a
// murmur of speech); assets registered later under the same name replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

}  // namespace content
