/*
 * Builds the networked parts of the cab (doors, front lights, livery and sounds) and the buttons
 * that work them. Each part gets its own object with a NetworkView and a component that is given
 * the shared global sync. The train must be built first: its admin panel carries the buttons and
 * already holds the brake control that is looked up by name, and its receiver feeds the audio
 * manager.
 */
#include "content/scenes/mp_scene/RoomCab.h"

#include "content/scenes/parts/CabSounds.h"
#include "content/scenes/parts/DoorControls.h"
#include "content/templates/Placeholders.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "game/multiplayer/MultiPlayerAudioManager.h"
#include "game/multiplayer/MultiPlayerDoorSync.h"
#include "game/multiplayer/MultiPlayerFrontLightsSync.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerLiveryManager.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/lights/FrontLightsData.h"

using engine::GameObject;

namespace content {

namespace {

// Creates an object with its view id already set, so callers add their networked component to an
// object that has its view. The id has to be unique in the room and the same on every client, or
// messages would not reach the matching object.
GameObject* Synced(const char* name, int viewId) {
    auto* go = GameObject::Create(name);
    go->AddComponent<engine::NetworkView>()->viewID = viewId;
    return go;
}

MultiPlayerAudioManager* BuildAudio(int viewId, MultiPlayerGlobalSync* sync, MultiPlayerTrainController* train) {
    GameObject* go = Synced(room_cab::Audio, viewId);
    auto* audio = go->AddComponent<MultiPlayerAudioManager>();
    AddHeldSounds(go, audio);
    // Switched on and off by the manager.
    audio->brakesAudioSource = SwitchedLoop(go, kBrakeClip);
    audio->internalTrainSound = SwitchedLoop(go, kInsideRollingClip);
    audio->globalSync = sync;
    // The receiver is looked up on the train controller's own object, so it must have been added
    // there before the cab is built.
    audio->trainReceiver = train->GetComponent<MultiPlayerTrainReceiver>();
    return audio;
}

// Ties a sound to the time a button is held: down runs on press, up on release. Taking member
// function pointers lets one helper serve the engine, whistle, horn and brake.
void Held(engine::Button* b, MultiPlayerAudioManager* audio, void (MultiPlayerAudioManager::*down)(),
          void (MultiPlayerAudioManager::*up)()) {
    b->onPointerDown.AddListener([audio, down] { (audio->*down)(); }, audio);
    b->onPointerUp.AddListener([audio, up] { (audio->*up)(); }, audio);
}

}  // namespace

// Uses four consecutive view ids from firstViewId: doors, front lights, livery, audio. Starting at
// 10, for example, it would take 10 to 13, so the caller must keep that whole range free.
void BuildRoomCab(engine::Transform* canvas, int firstViewId, MultiPlayerGlobalSync* sync,
                  MultiPlayerTrainController* train) {
    GameObject* doorState = Synced(room_cab::DoorState, firstViewId);
    doorState->AddComponent<AdvancedCarriageDoorData>();
    doorState->AddComponent<MultiPlayerDoorSync>()->globalSync = sync;
    // Door button and panel hide themselves from a player who is not the admin.
    BuildDoorControls(canvas);

    GameObject* lightsObject = Synced(room_cab::FrontLights, firstViewId + 1);
    // The light state and its sync component share one object, and the button below changes the
    // state through this pointer.
    auto* lights = lightsObject->AddComponent<FrontLightsData>();
    lightsObject->AddComponent<MultiPlayerFrontLightsSync>()->globalSync = sync;

    Synced(room_cab::Livery, firstViewId + 2)->AddComponent<MultiPlayerLiveryManager>()->globalSync = sync;

    MultiPlayerAudioManager* audio = BuildAudio(firstViewId + 3, sync, train);
    engine::Transform* panel = train->adminControlPanel->transform();
    // The four buttons form a column at x = 380, with centres at 160, 40, -80 and -200. A height
    // of 100 leaves gaps of 20.
    auto* headLights = ui::LocalizedButton(room_cab::HeadLights, panel, {380, 40}, {120, 100}, "Lights");
    headLights->onClick.AddListener([lights] { lights->SwitchFrontLights(); }, lights);
    Held(ui::LocalizedButton(room_cab::EngineButton, panel, {380, 160}, {120, 100}, "Engine"), audio,
         &MultiPlayerAudioManager::EnginePointerDown, &MultiPlayerAudioManager::EnginePointerUp);
    Held(ui::LocalizedButton(room_cab::Whistle, panel, {380, -200}, {120, 100}, "Whistle"), audio,
         &MultiPlayerAudioManager::SvistokPointerDown, &MultiPlayerAudioManager::SvistokPointerUp);
    Held(ui::LocalizedButton(room_cab::Horn, panel, {380, -80}, {120, 100}, "Horn"), audio,
         &MultiPlayerAudioManager::TifonPointerDown, &MultiPlayerAudioManager::TifonPointerUp);
    // The brake control also sounds the brakes for everybody.
    if (engine::Transform* brake = panel->Find("Brake"))
        if (auto* b = brake->gameObject()->GetComponent<engine::Button>())
            Held(b, audio, &MultiPlayerAudioManager::BrakesPointerDown, &MultiPlayerAudioManager::BrakesPointerUp);
}

}  // namespace content
