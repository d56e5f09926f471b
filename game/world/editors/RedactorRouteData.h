#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An editor-built route: the player's name for it and indexes into the route catalogue's
// AllLocations, in driving order. The indexes are not checked here; whoever loads a location
// checks its index.
class RedactorRouteData {
public:
    RedactorRouteData(std::string routeName, std::vector<int32_t> locationIndexes);

    const std::string& GetName() const { return _routeName; }
    const std::vector<int32_t>& GetLocationIndexes() const { return _locationIndexes; }

    bool operator==(const RedactorRouteData&) const = default;

private:
    std::string _routeName;  // UTF-8
    std::vector<int32_t> _locationIndexes;
};
