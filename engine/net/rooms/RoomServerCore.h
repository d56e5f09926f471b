#pragma once
#include <cstdint>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/rooms/RoomDirectory.h"
#include "engine/net/rooms/RoomTypes.h"
#include "engine/net/rooms/RoomWire.h"

namespace engine {

// The rooms of one server, independent of the transport: the ENet room server and the
// in-process transport of tests feed it the same packets and carry out what it sends. It keeps
// no process-wide state, so many cores (or many server processes) can run side by side.
class RoomServerCore {
public:
    using PeerId = uint32_t;

    struct Options {
        // Every packet counts. A peer may save up to burstSeconds of its rate (a stall of the
        // server delivers several seconds of a steady sender at once); one past that is closed.
        int maxMessagesPerSecond = 120;
        int burstSeconds = 3;
        // All connections of one address together; 0: no aggregate cap.
        int maxMessagesPerSecondPerAddress = 480;
        // A connection that has not greeted by then is closed, so silent ones free their slot.
        int greetingTimeoutMs = 5000;
        size_t maxHistoryPerView = 16;
        size_t maxHistoryPerRoom = 1024;
        // Stored messages one player may have in a room's history at once, so that nobody can
        // fill everybody's history.
        size_t maxHistoryPerPlayer = 40;
        int maxObjectsPerPlayer = RoomLimits::kMaxObjectsPerPlayer;
        int maxViewsPerObject = 16;
        int maxActorNumber = RoomLimits::kMaxActorNumber;
        // Warnings for the operator; never carries message contents.
        std::function<void(std::string_view)> log;
    };

    // What the core asks of its transport.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Send(PeerId peer, int channel, const std::string& bytes) = 0;
        // Ends the peer's connection with a cause; the core forgets the peer at once.
        virtual void Close(PeerId peer, DisconnectCause cause) = 0;
    };

    RoomServerCore(Sink& sink, Options options, std::unique_ptr<RoomDirectory> directory = nullptr);
    explicit RoomServerCore(Sink& sink) : RoomServerCore(sink, Options{}) {}
    ~RoomServerCore();

    // `address` groups the connections of one remote host (empty: not grouped).
    void OnConnect(PeerId peer, int64_t nowMs = 0, std::string address = {});
    void OnReceive(PeerId peer, int channel, const uint8_t* data, size_t size, int64_t nowMs);
    void OnDisconnect(PeerId peer);
    // Closes connections that have not greeted in time. The transport calls it now and then.
    void Tick(int64_t nowMs);

    size_t roomCount() const { return _rooms.size(); }
    size_t peerCount() const { return _peers.size(); }

    static bool IsValidRoomName(std::string_view name);
    static bool IsValidNickname(std::string_view name);

private:
    struct Bucket {
        double tokens = -1;  // below 0: not yet filled
        int64_t last = 0;
        // Takes one token; false when none is left.
        bool Take(int64_t nowMs, double perSecond, double capacity);
    };
    struct Peer {
        bool ready = false;
        bool inLobby = false;
        std::string room;
        int actor = 0;
        int64_t connectedAt = 0;
        std::string address;
        Bucket rate;
    };
    struct Address {
        int peers = 0;
        Bucket rate;
    };
    struct Member {
        int actor = 0;
        PeerId peer = 0;
        std::string nickname;
        int objects = 0;
    };
    struct Stored {
        int viewId = 0;      // the message's view, or the object's first view
        int owner = 0;       // for objects: the creating actor
        bool object = false;
        std::string bytes;   // exactly what a joiner receives
        int viewCount = 0;   // for objects
        int storer = 0;      // for messages: the actor whose share it uses
    };
    struct Room {
        std::string name;
        int maxPlayers = RoomLimits::kMaxPlayers;
        bool visible = true;
        int master = 0;
        int nextActor = 1;
        std::vector<Member> members;
        std::vector<Stored> history;
        // Nicknames the master removed: the lobby identifies players by them.
        std::set<std::string> kicked;
    };

    void Handle(PeerId id, Peer& peer, const roomwire::Frame& f);
    void HandleRpc(PeerId id, Peer& peer, const uint8_t* data, size_t size);
    void CreateRoom(PeerId id, Peer& peer, const roomwire::Frame& f);
    void JoinRoom(PeerId id, Peer& peer, const roomwire::Frame& f);
    void Instantiate(Peer& peer, Room& room, const roomwire::Frame& f);
    void Pose(Peer& peer, Room& room, const roomwire::Frame& f);
    void RemoveMember(Room& room, int actor, bool tellLeaver);
    void Forget(PeerId id);
    void Refuse(PeerId id, roomwire::Op op, RoomErrorCode code, std::string_view message);
    void SendJoined(const Room& room, const Member& m);
    void LobbyUpdate(const Room& room, bool removed);
    void SendFullList(PeerId id);
    void ToRoom(const Room& room, const std::string& bytes, int exceptActor, int channel = roomwire::kReliableChannel);
    Room* RoomOf(const Peer& peer);
    int ViewOwner(const Room& room, int viewId) const;
    bool ViewExists(const Room& room, int viewId) const;
    size_t StoredForView(const Room& room, int viewId) const;
    bool Admit(PeerId id, Peer& peer, int64_t nowMs);
    void Warn(std::string_view text);

    Sink& _sink;
    Options _options;
    std::unique_ptr<RoomDirectory> _directory;
    std::map<PeerId, Peer> _peers;
    std::map<std::string, Address> _addresses;
    std::map<std::string, Room> _rooms;
    int64_t _now = 0;
    int64_t _lastWarning = INT64_MIN;
    int _suppressedWarnings = 0;
};

}  // namespace engine
