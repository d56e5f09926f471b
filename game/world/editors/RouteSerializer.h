#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/world/editors/RedactorRouteData.h"

// The custom route record: Base64 of the name's byte length, the UTF-8 name, the location
// count and the location indexes, all integers 32-bit little-endian.
class RouteSerializer {
public:
    static std::string Serialize(const RedactorRouteData& routeData);
    // No value for a text that is not Base64 or whose lengths do not match its data exactly
    // (each with its error line), and silently for one of 7 bytes or less (an empty slot).
    static std::optional<RedactorRouteData> Deserialize(std::string_view base64String);
};
