/*
 * Runs once at scene start: if the client is in a room, it instantiates the avatar over the
 * network by template name, fills an InitialPlayerData with the on-screen controls and the two
 * views, passes it to the avatar, and then destroys its own object.
 */
#include "game/multiplayer/MultiPlayerInitialSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/RoomClient.h"
#include "game/multiplayer/IRoomAvatar.h"

void MultiPlayerInitialSetup::Start() {
    if (!engine::RoomClient::Of(gameObject()->runtime()).InRoom()) {
        engine::Log::Error("MP scene loaded, but not in room");
        return;
    }
    SpawnLocalPlayer();
}

void MultiPlayerInitialSetup::SpawnLocalPlayer() {
    auto& client = engine::RoomClient::Of(gameObject()->runtime());
    if (!client.IsConnectedAndReady() || !player) return;
    engine::Transform* at = spawnPoint.get();
    engine::GameObject* avatar = client.Instantiate(player->name, at ? at->position() : engine::Vector3(),
                                                    engine::Quaternion::identity());
    // Leaving early keeps this object and its references alive, so SpawnLocalPlayer can still be
    // called again.
    if (!avatar) return;
    InitialPlayerData data;
    data.SetControlJoystick(controlJoystick.get());
    data.SetTouchZone(touchZone.get());
    data.SetMoveUp(moveUp.get());
    data.SetMoveDown(moveDown.get());
    data.SetServerSync(globalSync.get());
    data.SetChat(chat.get());
    if (auto* fpc = avatar->GetComponentInChildren<IRoomAvatar>(true)) fpc->InitializeFromSpawner(data);
    // Comes last because the references handed over above are fields of this object's component.
    engine::Destroy(gameObject());
}
