#pragma once
#include <filesystem>
#include <string>

#include "engine/core/AssetRegistry.h"
#include "game/data/Catalogue.h"

namespace SO {

// Reads the catalogue files (trains.json, routes.json, lighting.json) into a Catalogue,
// resolving template, clip and material names against the asset registry. A name the registry
// lacks is an error line and leaves the field empty; a catalogue that breaks the records'
// constraints is refused whole with an error line, and the target is left untouched.
class CatalogueLoader {
public:
    static bool LoadFolder(const std::filesystem::path& folder, const engine::AssetRegistry& assets, Catalogue& out);
    static bool LoadTexts(const std::string& trainsJson, const std::string& routesJson,
                          const std::string& lightingJson, const engine::AssetRegistry& assets, Catalogue& out);
    // The packaged catalogue of the current runtime, into its Catalogue slot.
    static bool LoadPackaged();
};

}  // namespace SO
