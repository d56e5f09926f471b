/*
 * Takes over the name and the index list by move, without checking either.
 */
#include "game/world/editors/RedactorRouteData.h"

#include <utility>

RedactorRouteData::RedactorRouteData(std::string routeName, std::vector<int32_t> locationIndexes)
    : _routeName(std::move(routeName)), _locationIndexes(std::move(locationIndexes)) {}
