#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"

namespace engine {

class Runtime;
class Texture;

// How a named sprite is drawn. The game ships no image files: a sprite is a glyph of the icon
// font, a plain fill of the image's colour (plates, panels, fields), a frame, or a generated
// pattern for the pictures that are not icons, or a picture drawn in code at load (a texture's
// pixels, such as a train's portrait).
struct SpriteLook {
    enum class Kind { Icon, Fill, Frame, Pattern, Picture };
    Kind kind = Kind::Pattern;
    uint32_t codepoint = 0;  // Icon: the glyph in the icon font
    Color tint = Color::white();  // Icon: the glyph's colour; Pattern: the stripes' colour
    const Texture* texture = nullptr;  // Picture: its pixels, which live as long as the runtime
};

// The looks of the sprite names, filled by the content at boot and read by the renderer. A name
// with no entry is drawn as a pattern, so a picture is never an empty box.
class SpriteLibrary {
public:
    void Set(const std::string& sprite, SpriteLook look) { _looks[sprite] = look; }
    const SpriteLook* Find(const std::string& sprite) const {
        auto it = _looks.find(sprite);
        return it == _looks.end() ? nullptr : &it->second;
    }
    static SpriteLibrary& Of(Runtime& rt);

private:
    std::unordered_map<std::string, SpriteLook> _looks;
};

}  // namespace engine
