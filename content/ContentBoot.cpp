/*
 * Fills a runtime with everything the game can show, then loads the catalogue. Boot makes the
 * given runtime current, hands it to RegisterAssets, and that passes either the runtime or its
 * asset registry to one registration function after another. The order counts where two of them
 * use the same name.
 */
#include "content/ContentBoot.h"

#include "content/scenes/account/AccountScene.h"
#include "content/scenes/drive_test/DriveTestScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "content/scenes/parts/SceneCommon.h"
#include "content/scenes/subway/SubwayScene.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "content/templates/subway/SubwayGeometry.h"
#include "content/templates/subway/SubwayLocations.h"
#include "content/templates/MaterialLooks.h"
#include "content/templates/Placeholders.h"
#include "content/templates/trains/TrainTemplates.h"
#include "content/ui/SpriteLooks.h"
#include "engine/core/Runtime.h"
#include "game/data/CatalogueLoader.h"

namespace content {

// Opens no runtime scope of its own; Boot calls it with one already open.
void RegisterAssets(engine::Runtime& rt) {
    // Placeholders first: real builders registered after them take over their names.
    RegisterPlaceholders(rt.assets());
    RegisterMaterialLooks(rt.assets());
    ui::RegisterSpriteLooks(rt);
    RegisterTrainTemplates(rt.assets());
    RegisterChunkTemplates(rt.assets());
    RegisterDriveTestScene(rt);
    RegisterFreeDriveScene(rt);
    RegisterMenuScene(rt);
    RegisterShopScene(rt);
    RegisterAccountScene(rt);
    RegisterMultiPlayerScene(rt);
    subway::RegisterSubwayMaterials(rt.assets());
    subway::RegisterSubwayLocations(rt.assets());
    RegisterSubwayScene(rt);
    RegisterSceneCommon(rt);
}

// The scope stays open over both steps, as LoadPackaged takes no runtime and works on the current
// one.
bool Boot(engine::Runtime& rt) {
    engine::Runtime::Scope scope(rt);
    RegisterAssets(rt);
    // A refused catalogue undoes nothing: the assets stay registered.
    return SO::CatalogueLoader::LoadPackaged();
}

}  // namespace content
