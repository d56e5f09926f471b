/*
 * Replaces the present chunk of the line with the next one in the list, moving forward only, and
 * then has the light mode chosen anew.
 */
#include "game/subway/SubwayLocationLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/subway/SubwayLightModeTracker.h"

namespace SubwayMode {

void SubwayLocationLoader::Start() { _lightModeTracker = engine::FindObjectOfType<SubwayLightModeTracker>(); }

void SubwayLocationLoader::LoadNewLocation() {
    const int count = static_cast<int>(locations.size());
    // Stops at the last location: with three entries, index 2 loads nothing more. An empty list
    // stops here too, as -1 >= -1.
    if (_currentLocationIndex >= count - 1) return;
    const engine::Template* next = locations[static_cast<size_t>(_currentLocationIndex + 1)];
    if (!next) {
        // Swapping to nothing would leave the train on a path that no longer exists.
        engine::Log::Error("SubwayLocationLoader: location " + std::to_string(_currentLocationIndex + 1) +
                           " has no template; the present location stays.");
        return;
    }
    if (engine::GameObject* old = currentLoadedChunk.get()) engine::Destroy(old);
    // Must come before ConfigLightModes, which reads the index to choose between outside and
    // station light.
    ++_currentLocationIndex;
    currentLoadedChunk = engine::Instantiate(*next);
    if (SubwayLightModeTracker* tracker = _lightModeTracker.get()) tracker->ConfigLightModes();
}

}  // namespace SubwayMode
