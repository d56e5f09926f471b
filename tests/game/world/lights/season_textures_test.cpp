/*
 * Checks how a season switch puts textures on shared terrain, plant, gravel, sand, rail and road
 * materials. A fixture builds one switcher whose texture names carry slot and season, so a test
 * can read a material's texture back as a string. Two tests call the season loaders directly while
 * the switcher's object is still inactive; the third stores a season number and then activates the
 * object, to see what startup alone loads. No material has a texture before a loader runs, so
 * "(none)" means the slot was left alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/world/scenery/TextureMaterialManager.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A switcher wired to its own materials, each season texture named "<slot>_<season>".
struct Scenery {
    test::Harness h;
    std::map<std::string, std::shared_ptr<Material>> materials;
    TextureMaterialManager* m = nullptr;

    // The map keeps the owning pointer and the switcher gets a raw one, so a material lives as
    // long as this Scenery. Reusing a name would replace the map's entry, so each slot needs its
    // own.
    Material* Mat(const std::string& name) { return (materials[name] = Material::Create(name)).get(); }
    static Texture* Tex(const std::string& name) { return &Texture::Register(name); }

    explicit Scenery(bool loadInitially = false, int plants = 2) {
        auto* go = GameObject::Create("Seasons");
        // Adding the component to an inactive object leaves time to fill its fields; Start()
        // activates it later, once the test has also set the stored season.
        go->SetActive(false);
        m = go->AddComponent<TextureMaterialManager>();
        m->loadSeasonInitiallyByMyself = loadInitially;
        m->mainTerrainMaterial = Mat("terrain");
        m->defaultTerrainTexture = Tex("terrain_summer");
        m->autumnTerrainTexture = Tex("terrain_autumn");
        m->winterTerrainTexture = Tex("terrain_winter");
        m->mainGravelMaterial = Mat("gravel");
        m->defaultGravelTexture = Tex("gravel_summer");
        m->winterGravelTexture = Tex("gravel_winter");
        m->mainSandMaterial = Mat("sand");
        m->defaultSandTexture = Tex("sand_summer");
        m->winterSandTexture = Tex("sand_winter");
        for (int i = 0; i < plants; ++i) {
            std::string p = "plant" + std::to_string(i);
            m->plantsTargetMaterials.push_back(Mat(p));
            m->plantsTargetTexturesSummer.push_back(Tex(p + "_summer"));
            m->plantsTargetTexturesAutumn.push_back(Tex(p + "_autumn"));
            m->plantsTargetTexturesWinter.push_back(Tex(p + "_winter"));
        }
        m->mainRailsMaterial = Mat("rails");
        m->mainRails12Material = Mat("rails12");
        m->defaultRailsTexture = Tex("rails_summer");
        m->winterRailsTexture = Tex("rails_winter");
        m->mainRailsSideMaterial = Mat("side");
        m->mainRailsSide12Material = Mat("side12");
        m->defaultRailsSideTexture = Tex("side_summer");
        m->winterRailsSideTexture = Tex("side_winter");
        m->road1Material = Mat("road1");
        m->road2Material = Mat("road2");
        m->defaultRoad1Texture = Tex("road1_summer");
        m->winterRoad1Texture = Tex("road1_winter");
        m->defaultRoad2Texture = Tex("road2_summer");
        m->winterRoad2Texture = Tex("road2_winter");
    }
    void Start() {
        m->gameObject()->SetActive(true);
        h.Step();
    }
    std::string On(const std::string& material) const {
        Texture* t = materials.at(material)->GetTexture(TextureMaterialManager::MainTex);
        return t ? t->name() : "(none)";
    }
    std::map<std::string, std::string> All() const {
        std::map<std::string, std::string> out;
        for (const auto& [name, mat] : materials) out[name] = On(name);
        return out;
    }
};

// Terrain and plants have three season textures, while the other slots have a default and a winter
// one, so a single flag settles those. Autumn is ("autumn", "autumn", false), which puts
// gravel_summer beside terrain_autumn. The two plant rows match the fixture's default of two
// plants.
std::map<std::string, std::string> Expected(const char* terrain, const char* plants, bool winter) {
    auto base = [&](const char* slot) { return std::string(slot) + (winter ? "_winter" : "_summer"); };
    return {{"terrain", std::string("terrain_") + terrain},
            {"plant0", std::string("plant0_") + plants},
            {"plant1", std::string("plant1_") + plants},
            {"gravel", base("gravel")},
            {"sand", base("sand")},
            {"rails", base("rails")},
            {"rails12", base("rails")},
            {"side", base("side")},
            {"side12", base("side")},
            {"road1", base("road1")},
            {"road2", base("road2")}};
}

TEST(TextureMaterialManager, EachSeasonPutsItsWholeSetOnTheSharedMaterials) {
    Scenery s;
    s.m->LoadWinterTextures();
    // Comparing whole maps fails on a wrong texture in any of the eleven slots.
    EXPECT_EQ(s.All(), Expected("winter", "winter", true));
    // Winter to autumn: the default gravel, sand, rails, sides and roads come back.
    s.m->LoadAutumnTextures();
    EXPECT_EQ(s.All(), Expected("autumn", "autumn", false));
    s.m->LoadSummerTextures();
    EXPECT_EQ(s.All(), Expected("summer", "summer", false));
    EXPECT_EQ(s.h.ErrorCount(), 0u);
}

TEST(TextureMaterialManager, StoredSeasonAtStartOnlyWhenAskedTo) {
    const struct {
        int season;  // -1: absent
        bool loadInitially;
        const char* terrain;
    } cases[] = {{-1, true, "terrain_summer"}, {1, true, "terrain_autumn"}, {2, true, "terrain_winter"},
                 {3, true, "(none)"},          {2, false, "(none)"}};
    for (const auto& c : cases) {
        Scenery s(c.loadInitially);
        // The store belongs to this Scenery's harness, so no season carries over between cases; -1
        // leaves the key unset, which counts as summer.
        if (c.season >= 0) s.h.store().SetInt("season", c.season);
        s.Start();
        EXPECT_EQ(s.On("terrain"), c.terrain) << c.season << " " << c.loadInitially;
        // Season 1 falls through to road2_summer, as roads have no autumn texture; season 3
        // matches no set and leaves the road bare.
        const char* road = c.season == 3 || !c.loadInitially ? "(none)"
                           : c.season == 2                    ? "road2_winter"
                                                              : "road2_summer";
        EXPECT_EQ(s.On("road2"), road);
    }
}

TEST(TextureMaterialManager, AnEmptySlotIsReportedAndTheRestStillApplied) {
    Scenery s;
    s.m->winterGravelTexture = nullptr;
    s.m->mainSandMaterial = nullptr;
    s.m->plantsTargetTexturesWinter.pop_back();  // shorter than the material list
    s.m->LoadWinterTextures();
    // One error for each gap: the missing gravel texture, the missing sand material, and plant1,
    // which has no winter entry at its index after the pop.
    EXPECT_EQ(s.h.ErrorCount(), 3u);
    EXPECT_TRUE(s.h.LogContains(LogLevel::Error, "Texture or material is null"));
    EXPECT_EQ(s.On("gravel"), "(none)");
    EXPECT_EQ(s.On("plant0"), "plant0_winter");
    EXPECT_EQ(s.On("plant1"), "(none)");
    EXPECT_EQ(s.On("road2"), "road2_winter");
}

}  // namespace
