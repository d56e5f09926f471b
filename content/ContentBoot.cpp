#include "content/ContentBoot.h"

#include "content/templates/Placeholders.h"
#include "engine/core/Runtime.h"
#include "game/data/CatalogueLoader.h"

namespace content {

void RegisterAssets(engine::Runtime& rt) {
    // Placeholders first: real builders registered after them take over their names.
    RegisterPlaceholders(rt.assets());
}

bool Boot(engine::Runtime& rt) {
    engine::Runtime::Scope scope(rt);
    RegisterAssets(rt);
    return SO::CatalogueLoader::LoadPackaged();
}

}  // namespace content
