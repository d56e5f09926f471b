#pragma once
#include <string>

namespace engine {

// A texture asset: a name a material slot refers to (pixels are the desktop renderer's business).
// Textures live as long as their runtime; the asset registry has no texture kind, so Register
// keeps them in a runtime slot and materials refer to them by plain pointer, like other assets.
class Texture {
public:
    explicit Texture(std::string name, int width = 0, int height = 0)
        : _name(std::move(name)), _width(width), _height(height) {}
    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The current runtime's texture of that name, made on first registration; a later
    // registration of the name returns the existing one.
    static Texture& Register(const std::string& name, int width = 0, int height = 0);
    static Texture* Find(const std::string& name);

private:
    std::string _name;
    int _width;
    int _height;
};

}  // namespace engine
