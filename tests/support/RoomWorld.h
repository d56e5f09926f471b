#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/rooms/InProcessRoomServer.h"
#include "engine/net/rooms/RoomClient.h"
#include "support/Harness.h"
#include "support/RoomServerProcess.h"

namespace test {

enum class RoomTransportKind { InProcess, Enet };
std::string RoomTransportName(RoomTransportKind kind);

// Several runtimes in one process sharing one room server: either the in-process core or a
// real roomserver child over ENet on 127.0.0.1. Each runtime is stepped in its own frame.
class RoomWorld {
public:
    struct Limits {
        int maxMessagesPerSecond = 120;
        int maxHistoryPerView = 16;
        int maxObjectsPerPlayer = 8;
        // Long enough that a runtime busy building a scene on a loaded machine, and so not
        // answering its socket, is not taken for dead; the time-out tests set their own.
        int peerTimeoutMs = 10000;
    };

    explicit RoomWorld(RoomTransportKind kind) : RoomWorld(kind, Limits{}) {}
    RoomWorld(RoomTransportKind kind, Limits limits);
    ~RoomWorld();

    RoomTransportKind kind() const { return _kind; }
    // A new runtime whose room client reaches this world's server; it is made current.
    Harness& Add(const std::string& nickname);
    Harness& at(size_t i) { return *_runtimes.at(i); }
    engine::RoomClient& client(size_t i);
    size_t size() const { return _runtimes.size(); }
    // A bare transport to the same server, for tests that speak the wire directly.
    std::unique_ptr<engine::RoomTransport> NewTransport();
    std::string serverAddress() const;

    // One frame on every runtime, in the order they were added.
    void StepAll();
    void StepAll(int frames);
    // Steps every runtime until pred holds: at most maxRounds in process; on ENet up to 15 s,
    // waiting briefly on the sockets between rounds.
    bool StepUntil(const std::function<bool()>& pred, int maxRounds = 3000);
    // Steps a fixed number of rounds that surely carry a round trip through the server.
    void Settle(int rounds = 30);

    bool Connect(size_t i);
    bool CreateRoom(size_t i, const std::string& room, bool visible = true);
    bool JoinRoom(size_t i, const std::string& room);

private:
    RoomTransportKind _kind;
    std::unique_ptr<engine::InProcessRoomServer> _inProcess;
    std::unique_ptr<RoomServerProcess> _process;
    std::vector<std::unique_ptr<Harness>> _runtimes;
};

// A peer that speaks the wire directly, as a modified client could: it joins room "R" under
// a nickname and then sends whatever bytes a test hands it.
class RawPeer {
public:
    RawPeer(RoomWorld& world, const std::string& nick, const std::string& room = "R");
    void Send(const std::string& bytes, int channel = 0) { _t->Send(channel, bytes); }
    void Note(int value, engine::RoomMessageTarget target, int viewId = 1);
    bool closedWith(engine::DisconnectCause cause);
    int actor() const { return _actor; }

private:
    void Poll();
    bool Await(engine::TransportEvent::Kind kind);
    bool AwaitOp(engine::roomwire::Op op);
    RoomWorld& _world;
    std::unique_ptr<engine::RoomTransport> _t;
    std::vector<engine::TransportEvent> _events;
    bool _closed = false;
    int _actor = 0;
};

}  // namespace test
