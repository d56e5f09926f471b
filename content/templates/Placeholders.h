#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// Stand-in assets for every name the catalogue uses, so that it loads before the real models,
// chunks and sounds exist. Real builders registered later under the same name replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

}  // namespace content
