#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A texture asset: a name a material slot refers to, and optionally its pixels (made in code at
// load: the game ships no image files). A texture without pixels draws as a plain grain.
// Textures live as long as their runtime; the asset registry has no texture kind, so Register
// keeps them in a runtime slot and materials refer to them by plain pointer, like other assets.
class Texture {
public:
    explicit Texture(std::string name, int width = 0, int height = 0)
        : _name(std::move(name)), _width(width), _height(height) {}
    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }

    // RGBA rows, bottom row first. A smooth texture is filtered and tiles; a sharp one (a colour
    // table a mesh indexes by its texture coordinates) shows each texel as it is.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba, bool smooth = true);
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    bool smooth() const { return _smooth; }
    // Counts SetPixels calls, so a drawn copy knows when it is out of date.
    int revision() const { return _revision; }

    // The current runtime's texture of that name, made on first registration; a later
    // registration of the name returns the existing one.
    static Texture& Register(const std::string& name, int width = 0, int height = 0);
    static Texture* Find(const std::string& name);

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    bool _smooth = true;
    int _revision = 0;
};

}  // namespace engine
