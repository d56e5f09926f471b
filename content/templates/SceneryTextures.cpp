/*
 * Paints scenery and subway textures in code, texel by texel, from hashed noise and plain
 * arithmetic on the position. SceneryPixels picks a painter by material name and hands it to
 * Paint, which calls it at the middle of each texel and packs the colour into RGBA bytes. Most
 * painters draw their variation from N, a wrapper over TileNoise that fits one noise period to one
 * texture. Nothing is kept between calls, and the randomness comes from fixed seeds, so the same
 * name and season give the same pixels each time. MeanColor works the other way, reducing a
 * finished texture to one colour.
 */
#include "content/templates/SceneryTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/templates/chunks/ChunkTemplates.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;

// Side of a square texture in texels, and also the period N gives its noise. A painter run at
// another resolution therefore still sees the same pattern over u and v.
constexpr int kSize = 64;

// Relies on unsigned arithmetic wrapping on overflow. The shifts fold high bits into the low ones,
// which are the bits Lattice keeps.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Random value in 0..1 at a whole lattice point. Indices wrap at cells, so point 4 of 4 equals
// point 0 and opposite edges meet. The second modulo handles negatives: -1 of 4 gives -1, then 3.
// cells must be above zero.
float Lattice(int x, int y, int cells, uint32_t seed) {
    const auto wrap = [cells](int v) { return static_cast<uint32_t>(((v % cells) + cells) % cells); };
    return static_cast<float>(Hash(wrap(x), wrap(y), seed) & 0xffff) / 65535.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Takes x and y in lattice cells and blends the four surrounding points, first along x and then
// along y. floor, unlike a plain cast, keeps the fractions in 0..1 for negative coordinates too.
float ValueNoise(float x, float y, int cells, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    const float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    const float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// The clamp on t lets callers pass a scaled threshold as the blend. With (patch - 0.62) * 4, a
// patch of 0.62 or less leaves a unchanged and 0.87 or more gives b in full.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// May push a channel above 1; Paint clamps it when the bytes are written.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// u and v in 0..1 across the texture; returns the texel's colour.
using Painter = std::function<Color(float u, float v)>;

Pixels Paint(int w, int h, const Painter& paint, bool smooth = true) {
    Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4), smooth};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half a texel is added so that samples fall on texel centres: a width of 4 gives u =
            // 0.125, 0.375, 0.625 and 0.875, never exactly 0 or 1.
            const Color c = paint((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            uint8_t* t = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Clamped before scaling, since a value beyond 255 would wrap round in the byte and
            // turn a bright texel dark.
            t[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            t[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            t[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            t[3] = 255;
        }
    return p;
}

// Noise in 0..1 that repeats at the texture's edges. cells counts the lattice cells across the
// texture in the first octave, so 4 gives broad patches and 32 fine speckle.
float N(float u, float v, int cells, int octaves, uint32_t seed) {
    return TileNoise(u * kSize, v * kSize, kSize, cells, octaves, seed);
}

// Grass with patches of soil, turning to dry orange grass in autumn and snow in
// winter.
Color Ground(float u, float v, Season s) {
    // Separate seeds keep the soil patches independent of the blades. The threshold below sets how
    // much soil shows: winter starts at 0.78 against 0.62 in summer, so less of it breaks through.
    const float patch = N(u, v, 4, 3, 11), blade = N(u, v, 32, 2, 12);
    switch (s) {
        case Season::Summer:
            return Mix(Mix({0.22f, 0.42f, 0.14f}, {0.36f, 0.52f, 0.2f}, blade), {0.42f, 0.33f, 0.22f},
                       (patch - 0.62f) * 4);
        case Season::Autumn:
            return Mix(Mix({0.58f, 0.36f, 0.12f}, {0.72f, 0.52f, 0.2f}, blade), {0.38f, 0.26f, 0.16f},
                       (patch - 0.6f) * 4);
        case Season::Winter:
            return Mix(Mix({0.86f, 0.88f, 0.92f}, {0.97f, 0.98f, 1.0f}, blade), {0.5f, 0.52f, 0.45f},
                       (patch - 0.78f) * 5);
    }
    return {};
}

// Ballast: stones of a few greys with dark gaps; snow lies between them in
// winter.
Color Ballast(float u, float v, Season s) {
    const float stone = N(u, v, 16, 2, 21), gap = N(u, v, 32, 1, 22);
    Color c = Mix({0.32f, 0.3f, 0.29f}, {0.62f, 0.6f, 0.57f}, stone);
    c = Shade(c, gap < 0.25f ? 0.6f : 1.0f);
    // The snow's share runs from 0.5 to 0.8 with gap, so some stone colour always shows through.
    return s == Season::Winter ? Mix(c, {0.92f, 0.93f, 0.96f}, 0.65f + 0.3f * (gap - 0.5f)) : c;
}

// Sleepers: wood grain along the sleeper, the top dusted white in winter.
Color Sleeper(float u, float v, Season s) {
    // The first octave spans half a lattice cell across u but four along v, which stretches the
    // noise into streaks running along u.
    const float grain = TileNoise(u * kSize * 0.25f, v * kSize * 2, kSize * 2, 4, 2, 31);
    Color c = Mix({0.28f, 0.2f, 0.14f}, {0.45f, 0.34f, 0.24f}, grain);
    return s == Season::Winter ? Mix(c, {0.9f, 0.91f, 0.95f}, 0.55f) : c;
}

// The track seen from afar: a sleeper across each tile's start (its texture tiles every sleeper
// spacing), ballast between, a little shaded beside the sleepers.
Color SleeperBand(float u, float v, Season s) {
    // Distance to the nearer end of the tile, so half a sleeper lies at each end and the halves
    // join when the texture repeats: v = 0.95 and v = 0.05 both give 0.05.
    const float d = std::min(v, 1.0f - v);  // from the tile's start, in spacings
    constexpr float kHalfWidth = kSleeperWidth * 0.5f / kSleeperSpacing;
    if (d < kHalfWidth) return Sleeper(u, v, s);
    return Shade(Ballast(u, v, s), d < kHalfWidth + 0.04f ? 0.75f : 0.95f);
}

// Rail steel: a rust brown web and a polished head, frosted in winter.
Color Rail(float u, float v, Season s) {
    const float rust = N(u, v, 8, 3, 41);
    // A higher noise value means less rust: 0 is the brown and 1 the grey steel.
    Color c = Mix({0.36f, 0.27f, 0.2f}, {0.55f, 0.55f, 0.57f}, rust);
    return s == Season::Winter ? Mix(c, {0.85f, 0.87f, 0.9f}, 0.35f) : c;
}

// Roof tiles in rows, or snow.
Color RoofTiles(float u, float v, Season s) {
    // Sixteen rows over 64 texels make four texels a row. Their centres fall at 0.125, 0.375,
    // 0.625 and 0.875, so only the first is darkened as the row's edge.
    const float row = std::fmod(v * 16, 1.0f), n = N(u, v, 16, 2, 51);
    Color c = Shade(Mix({0.52f, 0.2f, 0.14f}, {0.66f, 0.3f, 0.2f}, n), row < 0.2f ? 0.7f : 1.0f);
    return s == Season::Winter ? Mix(c, {0.93f, 0.94f, 0.97f}, 0.8f) : c;
}

// Foliage colour for n in 0..1, shared by the tree table and the bush and grass textures. In
// winter n is halved, so the colour goes at most halfway from snow to dark green.
Color Crown(float n, Season s) {
    switch (s) {
        case Season::Summer:
            return Mix({0.14f, 0.32f, 0.1f}, {0.28f, 0.48f, 0.16f}, n);
        case Season::Autumn:
            return Mix({0.72f, 0.3f, 0.08f}, {0.86f, 0.62f, 0.14f}, n);
        case Season::Winter:
            return Mix({0.8f, 0.83f, 0.88f}, {0.2f, 0.3f, 0.22f}, n * 0.5f);
    }
    return {};
}

// Trees index a small table: the trunk row below, the crown row above.
Pixels Trees(Season s) {
    // With two rows, v is 0.25 for the trunk and 0.75 for the crown; the four columns are shades
    // of each.
    return Paint(
        4, 2,
        [s](float u, float v) {
            if (v < 0.5f) return Mix({0.3f, 0.22f, 0.15f}, {0.4f, 0.3f, 0.2f}, u);
            return Crown(u, s);
        },
        false);
}

Color Road(float u, float v, Season s) {
    const float n = N(u, v, 16, 3, 61);
    Color c = Mix({0.18f, 0.18f, 0.19f}, {0.3f, 0.3f, 0.31f}, n);
    // Snow covers between 0.2 and 0.8 of the colour, more where the asphalt is lighter.
    return s == Season::Winter ? Mix(c, {0.85f, 0.86f, 0.9f}, 0.6f * n + 0.2f) : c;
}

// A wall tile of four units: courses of brick (or plain plaster) round one
// window.
Color Wall(float u, float v, bool brick) {
    const bool window = u > 0.3f && u < 0.7f && v > 0.35f && v < 0.75f;
    // Reaches 0.03 beyond the window on each side. The window is tested first, so only the
    // surrounding ring takes the frame's colour.
    const bool frame = u > 0.27f && u < 0.73f && v > 0.32f && v < 0.78f;
    if (window) {
        const bool bar = std::fabs(u - 0.5f) < 0.015f || std::fabs(v - 0.55f) < 0.015f;
        // The blend runs only from 0 to 0.4 over the window's height, so the glass stays nearer
        // its dark colour.
        return bar ? Color{0.85f, 0.85f, 0.82f} : Mix({0.12f, 0.16f, 0.22f}, {0.3f, 0.38f, 0.46f}, v - 0.35f);
    }
    if (frame) return {0.88f, 0.87f, 0.82f};
    const float n = N(u, v, 16, 2, brick ? 71 : 72);
    if (!brick) return Mix({0.82f, 0.76f, 0.62f}, {0.9f, 0.85f, 0.72f}, n);
    const float row = v * 16;
    const float offset = static_cast<int>(row) % 2 ? 0.5f : 0.0f;
    const float col = std::fmod(u * 8 + offset, 1.0f), inRow = std::fmod(row, 1.0f);
    if (inRow < 0.12f || col < 0.06f) return {0.68f, 0.65f, 0.6f};
    return Mix({0.52f, 0.22f, 0.16f}, {0.66f, 0.32f, 0.22f}, n);
}

// Platform paving: square slabs with joints.
Color Paving(float u, float v) {
    const float n = N(u, v, 8, 2, 81);
    // Joints lie at the start of each slab only, one texel in sixteen, so repeated textures do not
    // double them at the seam.
    const bool joint = std::fmod(u * 4, 1.0f) < 0.05f || std::fmod(v * 4, 1.0f) < 0.05f;
    return Shade(Mix({0.58f, 0.57f, 0.54f}, {0.7f, 0.69f, 0.66f}, n), joint ? 0.75f : 1.0f);
}

Color Concrete(float u, float v) {
    const float n = N(u, v, 8, 4, 91);
    return Mix({0.45f, 0.44f, 0.42f}, {0.62f, 0.61f, 0.58f}, n);
}

// Glazed wall tiles, eight courses of eight to a texture: each tile its own shade of cream with a
// faint glaze, one course in the line's colour, grey grout between.
Color WallTiles(float u, float v) {
    constexpr int kTiles = 8;
    const float fu = u * kTiles, fv = v * kTiles;
    const int column = static_cast<int>(fu), course = static_cast<int>(fv);
    const float inU = fu - static_cast<float>(column), inV = fv - static_cast<float>(course);
    if (inU < 0.07f || inV < 0.07f) return {0.42f, 0.41f, 0.38f};
    // The lattice is read directly, without blending, so a whole tile gets one shade.
    const float shade = Lattice(column, course, kTiles, 111), glaze = N(u, v, 32, 1, 112);
    const Color c = course == 5 ? Mix({0.1f, 0.36f, 0.42f}, {0.14f, 0.44f, 0.5f}, shade)
                                : Mix({0.84f, 0.8f, 0.7f}, {0.93f, 0.9f, 0.82f}, shade);
    return Shade(c, 0.93f + 0.08f * glaze + (inV > 0.82f ? 0.05f : 0.0f));
}

// A tunnel's lining: concrete rings with a dark joint between each and damp stains.
Color TunnelLining(float u, float v) {
    const float stain = N(u, v, 4, 3, 121);
    // Stains start above 0.55 and darken gradually, taking the factor from 0.8 down to 0.575 at
    // most.
    const Color c = Shade(Concrete(u, v), 0.8f - 0.5f * std::max(0.0f, stain - 0.55f));
    return std::fmod(u * 2, 1.0f) < 0.03f ? Shade(c, 0.5f) : c;
}

// A subway's track bed, six units square, its middle at u = 0 so the bed reaches the tunnel's
// walls: ballast, concrete sleepers across every two thirds of a unit, the two rails along it.
Color TrackBed(float u, float v) {
    // The upper half of u counts as negative, putting the middle on the texture's seam: u = 0.75
    // becomes -0.25, or 1.5 units from the middle.
    const float x = std::fabs((u > 0.5f ? u - 1.0f : u) * 6.0f);  // from the track's middle
    const float fromRail = std::fabs(x - 0.75f);
    // Tested before the sleepers and ballast so that the rails lie on top of both.
    if (fromRail < 0.05f) return fromRail < 0.025f ? Color{0.62f, 0.62f, 0.64f} : Color{0.3f, 0.25f, 0.21f};
    // Nine sleepers fit the six units, a whole number, so the spacing carries on across the
    // repeat. Each is 0.38 of a spacing, about 0.25 units wide, and is darkened near its ends.
    if (x < 1.3f && std::fmod(v * 9.0f, 1.0f) < 0.38f)
        return Shade(Mix({0.5f, 0.5f, 0.48f}, {0.62f, 0.61f, 0.58f}, N(u, v, 16, 2, 131)), x > 1.22f ? 0.7f : 1.0f);
    return Shade(Ballast(u, v, Season::Summer), x > 1.3f ? 0.75f : 0.85f);
}

}  // namespace

// Sums octaves of doubling frequency and halving strength, then divides by the total weight to
// stay in 0..1. Doubling cells keeps a whole number of them in size, so each octave repeats with
// that period. size must not be zero; no octaves gives 0.
float TileNoise(float x, float y, int size, int cells, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        const float scale = static_cast<float>(cells) / static_cast<float>(size);
        sum += amp * ValueNoise(x * scale, y * scale, cells, seed + static_cast<uint32_t>(o) * 101u);
        weight += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    return weight > 0 ? sum / weight : 0;
}

// Names must match exactly, and an unknown one returns a default Pixels. The season reaches only
// the branches that pass s on; the others look the same all year.
Pixels SceneryPixels(const std::string& m, Season s) {
    // Adapts a painter that takes a season to the two-argument form Paint calls.
    auto seasonal = [s](Color (*f)(float, float, Season)) {
        return Paint(kSize, kSize, [f, s](float u, float v) { return f(u, v, s); });
    };
    if (m == "scenery_terrain") return seasonal(Ground);
    if (m == "scenery_gravel") return seasonal(Ballast);
    if (m == "scenery_rails_side") return seasonal(Sleeper);
    if (m == "scenery_rails_side12") return seasonal(SleeperBand);
    if (m == "scenery_rails" || m == "scenery_rails12") return seasonal(Rail);
    if (m == "scenery_sand") return seasonal(RoofTiles);
    if (m == "scenery_road1" || m == "scenery_road2") return seasonal(Road);
    if (m == "scenery_trees") return Trees(s);
    if (m == "scenery_bushes" || m == "scenery_grass")
        return Paint(kSize, kSize, [s](float u, float v) { return Crown(N(u, v, 8, 3, 101), s); });
    if (m == "scenery_building") return Paint(kSize, kSize, [](float u, float v) { return Wall(u, v, true); });
    if (m == "scenery_plaster") return Paint(kSize, kSize, [](float u, float v) { return Wall(u, v, false); });
    if (m == "scenery_platform") return Paint(kSize, kSize, Paving);
    if (m == "scenery_tunnel") return Paint(kSize, kSize, Concrete);
    if (m == "subway_tiles") return Paint(kSize, kSize, WallTiles);
    if (m == "subway_tunnel") return Paint(kSize, kSize, TunnelLining);
    if (m == "subway_platform") return Paint(kSize, kSize, Paving);
    // Twice the usual side, because the bright rail strip is 0.05 units wide: a texel here covers
    // 6/128, about 0.047 units, against 0.094 at kSize.
    if (m == "subway_ballast") return Paint(2 * kSize, 2 * kSize, TrackBed);
    if (m == "subway_ground") return seasonal(Ground);
    return {};
}

// Plain average of the stored red, green and blue bytes, scaled to 0..1; alpha is ignored and the
// result opaque. Texels of 255 and 0 average to 0.5. A texture without pixels gives black, which
// also avoids dividing by zero.
engine::Color MeanColor(const engine::Texture& t) {
    const auto& px = t.pixels();
    if (px.empty()) return Color::black();
    double sum[3] = {};
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum[c] += px[i + static_cast<size_t>(c)];
    const double n = static_cast<double>(px.size() / 4) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
}

// The materials to repaint when the season changes. Each name must also have a season-dependent
// branch in SceneryPixels. The list is built on the first call and lives until the program ends,
// so the reference stays valid.
const std::vector<std::string>& SeasonalMaterials() {
    static const std::vector<std::string> names = {"scenery_terrain", "scenery_gravel",     "scenery_rails",
                                                   "scenery_rails12", "scenery_rails_side", "scenery_rails_side12",
                                                   "scenery_sand",    "scenery_road1",      "scenery_road2",
                                                   "scenery_trees",   "scenery_bushes",     "scenery_grass"};
    return names;
}

}  // namespace content
