/*
 * Keeps this client's view of who is admin, banned and muted, and turns room messages into scene
 * events. Awake binds four message names to methods, so a call made through the view on one client
 * ends in the matching method on the receiving ones. Bans are remembered by nickname, which
 * survives a rejoin, and mutes by actor number, which lasts for one stay. The admin flag is read
 * from the room client in Start and again at each master switch.
 */
#include "game/multiplayer/MultiPlayerGlobalSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "game/multiplayer/RoomMessages.h"

using engine::RoomArgType;
using engine::RoomClient;
using engine::RoomMessageTarget;

namespace {
RoomClient& Client(const engine::Component& c) { return RoomClient::Of(c.gameObject()->runtime()); }
}  // namespace

void MultiPlayerGlobalSync::Awake() {
    RegisterHandler("ConfigVersion", {RoomArgType::Int},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo&) { ConfigVersion(RoomMessages::Int(a, 0)); });
    RegisterHandler("ConfigPlayerData", {RoomArgType::Int, RoomArgType::Int, RoomArgType::Int, RoomArgType::Bool},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        // The braces fill PlayerData by position, so the type list above, these
                        // reads and the struct's field order must change together.
                        PlayerData d{RoomMessages::Int(a, 0), RoomMessages::Int(a, 1), RoomMessages::Int(a, 2),
                                     RoomMessages::Bool(a, 3)};
                        ConfigPlayerData(d, info.sender);
                    });
    // Kicks and mutes count only from whoever is master when they are handled.
    RegisterHandler("BanPlayer", {RoomArgType::Int, RoomArgType::Text},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        if (info.sender.isMaster) BanPlayer(RoomMessages::Int(a, 0), RoomMessages::Text(a, 1));
                    });
    RegisterHandler("MutePlayer", {RoomArgType::Int}, [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
        if (info.sender.isMaster) MutePlayer(RoomMessages::Int(a, 0));
    });
}

void MultiPlayerGlobalSync::Start() {
    RoomClient& client = Client(*this);
    minePlayerAdmin = client.isMasterClient();
    if (auto* view = networkView()) view->RPC("ConfigVersion", RoomMessageTarget::All, versionBuild);
    client.SetLogLevel(RoomClient::LogLevel::Errors);
}

void MultiPlayerGlobalSync::OnMasterClientSwitched(engine::RoomPlayer) { minePlayerAdmin = Client(*this).isMasterClient(); }

void MultiPlayerGlobalSync::OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) {
    if (!Client(*this).isMasterClient()) return;
    if (std::find(_bannedPlayers.begin(), _bannedPlayers.end(), newPlayer.nickName) == _bannedPlayers.end()) return;
    // Only the master announces a returning banned name, so the room gets one message instead of
    // one per client. The id -1 fails BanPlayer's playerID > 0 test, which leaves the name as the
    // only match.
    if (auto* view = networkView()) view->RPC("BanPlayer", RoomMessageTarget::All, -1, newPlayer.nickName);
}

// Build 12 hearing 13 raises the notice; build 13 hearing 12, or an equal number, does nothing.
void MultiPlayerGlobalSync::ConfigVersion(int32_t version) {
    // Any player's build may raise the notice; what the scene shows for it forces nobody out.
    if (versionBuild < version) onLowVersion.Invoke();
}

void MultiPlayerGlobalSync::ConfigPlayerData(const PlayerData& data, const engine::RoomPlayer& sender) {
    engine::NetworkView* view = Client(*this).FindView(data.playerID);
    // A sender may dress only the avatar it owns: data naming another player's view, or a view not
    // found here, is dropped.
    if (!view || view->ownerActorNumber() != sender.actorNumber) return;
    if (auto* avatar = view->GetComponent<IRoomAvatar>()) avatar->LoadPlayerDataFromServer(data);
}

int MultiPlayerGlobalSync::MineAvatarViewId() const {
    // The ref holds an interface, so the cast crosses over to the component that can look up its
    // view. With no avatar the cast yields null and the id is 0.
    auto* avatar = dynamic_cast<engine::Component*>(minePlayerManager.get());
    auto* view = avatar ? avatar->GetComponent<engine::NetworkView>() : nullptr;
    return view ? view->viewID : 0;
}

void MultiPlayerGlobalSync::BanPlayer(int32_t playerID, const std::string& nickName) {
    // The repeat sent when a banned name rejoins lands here too, so this check keeps one entry per
    // name.
    if (std::find(_bannedPlayers.begin(), _bannedPlayers.end(), nickName) == _bannedPlayers.end())
        _bannedPlayers.push_back(nickName);
    const bool byName = Client(*this).localPlayer().nickName == nickName;
    // View ids are positive: 0 is what a client without an avatar has, and names nobody.
    const bool byView = playerID > 0 && MineAvatarViewId() == playerID;
    if (byName || byView) onPlanerBan.Invoke();
}

void MultiPlayerGlobalSync::MutePlayer(int32_t playerID) {
    if (playerID <= 0) return;
    // Only a view that carries an avatar can mute its owner; the id of some other room object adds
    // nobody.
    if (engine::NetworkView* view = Client(*this).FindView(playerID); view && view->GetComponent<IRoomAvatar>())
        _mutedActors.insert(view->ownerActorNumber());
    if (MineAvatarViewId() == playerID) onPlayerMute.Invoke();
}

// The ban list is left alone here, so a kicked name is still recognised when it returns.
void MultiPlayerGlobalSync::OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) { _mutedActors.erase(otherPlayer.actorNumber); }
