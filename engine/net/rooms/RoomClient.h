#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/net/rooms/RoomPlayer.h"
#include "engine/net/rooms/RoomTransport.h"
#include "engine/net/rooms/RoomTypes.h"
#include "engine/net/rooms/RoomWire.h"

namespace engine {

class GameObject;
class NetworkView;
class Runtime;
struct AsyncOperation;

// The room service of one runtime: connection, lobby, room, messages and network-created
// objects. It lives in a runtime slot and is pumped once per frame in the network phase; every
// callback and handler runs inside that pump (or inside a send, for the sender's own copy), on
// the main thread.
class RoomClient {
public:
    enum class LogLevel : uint8_t { Errors, Warnings, Informational };

    static RoomClient& Current();
    static RoomClient& Of(Runtime& rt);

    RoomClient() = default;
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // Where connections go. By default an ENet transport to the settings' "rooms.serverAddress";
    // tests hand in the in-process server's transports or another address.
    void SetTransportFactory(std::function<std::unique_ptr<RoomTransport>()> factory);
    bool ConnectUsingSettings();
    void Disconnect();

    RoomClientState state() const { return _state; }
    bool IsConnected() const { return _state != RoomClientState::Disconnected && _state != RoomClientState::Connecting; }
    bool IsConnectedAndReady() const { return _state == RoomClientState::ConnectedAndReady || _state == RoomClientState::InRoom; }
    bool InRoom() const { return _state == RoomClientState::InRoom; }
    DisconnectCause disconnectCause() const { return _cause; }

    std::string NickName;

    bool JoinLobby();
    bool LeaveLobby();
    bool inLobby() const { return _inLobby; }
    // The visible rooms as the lobby last reported them.
    const std::vector<RoomListEntry>& roomList() const { return _roomList; }

    bool CreateRoom(const std::string& name, int maxPlayers, bool visible);
    bool JoinRoom(const std::string& name);
    bool LeaveRoom();
    const std::string& roomName() const { return _roomName; }
    std::vector<RoomPlayer> players() const;
    std::optional<RoomPlayer> FindPlayer(int actorNumber) const;
    RoomPlayer localPlayer() const;
    int localActorNumber() const { return _localActor; }
    int masterActorNumber() const { return _masterActor; }
    bool isMasterClient() const { return InRoom() && _localActor == _masterActor; }
    bool SetMasterClient(const RoomPlayer& player);
    // Removes a player from the room (master only; the server checks).
    bool CloseConnection(const RoomPlayer& player);

    // Loads a scene and holds every incoming event until its components have started.
    void LoadLevel(const std::string& sceneName);
    bool isMessageQueueRunning() const { return !_holding; }

    // Creates a template's tree here and on every client of the room, with view ids from the
    // local actor's range. Receivers create only names allowed here.
    GameObject* Instantiate(const std::string& templateName, const Vector3& position, const Quaternion& rotation);
    // perOwner: how many a player may have at once; what a modified client creates past that is
    // not built here.
    void AllowNetworkTemplate(const std::string& templateName, int perOwner = RoomLimits::kMaxObjectsPerPlayer) {
        _allowedTemplates[templateName] = perOwner;
    }

    bool RPC(NetworkView& view, const std::string& name, RoomMessageTarget target, RoomArgs args);
    void RemoveRPCs(NetworkView& view);
    bool SendPose(NetworkView& view, int parentViewId, const Vector3& position, const Quaternion& rotation);
    NetworkView* FindView(int viewId) const;

    void SetPeerTimeoutMs(int ms);
    void SetKeepAliveInBackground(bool on);
    int peerTimeoutMs() const { return _peerTimeoutMs; }
    bool keepAliveInBackground() const { return _keepAlive; }
    void SetLogLevel(LogLevel level) { _logLevel = level; }
    LogLevel logLevel() const { return _logLevel; }

    // The frame's network phase.
    void Pump();
    // Blocks up to maxMs for a packet: for loops that wait on a real server. False at once
    // when there is no connection to wait on.
    bool WaitForActivity(int maxMs);

    // Used by NetworkView.
    void RegisterView(NetworkView* view);
    void UnregisterView(NetworkView* view);

private:
    void Bind(Runtime& rt);
    void HandleEvent(TransportEvent& ev);
    void HandleFrame(const roomwire::Frame& f);
    void HandleJoined(const roomwire::Frame& f);
    void HandleInstantiated(const roomwire::Frame& f);
    void HandlePose(const roomwire::Frame& f);
    void DispatchRpc(const roomwire::RoomRpc& rpc);
    void DestroyObjectsOf(int actor);
    GameObject* Build(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                      int firstViewId, int expectedViews, int owner);
    void SendFrame(const std::string& bytes, int channel = roomwire::kReliableChannel);
    void ResetRoom();
    void OnConnectionEnded(DisconnectCause cause);
    // Local notes, silent at the errors-only level.
    void Warn(const std::string& text);
    // What a peer sent and this client refused: logged at every level, rate-limited.
    void Dropped(const std::string& text);
    RoomPlayer PlayerRecord(int actor) const;
    template <class F> void Dispatch(const char* name, F&& f);

    Runtime* _rt = nullptr;
    int _hook = 0;
    std::function<std::unique_ptr<RoomTransport>()> _factory;
    std::unique_ptr<RoomTransport> _transport;
    RoomClientState _state = RoomClientState::Disconnected;
    DisconnectCause _cause = DisconnectCause::None;
    bool _inLobby = false;
    std::vector<RoomListEntry> _roomList;

    std::string _roomName;
    struct Member {
        int actor;
        std::string nickname;
    };
    std::vector<Member> _members;
    int _localActor = 0;
    int _masterActor = 0;
    int _nextObjectView = 1;

    std::vector<TransportEvent> _polled;
    std::deque<TransportEvent> _queue;
    bool _holding = false;
    std::shared_ptr<AsyncOperation> _load;

    std::vector<Ref<NetworkView>> _views;
    struct NetObject {
        int owner;
        Ref<GameObject> root;
        std::string templateName;
    };
    std::vector<NetObject> _objects;
    std::map<std::string, int> _allowedTemplates;

    int _peerTimeoutMs = 10000;
    bool _keepAlive = true;
    LogLevel _logLevel = LogLevel::Informational;
    double _lastWarning = -1e9;
    int _suppressedWarnings = 0;
};

}  // namespace engine
