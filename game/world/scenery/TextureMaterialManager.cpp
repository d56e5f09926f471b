/*
 * Writes one season's textures into the main texture slot of the shared materials. Start takes the
 * season from the store when this component is told to, and otherwise a caller picks a Load
 * method. Each Load method covers the same materials, so a switch between any two seasons leaves
 * no surface behind as long as its texture is set.
 */
#include "game/world/scenery/TextureMaterialManager.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"

using engine::Material;
using engine::Texture;

// Looked up once for all instances, during static initialization, so the lookup cannot rely on
// anything set up later.
const int TextureMaterialManager::MainTex = engine::Shader::PropertyToID("_MainTex");

void TextureMaterialManager::Start() {
    if (!loadSeasonInitiallyByMyself) return;
    // With no season stored the fallback 0 selects summer.
    LoadSeason(engine::KeyValueStore::Current().GetInt(SettingsKeys::Season, 0));
}

void TextureMaterialManager::LoadSeason(int season) {
    switch (season) {
    case DefaultSummer: LoadSummerTextures(); break;
    case Autumn: LoadAutumnTextures(); break;
    case Winter: LoadWinterTextures(); break;
    // An unknown code leaves the materials as they are.
    default: break;
    }
}

void TextureMaterialManager::LoadSummerTextures() {
    Apply(defaultTerrainTexture, mainTerrainMaterial);
    Apply(defaultGravelTexture, mainGravelMaterial);
    Apply(defaultSandTexture, mainSandMaterial);
    ApplyPlants(plantsTargetTexturesSummer);
    Apply(defaultRailsTexture, mainRailsMaterial);
    Apply(defaultRailsTexture, mainRails12Material);
    Apply(defaultRailsSideTexture, mainRailsSideMaterial);
    Apply(defaultRailsSideTexture, mainRailsSide12Material);
    Apply(defaultRoad1Texture, road1Material);
    Apply(defaultRoad2Texture, road2Material);
}

// Only the terrain and the plants differ from summer. The other surfaces are still written,
// because after winter they would otherwise keep their winter textures.
void TextureMaterialManager::LoadAutumnTextures() {
    Apply(autumnTerrainTexture, mainTerrainMaterial);
    Apply(defaultGravelTexture, mainGravelMaterial);
    Apply(defaultSandTexture, mainSandMaterial);
    ApplyPlants(plantsTargetTexturesAutumn);
    Apply(defaultRailsTexture, mainRailsMaterial);
    Apply(defaultRailsTexture, mainRails12Material);
    Apply(defaultRailsSideTexture, mainRailsSideMaterial);
    Apply(defaultRailsSideTexture, mainRailsSide12Material);
    Apply(defaultRoad1Texture, road1Material);
    Apply(defaultRoad2Texture, road2Material);
}

void TextureMaterialManager::LoadWinterTextures() {
    Apply(winterTerrainTexture, mainTerrainMaterial);
    Apply(winterGravelTexture, mainGravelMaterial);
    Apply(winterSandTexture, mainSandMaterial);
    ApplyPlants(plantsTargetTexturesWinter);
    Apply(winterRailsTexture, mainRailsMaterial);
    Apply(winterRailsTexture, mainRails12Material);
    Apply(winterRailsSideTexture, mainRailsSideMaterial);
    Apply(winterRailsSideTexture, mainRailsSide12Material);
    Apply(winterRoad1Texture, road1Material);
    Apply(winterRoad2Texture, road2Material);
}

// With five materials and three textures, the last two materials each log an error and keep what
// they had; surplus textures are ignored.
void TextureMaterialManager::ApplyPlants(const std::vector<Texture*>& textures) {
    // A texture list shorter than the material list is scene data gone wrong; the missing
    // entries count as empty slots rather than reading past the list.
    for (size_t i = 0; i < plantsTargetMaterials.size(); ++i)
        Apply(i < textures.size() ? textures[i] : nullptr, plantsTargetMaterials[i]);
}

// A gap is logged and skipped on its own, so one unset field does not stop the rest of the season
// from being applied.
void TextureMaterialManager::Apply(Texture* texture, Material* material) {
    if (!texture || !material) {
        engine::Log::Error("Texture or material is null");
        return;
    }
    // Pointers are compared first, so loading the season already shown sets nothing.
    if (material->GetTexture(MainTex) != texture) material->SetTexture(MainTex, texture);
}
