#pragma once

namespace engine {
struct AssetRegistry;
}

namespace content {

// The catalogue trains, the train editor's vehicles and the track-end volume ("end_trigger"),
// under the names the catalogue uses.
void RegisterTrainTemplates(engine::AssetRegistry& assets);

}  // namespace content
