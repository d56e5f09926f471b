#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/data/SO/RoutesDB.h"
#include "game/data/SO/SceneLightDB.h"
#include "game/data/SO/TrainsDB.h"

namespace engine {
class Runtime;
}

namespace SO {

// The run's catalogue assets: one of each catalogue type and the records they share. Lives in
// a runtime slot, so every scene of the run sees the same records.
struct Catalogue {
    TrainsDB trains;
    RoutesDB routes;
    SceneLightDB lighting;

    std::map<std::string, std::unique_ptr<TrainData>> trainRecords;
    std::map<std::string, std::unique_ptr<RouteData>> routeRecords;
    std::map<std::string, std::unique_ptr<SceneLightData>> lightRecords;
    bool loaded = false;

    static Catalogue& Current();
};

}  // namespace SO
