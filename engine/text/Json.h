#pragma once
// The one JSON library of the project. Readers use json; writers that must keep the fields in
// declaration order use ordered_json.
#include <nlohmann/json.hpp>

namespace engine {
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
}  // namespace engine
