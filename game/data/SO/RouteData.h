#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace SO {

// One default route: its cities in order and the plain chunks between stations.
class RouteData {
public:
    std::string name;  // the asset's own name, as the catalogue file keys it

    std::string RouteName;
    int32_t Reward = 0;
    std::vector<std::string> RoutePoints;
    std::vector<int32_t> RouteDistances;
    const engine::Template* EndStation = nullptr;
};

}  // namespace SO
