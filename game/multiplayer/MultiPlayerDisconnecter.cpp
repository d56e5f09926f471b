/*
 * Disconnects the room client on disable, unless it is already disconnected and has nothing to
 * leave.
 */
#include "game/multiplayer/MultiPlayerDisconnecter.h"

#include "engine/core/GameObject.h"
#include "engine/net/rooms/RoomClient.h"

void MultiPlayerDisconnecter::OnDisable() {
    auto& client = engine::RoomClient::Of(gameObject()->runtime());
    if (client.state() != engine::RoomClientState::Disconnected) client.Disconnect();
}
