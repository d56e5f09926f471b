#pragma once
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/data/SO/RouteData.h"

namespace SO {

// The one route catalogue, with the chunk templates of generated stretches and the route
// editor's locations.
class RoutesDB {
public:
    std::vector<RouteData*> Routes;
    RouteData* AirportRoute = nullptr;
    std::vector<const engine::Template*> DefaultLocations;
    std::vector<std::string> AllLocationNames;
    std::vector<const engine::Template*> AllLocations;
};

}  // namespace SO
