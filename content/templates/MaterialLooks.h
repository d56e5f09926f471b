#pragma once
#include <string>

#include "engine/core/Color.h"

namespace engine {
struct AssetRegistry;
class Texture;
}  // namespace engine

namespace content {

// A livery: the colours of a car's body, its stripe, its roof and its underframe.
struct PaintScheme {
    engine::Color body, stripe, roof, under;
};

// The colour table a car's paint mesh indexes, as a texture of the current runtime.
engine::Texture* SchemeTexture(const std::string& name, const PaintScheme& scheme);

// The generated texture of a material that has no seasons (its summer look), the same texels in
// every runtime.
engine::Texture* SceneryTexture(const std::string& material);

// Colours and generated textures of the shared train and scenery materials, each scenery
// texture in its summer, autumn and winter versions under the names the season switcher uses.
void RegisterMaterialLooks(engine::AssetRegistry& assets);

}  // namespace content
