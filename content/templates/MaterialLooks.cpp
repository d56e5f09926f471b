/*
 * Fills the asset registry with the shared train and scenery materials, drawing on plain tints,
 * small livery tables and generated textures. Materials are found or created by name, so running
 * the registration again updates the same ones. Generated texels are worked out once and cached
 * for the process, then copied into a texture registered by name. Seasonal materials get three
 * textures each but start out showing summer.
 */
#include "content/templates/MaterialLooks.h"

#include <map>
#include <memory>
#include <vector>

#include "content/templates/MeshKit.h"
#include "content/templates/SceneryTextures.h"
#include "engine/core/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;

// Looks the name up before creating it, so a material that others already point to is reused and
// not replaced.
engine::Material* Named(engine::AssetRegistry& assets, const std::string& name) {
    if (auto* m = assets.materials.Find(name)) return m;
    return &assets.materials.Register(name, engine::Material::Create(name));
}

struct Tint {
    const char* name;
    Color color;
    Color emission;
};

// Parts with one colour. Glass is see-through, so the cab looks out through it.
const Tint kTints[] = {
    {"train_window", {0.1f, 0.13f, 0.17f}, {}},
    {"train_detail", {0.13f, 0.13f, 0.14f}, {}},
    {"train_glass", {0.55f, 0.7f, 0.8f, 0.16f}, {}},
    {"train_bogie", {0.17f, 0.17f, 0.18f}, {}},
    {"train_wheel", {0.38f, 0.36f, 0.34f}, {}},
    {"train_door", {0.62f, 0.63f, 0.62f}, {}},
    {"train_step", {0.2f, 0.2f, 0.21f}, {}},
    {"train_board", {0.04f, 0.05f, 0.06f}, {}},
    {"train_cab_desk", {0.24f, 0.27f, 0.3f}, {}},
    {"train_cab_lining", {0.55f, 0.56f, 0.55f}, {}},
    {"train_cab_seat", {0.18f, 0.22f, 0.36f}, {}},
    {"train_cab_device", {0.08f, 0.08f, 0.09f}, {}},
    {"train_cab_screen", {0.04f, 0.05f, 0.07f}, {0.02f, 0.05f, 0.08f}},
    {"train_cabin_lamp", {0.95f, 0.95f, 0.9f}, {0.6f, 0.6f, 0.5f}},
    {"train_lamp_white", {1, 1, 0.95f}, {1.0f, 1.0f, 0.85f}},
    {"train_lamp_red", {0.9f, 0.1f, 0.08f}, {0.9f, 0.08f, 0.05f}},
    {"train_load", {0.2f, 0.36f, 0.55f}, {}},
    {"train_coal", {0.07f, 0.07f, 0.08f}, {}},
    {"scenery_metal", {0.34f, 0.36f, 0.38f}, {}},
    {"scenery_lamp_glow", {1, 0.9f, 0.7f}, {1.0f, 0.85f, 0.55f}},
    {"scenery_edge", {0.9f, 0.78f, 0.15f}, {}},
    {"scenery_shelter", {0.3f, 0.42f, 0.38f}, {}},
    {"traffic_car_paint", {0.7f, 0.12f, 0.1f}, {}},
    {"traffic_lorry_paint", {0.2f, 0.34f, 0.6f}, {}},
};

// The material's name also names its texture: train_paint gets train_paint_scheme.
struct Scheme {
    const char* material;
    PaintScheme paint;
};

// These two must stay above the table, which copies them into its rows.
const Color kDarkUnder{0.14f, 0.14f, 0.15f};
const Color kGreyRoof{0.46f, 0.47f, 0.48f};

// Each family's own colours, so trains are told apart at a glance.
const Scheme kSchemes[] = {
    {"train_paint", {{0.7f, 0.7f, 0.68f}, {0.2f, 0.3f, 0.6f}, kGreyRoof, kDarkUnder}},
    {"train_paint_suburban", {{0.2f, 0.5f, 0.3f}, {0.92f, 0.75f, 0.15f}, kGreyRoof, kDarkUnder}},
    {"train_paint_freight", {{0.55f, 0.2f, 0.12f}, {0.85f, 0.8f, 0.7f}, {0.3f, 0.3f, 0.3f}, kDarkUnder}},
    {"train_paint_freight_electric", {{0.16f, 0.34f, 0.3f}, {0.9f, 0.75f, 0.2f}, {0.3f, 0.3f, 0.3f}, kDarkUnder}},
    {"train_paint_intercity", {{0.85f, 0.85f, 0.82f}, {0.75f, 0.1f, 0.12f}, kGreyRoof, kDarkUnder}},
    {"train_paint_regional", {{0.9f, 0.62f, 0.15f}, {0.25f, 0.25f, 0.28f}, kGreyRoof, kDarkUnder}},
    {"train_paint_express", {{0.16f, 0.22f, 0.45f}, {0.9f, 0.9f, 0.92f}, {0.55f, 0.56f, 0.58f}, kDarkUnder}},
    {"train_paint_passenger", {{0.35f, 0.45f, 0.62f}, {0.92f, 0.88f, 0.78f}, kGreyRoof, kDarkUnder}},
    {"train_paint_vintage", {{0.12f, 0.26f, 0.16f}, {0.8f, 0.62f, 0.25f}, {0.12f, 0.12f, 0.12f}, {0.1f, 0.1f, 0.1f}}},
    {"train_paint_airport", {{0.9f, 0.9f, 0.92f}, {0.1f, 0.45f, 0.75f}, {0.6f, 0.62f, 0.65f}, kDarkUnder}},
};

// The result becomes part of a texture's name, such as the ending _autumn, so changing a word here
// changes the name the season switcher has to look up.
const char* SeasonName(Season s) {
    switch (s) {
        case Season::Summer:
            return "summer";
        case Season::Autumn:
            return "autumn";
        case Season::Winter:
            return "winter";
    }
    return "";
}

// Generated once per process: every runtime gets a copy of the same texels.
const Pixels& Cached(const std::string& material, Season s) {
    // Keyed by material and season together. Returning a reference into the map is sound because
    // std::map does not move its entries when others are added.
    static std::map<std::pair<std::string, Season>, Pixels> cache;
    auto it = cache.find({material, s});
    if (it == cache.end()) it = cache.emplace(std::make_pair(material, s), SceneryPixels(material, s)).first;
    return it->second;
}

// Registers the texture under textureName, while material and season choose the texels.
engine::Texture* Generated(const std::string& textureName, const std::string& material, Season s) {
    const Pixels& p = Cached(material, s);
    engine::Texture& t = engine::Texture::Register(textureName);
    // Texels are copied in only if the texture has none yet, so repeated calls skip the copy. A
    // material with no generated pixels still gets its texture, left unfilled.
    if (!p.rgba.empty() && t.pixels().empty()) t.SetPixels(p.width, p.height, p.rgba, p.smooth);
    return &t;
}

}  // namespace

engine::Texture* SceneryTexture(const std::string& material) {
    return Generated(material + "_texture", material, Season::Summer);
}

// Makes a texture one texel wide with a row for each part of the car. The order body, stripe,
// roof, under has to match the rows that the paint meshes point at through MeshKit's Zone
// coordinates.
engine::Texture* SchemeTexture(const std::string& name, const PaintScheme& s) {
    engine::Texture& t = engine::Texture::Register(name + "_scheme");
    std::vector<uint8_t> rgba;
    const Color rows[kPaintRows] = {s.body, s.stripe, s.roof, s.under};
    // Adding a half rounds to the nearest byte: 0.85 gives 216.75, then 217.25, stored as 217.
    // Alpha is written as 1 whatever the colour holds. Channels must lie between 0 and 1, since
    // nothing clamps them before the cast.
    for (const Color& c : rows)
        for (float v : {c.r, c.g, c.b, 1.0f}) rgba.push_back(static_cast<uint8_t>(v * 255 + 0.5f));
    // Smoothing is off so that neighbouring rows don't blend into each other. Unlike Generated,
    // this writes every time, so calling again with the same name repaints the livery.
    t.SetPixels(1, kPaintRows, std::move(rgba), false);
    return &t;
}

void RegisterMaterialLooks(engine::AssetRegistry& assets) {
    for (const Tint& t : kTints) {
        engine::Material* m = Named(assets, t.name);
        m->SetMainColor(t.color);
        // A black emission is not written, leaving the material's own value as it was. The cab
        // screen's channels add up to 0.15, so it does get one.
        if (t.emission.r + t.emission.g + t.emission.b > 0) m->SetColor("_EmissionColor", t.emission);
    }
    for (const Scheme& s : kSchemes) Named(assets, s.material)->SetMainTexture(SchemeTexture(s.material, s.paint));
    for (const std::string& name : SeasonalMaterials()) {
        // All three versions are registered so they can be found by name later, but only the
        // summer one is kept here for the material.
        engine::Texture* summer = nullptr;
        for (Season s : {Season::Summer, Season::Autumn, Season::Winter}) {
            engine::Texture* t = Generated(name + "_" + SeasonName(s), name, s);
            if (s == Season::Summer) summer = t;
        }
        Named(assets, name)->SetMainTexture(summer);
    }
    // These have no seasons, so each gets the single texture named after it, such as
    // scenery_tunnel_texture.
    for (const char* name : {"scenery_building", "scenery_plaster", "scenery_platform", "scenery_tunnel"})
        Named(assets, name)->SetMainTexture(SceneryTexture(name));
}

}  // namespace content
