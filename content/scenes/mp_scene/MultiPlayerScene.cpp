#include "content/scenes/mp_scene/MultiPlayerScene.h"

#include <memory>
#include <string>

#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/mp_scene/RoomAdminPanel.h"
#include "content/scenes/mp_scene/RoomAvatarHud.h"
#include "content/templates/avatar/RoomAvatarTemplate.h"
#include "content/templates/trains/RailVehicle.h"
#include "content/scenes/mp_scene/RoomCab.h"
#include "content/scenes/mp_scene/RoomChat.h"
#include "content/scenes/mp_scene/RoomRoute.h"
#include "content/scenes/mp_scene/RoomTrain.h"
#include "content/scenes/parts/SettingsWindow.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/render/Light.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/Localization/Localization.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerConnectionTracker.h"
#include "game/multiplayer/MultiPlayerDisconnecter.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerInitialSetup.h"
#include "game/multiplayer/MultiPlayerSceneSetup.h"
#include "game/multiplayer/RoomTrack.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "game/world/scenery/TextureMaterialManager.h"

using engine::GameObject;

namespace content {

namespace {

engine::GameObject* Notice(const char* name, engine::Transform* canvas, engine::Vector2 at, const char* key) {
    auto* label = ui::Label(name, canvas, at, {900, 60}, Localization::Localization::GetLocalizedText(key), 28);
    label->gameObject()->SetActive(false);
    return label->gameObject();
}

void Build() {
    auto& rt = engine::Runtime::Current();
    auto& client = engine::RoomClient::Of(rt);
    // One avatar per player, however many a modified client creates.
    client.AllowNetworkTemplate(kRoomAvatarTemplate, 1);

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    auto* lights = GameObject::Create("GlobalLights")->AddComponent<GlobalLightsController>();
    auto* textures = GameObject::Create("TextureMaterialManager")->AddComponent<TextureMaterialManager>();
    // The room's chunks wear the same scenery materials as the free drive's.
    SetUpSeasonTextures(textures);

    auto* canvas = ui::Canvas("RoomCanvas");
    GameObject* lowVersion = Notice("LowVersionNotice", canvas->transform(), {0, 300}, "A newer version of the game is in this room");
    GameObject* lost = Notice("ConnectionLostNotice", canvas->transform(), {0, 240}, "Connection lost");

    auto* syncObject = GameObject::Create("GlobalSync");
    auto* syncView = syncObject->AddComponent<engine::NetworkView>();
    syncView->viewID = kGlobalSyncViewId;
    auto* sync = syncObject->AddComponent<MultiPlayerGlobalSync>();
    sync->versionBuild = kVersionBuild;
    // A newer build in the room is only a notice: nobody is forced out.
    sync->onLowVersion.AddListener([lowVersion] { lowVersion->SetActive(true); }, lowVersion);
    // A kicked player leaves the service; the tracker then shows the lost connection.
    sync->onPlanerBan.AddListener([&client] { client.Disconnect(); }, sync);

    auto* setupObject = GameObject::Create("SceneSetup");
    setupObject->AddComponent<engine::NetworkView>()->viewID = kSceneSetupViewId;
    auto* setup = setupObject->AddComponent<MultiPlayerSceneSetup>();
    setup->sun = sun;
    setup->sceneLightDB = &SO::Catalogue::Current().lighting;
    setup->lightData = lights;
    setup->textureMaterialManager = textures;

    auto* spawn = GameObject::Create("SpawnPoint");
    spawn->transform()->SetPosition({0, 1, 0});
    auto* initial = GameObject::Create("InitialSetup")->AddComponent<MultiPlayerInitialSetup>();
    initial->player = rt.assets().templates.Find(kRoomAvatarTemplate);
    initial->spawnPoint = spawn->transform();
    initial->globalSync = syncView;

    MultiPlayerChatManager* chat = BuildRoomChat(canvas->transform(), kChatViewId);
    initial->chat = chat->networkView();
    chat->globalSync = sync;
    sync->onPlayerMute.AddListener([chat] { chat->LockInput(); }, chat);
    MultiPlayerTrainController* train = BuildRoomTrain(canvas->transform(), kTrainViewId, sync, chat);
    BuildRoomCab(canvas->transform(), kDoorSyncViewId, sync, train);
    BuildRoomRoute(canvas->transform(), kChunkGeneratorViewId, sync, train, chat);
    // The track ends two of the fastest steps past the far bound, where the route sets the train
    // back: a train nobody sets back (no station chunk to build, or no admin) stops there
    // instead of running off the world.
    BuildEndTrigger(kTrackEnd)->transform()->SetPosition({0, 0, RoomTrack::kFarBoundZ + 2 * RoomTrack::kFastestSpeed});
    // The walking controls go with the train's first-person panel, hidden while a train is chosen.
    BuildRoomAvatarHud(canvas->transform(), train->fpcPanel->transform(), initial);
    BuildRoomAdminPanel(canvas->transform(), train->adminControlPanel->transform(), sync);

    // Leaving is ending the connection: the server hands an admin's role on exactly as when the
    // connection drops, and the menu shows the cause as for any other end.
    auto leaving = std::make_shared<bool>(false);
    engine::Button* leave = ui::Button(kLeaveRoomButton, canvas->transform(), {560, 320}, {150, 56},
                                       Localization::Localization::GetLocalizedText("Leave"));
    leave->onClick.AddListener(
        [leaving, &client, leave] {
            if (*leaving) return;
            *leaving = true;
            engine::KeyValueStore::Current().SetString(SettingsKeys::NetworkErrorLog,
                                                       std::string(engine::DisconnectCauseName(engine::DisconnectCause::LeftByClient)));
            client.Disconnect();
            leave->gameObject()->runtime().sceneManager().LoadSceneAsync(kMenuScene);
        },
        leave);

    auto* tracker = GameObject::Create("ConnectionTracker")->AddComponent<MultiPlayerConnectionTracker>();
    // Without its connection the room has nothing left to show: back to the menu, whose label
    // shows the cause the tracker stored. The tracker may raise the event twice for one loss.
    tracker->connectionLost.AddListener(
        [lost, leaving] {
            if (lost->activeSelf() || *leaving) return;
            lost->SetActive(true);
            lost->runtime().sceneManager().LoadSceneAsync(kMenuScene);
        },
        lost);
    GameObject::Create("Disconnecter")->AddComponent<MultiPlayerDisconnecter>();
}

}  // namespace

void RegisterMultiPlayerScene(engine::Runtime& rt) {
    // A test may have put its own avatar under the name first.
    if (!rt.assets().templates.Has(kRoomAvatarTemplate)) RegisterRoomAvatarTemplate(rt.assets(), kRoomAvatarTemplate);
    rt.sceneManager().RegisterScene(kMultiPlayerScene, Build);
}

}  // namespace content
