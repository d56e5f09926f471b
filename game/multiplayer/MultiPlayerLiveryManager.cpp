/*
 * A livery travels from the admin's BroadcastNewLivery through a buffered message to
 * SyncLiveryRPC, which stores it and raises the update event. The handler drops messages from
 * anyone but the master and malformed values before anything is stored.
 */
#include "game/multiplayer/MultiPlayerLiveryManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/text/Utf8.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomMessages.h"

void MultiPlayerLiveryManager::Awake() {
    RegisterHandler("SyncLiveryRPC", {engine::RoomArgType::Text, engine::RoomArgType::Int},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        if (!info.sender.isMaster) return;
                        const std::string& tag = RoomMessages::Text(a, 0);
                        const int32_t id = RoomMessages::Int(a, 1);
                        if (id < -1 || tag.size() > kMaxTagBytes || !engine::utf8::IsValid(tag)) {
                            engine::Log::Warning("SyncLiveryRPC with a malformed livery dropped");
                            return;
                        }
                        SyncLiveryRPC(tag, id);
                    });
}

void MultiPlayerLiveryManager::BroadcastNewLivery(const std::string& liveryTag, int32_t liveryId) {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    engine::NetworkView* view = networkView();
    if (!sync || !sync->minePlayerAdmin || !view) return;
    // Old buffered calls go first, so a later joiner receives just the newest livery; clearing
    // after the send would remove the new one too.
    view->RemoveBufferedRpcs();
    view->RPC("SyncLiveryRPC", engine::RoomMessageTarget::AllBuffered, liveryTag, liveryId);
}

void MultiPlayerLiveryManager::SyncLiveryRPC(const std::string& liveryTag, int32_t liveryId) {
    // Stored before the event, so listeners that read the slot see the new livery.
    _currentLiveryTag = liveryTag;
    _currentLiveryId = liveryId;
    OnLiveryUpdated.Invoke(liveryTag, liveryId);
}

void MultiPlayerLiveryManager::OnMasterClientSwitched(engine::RoomPlayer) {
    // An empty tag means there is no livery to repeat. BroadcastNewLivery checks minePlayerAdmin,
    // so the global sync must have handled the master change before this runs.
    if (engine::RoomClient::Of(gameObject()->runtime()).isMasterClient() && !_currentLiveryTag.empty())
        BroadcastNewLivery(_currentLiveryTag, _currentLiveryId);
}
