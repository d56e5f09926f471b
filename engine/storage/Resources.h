#pragma once
#include <optional>
#include <string>

namespace engine {

// Texts packaged with the game under content/: a resource "translations" is the file
// content/translations.json (or .txt).
class Resources {
public:
    // The resource's text, or nothing when no such resource is packaged.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
