#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/economy/liveries/LiveryRoomLinks.h"

class MultiPlayerGlobalSync;

// The room's livery slot: the tag of one train family's livery and its index (-1 the family's
// own paint), broadcast by the admin's livery loaders and read by everybody's.
class MultiPlayerLiveryManager : public engine::NetworkCallbacksComponent,
                                 public LiveryRoomLinks::IRoomLiverySlot {
public:
    // A tag is a stored-settings key of a train family; nothing longer is a key of ours.
    static constexpr size_t kMaxTagBytes = 64;

    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Event<const std::string&, int32_t> OnLiveryUpdated;

    const std::string& CurrentLiveryTag() const override { return _currentLiveryTag; }
    int32_t CurrentLiveryId() const override { return _currentLiveryId; }
    engine::Event<const std::string&, int32_t>& LiveryUpdated() override { return OnLiveryUpdated; }

    void Awake() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void BroadcastNewLivery(const std::string& liveryTag, int32_t liveryId) override;
    void SyncLiveryRPC(const std::string& liveryTag, int32_t liveryId);

private:
    std::string _currentLiveryTag;
    int32_t _currentLiveryId = -1;
};
