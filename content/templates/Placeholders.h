#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// Stand-in sounds and sky materials under the names the catalogue uses, until the audio and
// render layers load real ones; assets registered later under the same name replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

}  // namespace content
