/*
 * Watches the room connection in two ways: Update polls the client, and OnDisconnected takes the
 * service's callback. Both raise connectionLost and then clear _isConnected, which ends the
 * polling. Only the callback knows a cause, so only it stores one.
 */
#include "game/multiplayer/MultiPlayerConnectionTracker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"

void MultiPlayerConnectionTracker::Update() {
    if (!_isConnected || engine::RoomClient::Of(gameObject()->runtime()).IsConnected()) return;
    engine::Log::Warning("Соединение потеряно!");
    connectionLost.Invoke();
    _isConnected = false;
}

void MultiPlayerConnectionTracker::OnDisconnected(engine::DisconnectCause cause) {
    const std::string name(engine::DisconnectCauseName(cause));
    engine::Log::Warning("Room service disconnected: " + name);
    // Written before the event, so a listener that reacts at once already finds the cause stored.
    engine::KeyValueStore::Current().SetString(SettingsKeys::NetworkErrorLog, name);
    connectionLost.Invoke();
    _isConnected = false;
}
