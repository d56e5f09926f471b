#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Texture;
}

namespace content {

enum class Season { Summer, Autumn, Winter };

// Tiling value noise in 0..1 over a square of `size` texels, summed over octaves whose first
// has `cells` cells across; the same seed gives the same field.
float TileNoise(float x, float y, int size, int cells, int octaves, uint32_t seed);

// The RGBA texels of a generated scenery texture: the material's name without its season
// ("scenery_terrain", "scenery_building", "subway_tiles", ...). Empty for a name nothing generates.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool smooth = true;
};
Pixels SceneryPixels(const std::string& material, Season season);

// The mean colour of a texture's pixels (black for one without).
engine::Color MeanColor(const engine::Texture& texture);

// The scenery textures with a version per season, in the names the season switcher looks up.
const std::vector<std::string>& SeasonalMaterials();

}  // namespace content
