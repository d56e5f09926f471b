/*
 * Holds a runtime's textures by name and swaps their pixels as a whole. Register fills the
 * runtime's slot, while Find only looks and gives null when the slot is absent.
 */
#include "engine/render/Texture.h"

#include <memory>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct TextureAssets {
    NamedRegistry<Texture> items;
};
}  // namespace

Texture& Texture::Register(const std::string& name, int width, int height) {
    auto& reg = Runtime::Current().Get<TextureAssets>().items;
    // Materials may already point at a texture of this name, so it is never replaced.
    if (Texture* existing = reg.Find(name)) return *existing;
    return reg.Register(name, std::make_shared<Texture>(name, width, height));
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba, bool smooth) {
    // Checked before anything changes, so refused data leaves the old size, pixels and revision in
    // place. A 2x2 texture needs 16 bytes; widening to size_t first keeps the product from
    // overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture " + _name + ": pixel data does not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _smooth = smooth;
    // Goes up even when the new pixels equal the old ones.
    ++_revision;
}

Texture* Texture::Find(const std::string& name) {
    auto* assets = Runtime::Current().TryGet<TextureAssets>();
    return assets ? assets->items.Find(name) : nullptr;
}

}  // namespace engine
