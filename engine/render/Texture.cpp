#include "engine/render/Texture.h"

#include <memory>

#include "engine/core/AssetRegistry.h"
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

Texture* Texture::Find(const std::string& name) {
    auto* assets = Runtime::Current().TryGet<TextureAssets>();
    return assets ? assets->items.Find(name) : nullptr;
}

}  // namespace engine
