#include "content/scenes/mp_scene/MultiPlayerScene.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MultiPlayerConnectionTracker.h"
#include "game/multiplayer/MultiPlayerDisconnecter.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerInitialSetup.h"
#include "game/multiplayer/MultiPlayerSceneSetup.h"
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
    client.AllowNetworkTemplate(kRoomAvatarTemplate);

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    auto* lights = GameObject::Create("GlobalLights")->AddComponent<GlobalLightsController>();
    auto* textures = GameObject::Create("TextureMaterialManager")->AddComponent<TextureMaterialManager>();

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

    auto* tracker = GameObject::Create("ConnectionTracker")->AddComponent<MultiPlayerConnectionTracker>();
    tracker->connectionLost.AddListener([lost] { lost->SetActive(true); }, lost);
    GameObject::Create("Disconnecter")->AddComponent<MultiPlayerDisconnecter>();
}

}  // namespace

void RegisterMultiPlayerScene(engine::Runtime& rt) {
    // Until the room avatar exists, a bare networked body stands in for it under its name.
    if (!rt.assets().templates.Has(kRoomAvatarTemplate))
        rt.assets().AddTemplate(kRoomAvatarTemplate, [] {
            auto* go = GameObject::Create(kRoomAvatarTemplate);
            go->AddComponent<engine::NetworkView>();
            return go;
        });
    rt.sceneManager().RegisterScene(kMultiPlayerScene, Build);
}

}  // namespace content
