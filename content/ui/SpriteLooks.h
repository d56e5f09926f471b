#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {
class Runtime;
}

namespace content::ui {

// One sprite name of the content and how it is drawn: an icon of the icon font by its name, or a
// plain kind (fill, frame, pattern) for plates and pictures that are not icons.
struct SpriteEntry {
    std::string sprite;
    engine::SpriteLook::Kind kind = engine::SpriteLook::Kind::Icon;
    std::string icon;
    engine::Color tint = engine::Color::white();
};

// Every sprite name the scenes use.
const std::vector<SpriteEntry>& SpriteTable();

// Where the icon font's list of icon names and code points lives.
inline constexpr const char* kIconCodepointsFile =
    "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";
// The icon names of that list with their code points ("name": hex, one a line); empty, with
// the reason, if the file cannot be read.
std::unordered_map<std::string, uint32_t> LoadIconCodepoints(const std::string& path, std::string* error);

// Fills the runtime's sprite library from the table; an icon the list does not name is logged
// and drawn as a pattern.
void RegisterSpriteLooks(engine::Runtime& rt);

}  // namespace content::ui
