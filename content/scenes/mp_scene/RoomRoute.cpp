/*
 * Creates the chunk generator object and the controls that steer it. The four slot buttons and the
 * reset button call into the generator, directly or through a loader component, while the trip
 * text reads from it and from the train's receiver. The train has to be built first, because its
 * transform, admin panel and receiver are all used here.
 */
#include "content/scenes/mp_scene/RoomRoute.h"

#include "content/scenes/parts/RouteChooser.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MpCustomRouteLoaderUI.h"
#include "engine/core/Transform.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerStatsOutput.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"

using engine::GameObject;

namespace content {

namespace room_route {
std::string SlotButton(int slot) { return "RouteSlotButton" + std::to_string(slot); }
}  // namespace room_route

MultiPlayerChunkGenerator* BuildRoomRoute(engine::Transform* canvas, int viewId, MultiPlayerGlobalSync* sync,
                                          MultiPlayerTrainController* train, MultiPlayerChatManager* chat) {
    auto* storage = GameObject::Create(room_route::Storage);
    auto* go = GameObject::Create(room_route::Generator);
    go->AddComponent<engine::NetworkView>()->viewID = viewId;
    auto* generator = go->AddComponent<MultiPlayerChunkGenerator>();
    // The generator keeps a pointer into the current catalogue rather than its own list, so that
    // catalogue must outlive it.
    generator->routeDB = &SO::Catalogue::Current().routes;
    generator->trainTransform = train->trainTransform;
    generator->chunkStorageTransform = storage->transform();
    generator->globalSync = sync;
    generator->trainController = train;
    generator->chatManager = chat;

    // Dereferenced without a check: BuildRoomTrain must already have filled adminControlPanel.
    engine::Transform* panel = train->adminControlPanel->transform();
    for (int slot = 0; slot < room_route::SlotCount; ++slot) {
        // The 230 step leaves 20 units between buttons 210 wide: slots 0 to 3 stand at x -450,
        // -220, 10 and 240, and the reset button follows at 470.
        auto* b = ui::Button(room_route::SlotButton(slot), panel, {-450.0f + slot * 230.0f, 200.0f}, {210, 60}, "");
        auto* loader = b->gameObject()->AddComponent<MpCustomRouteLoaderUI>();
        // Both keys come from the route chooser's own helpers, so a slot here names the same
        // record as there.
        loader->slotNameTag = route_chooser::SlotNameKey(slot);
        loader->slotSaveTag = route_chooser::SlotRecordKey(slot);
        loader->loadButton = b;
        loader->nameText = ui::CaptionOf(b);
        loader->chunkGenerator = generator;
        b->onClick.AddListener([loader] { loader->LoadRoute(); }, loader);
    }
    auto* reset = ui::Button(room_route::DefaultRoute, panel, {470, 200}, {160, 60},
                             Localization::Localization::GetLocalizedText("default"));
    reset->onClick.AddListener([generator] { generator->ResetToDefaultRoute(); }, generator);

    auto* text = ui::Label(room_route::TripText, canvas, {-380, 290}, {500, 120}, "");
    auto* stats = text->gameObject()->AddComponent<MultiPlayerStatsOutput>();
    stats->tripStatsText = text;
    // Found by lookup on the controller's object, where BuildRoomTrain puts both components side
    // by side.
    stats->trainReceiver = train->GetComponent<MultiPlayerTrainReceiver>();
    stats->chunkGenerator = generator;
    return generator;
}

}  // namespace content
