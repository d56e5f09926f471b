/*
 * Holds, surface by surface, a shared material and the textures the seasons can put on it. Start
 * or an outside caller chooses a Load method, which sends each pair through Apply. Autumn has its
 * own textures for terrain and plants only and uses the default ones elsewhere.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

// Puts the summer, autumn or winter textures on the shared scenery materials. The materials are
// assets every chunk shares, so one switch re-dresses the whole world at once.
class TextureMaterialManager : public engine::Component {
public:
    // Same codes as the stored "season".
    enum SeasonType { DefaultSummer = 0, Autumn = 1, Winter = 2 };

    static const int MainTex;

    // While false, Start does nothing and the textures change only when a Load method is called.
    bool loadSeasonInitiallyByMyself = false;

    // These pointers are never deleted here; one left null costs an error in the log and leaves
    // that surface unchanged.
    engine::Material* mainTerrainMaterial = nullptr;
    engine::Texture* defaultTerrainTexture = nullptr;
    engine::Texture* winterTerrainTexture = nullptr;
    engine::Texture* autumnTerrainTexture = nullptr;

    engine::Material* mainGravelMaterial = nullptr;
    engine::Texture* defaultGravelTexture = nullptr;
    engine::Texture* winterGravelTexture = nullptr;

    engine::Material* mainSandMaterial = nullptr;
    engine::Texture* defaultSandTexture = nullptr;
    engine::Texture* winterSandTexture = nullptr;

    // The four lists are matched by index: texture 2 of a season goes on material 2, so an entry
    // added or removed in one must be in the others too.
    std::vector<engine::Material*> plantsTargetMaterials;
    std::vector<engine::Texture*> plantsTargetTexturesSummer;
    std::vector<engine::Texture*> plantsTargetTexturesAutumn;
    std::vector<engine::Texture*> plantsTargetTexturesWinter;

    // Both rail materials take the same texture, and the two side materials below share theirs in
    // the same way.
    engine::Material* mainRailsMaterial = nullptr;
    engine::Material* mainRails12Material = nullptr;
    engine::Texture* defaultRailsTexture = nullptr;
    engine::Texture* winterRailsTexture = nullptr;

    engine::Material* mainRailsSideMaterial = nullptr;
    engine::Material* mainRailsSide12Material = nullptr;
    engine::Texture* defaultRailsSideTexture = nullptr;
    engine::Texture* winterRailsSideTexture = nullptr;

    engine::Material* road1Material = nullptr;
    engine::Material* road2Material = nullptr;
    engine::Texture* defaultRoad1Texture = nullptr;
    engine::Texture* winterRoad1Texture = nullptr;
    engine::Texture* defaultRoad2Texture = nullptr;
    engine::Texture* winterRoad2Texture = nullptr;

    void Start() override;

    void LoadSummerTextures();
    void LoadAutumnTextures();
    void LoadWinterTextures();

private:
    // Takes the stored number rather than the enum, since the store can hold a value outside it.
    void LoadSeason(int season);
    void ApplyPlants(const std::vector<engine::Texture*>& textures);
    static void Apply(engine::Texture* texture, engine::Material* material);
};
