/*
 * Turns a resource name into the text of a file under the runtime's content folder, trying .json,
 * then .txt, then the name as given.
 */
#include "engine/storage/Resources.h"

#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // Two dots in a row are refused anywhere, so "a..b" gives nothing too.
    if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    const auto& root = Runtime::Current().contentDir();
    for (const char* ext : {".json", ".txt", ""}) {
        auto path = root / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return Files::ReadFile(path);
    }
    return std::nullopt;
}

}  // namespace engine
