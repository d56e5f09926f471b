#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/IRoomAvatar.h"
#include "game/multiplayer/PlayerData.h"
#include "game/multiplayer/RoomLinks.h"

// This client's room state: the admin flag, the local avatar, the in-train flag, the build
// number and the kick list. Its view carries the version check, the avatars' looks, kicks and
// mutes. It starts before every other room component and hears a master change first, so the
// admin flag they read is always current.
class MultiPlayerGlobalSync : public engine::NetworkCallbacksComponent,
                              public RoomLinks::IRoomAdminState,
                              public RoomLinks::IRoomPlayerPlacement {
public:
    using PlayerData = ::PlayerData;
    static constexpr int kExecutionOrder = -1000;

    bool minePlayerAdmin = false;
    engine::Ref<IRoomAvatar> minePlayerManager;
    bool minePlayerInTrain = false;
    int32_t versionBuild = 0;
    engine::Event<> onPlanerBan;
    engine::Event<> onPlayerMute;
    engine::Event<> onLowVersion;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void Start() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;
    void OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) override;
    void OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) override;

    void ConfigVersion(int32_t version);
    void ConfigPlayerData(const PlayerData& data, const engine::RoomPlayer& sender);
    void BanPlayer(int32_t playerID, const std::string& nickName);
    void MutePlayer(int32_t playerID);

    bool IsMinePlayerAdmin() const override { return minePlayerAdmin; }
    bool IsMinePlayerInTrain() const override { return minePlayerInTrain; }
    const std::vector<std::string>& bannedPlayers() const { return _bannedPlayers; }
    // A player the admin muted, until it leaves: its own client may ignore the mute, so every
    // receiver drops its chat lines.
    bool IsMuted(int actorNumber) const { return _mutedActors.count(actorNumber) > 0; }

private:
    // The view id of the local avatar, or 0 while there is none.
    int MineAvatarViewId() const;
    std::vector<std::string> _bannedPlayers;
    std::set<int> _mutedActors;
};
