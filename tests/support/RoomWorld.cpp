/*
 * Lets several game runtimes in one test meet on one room server, held either in this process or
 * in a child reached over ENet. Add gives a runtime's client a factory for transports to that
 * server, and the connect and room helpers make a request, then step every runtime until the
 * client reports the result. RawPeer joins the same server without a runtime, sending protocol
 * frames itself and searching its stored events for the answers. It waits through the world's
 * StepUntil, so the world must outlive it.
 */
#include "support/RoomWorld.h"

#include <chrono>
#include <stdexcept>

#include "engine/net/rooms/EnetRoomTransport.h"

namespace test {

std::string RoomTransportName(RoomTransportKind kind) { return kind == RoomTransportKind::Enet ? "Enet" : "InProcess"; }

// The peer time-out is passed only to the child process; in process it has no effect.
RoomWorld::RoomWorld(RoomTransportKind kind, Limits limits) : _kind(kind) {
    if (kind == RoomTransportKind::InProcess) {
        engine::RoomServerCore::Options o;
        o.maxMessagesPerSecond = limits.maxMessagesPerSecond;
        o.maxHistoryPerView = static_cast<size_t>(limits.maxHistoryPerView);
        o.maxObjectsPerPlayer = limits.maxObjectsPerPlayer;
        _inProcess = std::make_unique<engine::InProcessRoomServer>(o);
    } else {
        _process = std::make_unique<RoomServerProcess>(std::vector<std::string>{
            "--max-rate", std::to_string(limits.maxMessagesPerSecond), "--max-history-view",
            std::to_string(limits.maxHistoryPerView), "--max-objects", std::to_string(limits.maxObjectsPerPlayer),
            "--peer-timeout-ms", std::to_string(limits.peerTimeoutMs)});
    }
}

RoomWorld::~RoomWorld() {
    // Runtimes first: their transports still reach the server while they go.
    _runtimes.clear();
}

std::string RoomWorld::serverAddress() const { return _process ? _process->address() : std::string(); }

std::unique_ptr<engine::RoomTransport> RoomWorld::NewTransport() {
    if (_inProcess) return _inProcess->NewTransport();
    return std::make_unique<engine::EnetRoomTransport>(_process->address());
}

// The harness is held by pointer, so the returned reference stays valid when later calls grow the
// vector. The new runtime is left as the current one.
Harness& RoomWorld::Add(const std::string& nickname) {
    _runtimes.push_back(std::make_unique<Harness>());
    Harness& h = *_runtimes.back();
    engine::RoomClient& c = engine::RoomClient::Of(h.rt());
    c.NickName = nickname;
    c.SetTransportFactory([this] { return NewTransport(); });
    h.rt().MakeCurrent();
    return h;
}

engine::RoomClient& RoomWorld::client(size_t i) { return engine::RoomClient::Of(at(i).rt()); }

void RoomWorld::StepAll() {
    for (auto& h : _runtimes) h->Step();
}

void RoomWorld::StepAll(int frames) {
    for (int i = 0; i < frames; ++i) StepAll();
}

bool RoomWorld::StepUntil(const std::function<bool()>& pred, int maxRounds) {
    if (_kind == RoomTransportKind::InProcess) {
        for (int i = 0; i < maxRounds; ++i) {
            if (pred()) return true;
            StepAll();
        }
        // The last step may have fulfilled the condition, so it is asked once more.
        return pred();
    }
    // Over real sockets the bound is time: the answers come from another process. But a round
    // on a loaded machine can itself take long (it builds scenes for every runtime), so the
    // rounds must also have had their chance before the wait gives up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // With maxRounds at 1000, at least 100 rounds run even when they take longer than 15 seconds;
    // quicker rounds go on until the time is up.
    for (int round = 0; round < maxRounds / 10 || std::chrono::steady_clock::now() < deadline; ++round) {
        if (pred()) return true;
        StepAll();
        // The first client with activity ends the pause, so that the next round can handle what
        // arrived.
        for (size_t k = 0; k < size(); ++k)
            if (client(k).WaitForActivity(1)) break;
    }
    return pred();
}

// Runs a fixed number of rounds with no condition to end it early. Over sockets every client is
// waited on in each round, unlike in StepUntil.
void RoomWorld::Settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        StepAll();
        if (_kind == RoomTransportKind::Enet)
            for (size_t k = 0; k < size(); ++k) client(k).WaitForActivity(1);
    }
}

bool RoomWorld::Connect(size_t i) {
    if (!client(i).ConnectUsingSettings()) return false;
    return StepUntil([&] { return client(i).IsConnectedAndReady(); });
}

bool RoomWorld::CreateRoom(size_t i, const std::string& room, bool visible) {
    // Connects on demand, so a test may create a room straight after Add; if connecting fails, no
    // room is requested.
    if (!client(i).IsConnectedAndReady() && !Connect(i)) return false;
    client(i).CreateRoom(room, 20, visible);
    return StepUntil([&] { return client(i).InRoom(); });
}

bool RoomWorld::JoinRoom(size_t i, const std::string& room) {
    if (!client(i).IsConnectedAndReady() && !Connect(i)) return false;
    client(i).JoinRoom(room);
    return StepUntil([&] { return client(i).InRoom(); });
}

RawPeer::RawPeer(RoomWorld& world, const std::string& nick, const std::string& room)
    : _world(world), _t(world.NewTransport()) {
    using engine::roomwire::FrameWriter;
    using engine::roomwire::Op;
    // The order is fixed: connect, hello with the protocol number, welcome, join, joined. Each
    // answer is awaited before the next frame goes out, and a missing one throws.
    _t->Connect();
    if (!Await(engine::TransportEvent::Kind::Connected)) throw std::runtime_error("raw peer: no connection");
    Send(FrameWriter(Op::Hello, 1).Int(engine::roomwire::kProtocol).Take());
    if (!AwaitOp(Op::Welcome)) throw std::runtime_error("raw peer: no welcome");
    Send(FrameWriter(Op::JoinRoom, 2).Text(room).Text(nick).Take());
    if (!AwaitOp(Op::Joined)) throw std::runtime_error("raw peer: not joined");
    for (const auto& e : _events)
        if (auto f = engine::roomwire::DecodeFrame(e.bytes); f && f->op() == Op::Joined) {
            // AwaitOp leaves the answer among the stored events, so it is decoded again here to
            // read the actor number from field 1.
            int32_t a = 0;
            f->Int(1, a);
            _actor = a;
        }
}

void RawPeer::Note(int value, engine::RoomMessageTarget target, int viewId) {
    Send(engine::roomwire::EncodeRpc({0, "Note", viewId, target, {engine::RoomValue(value)}}));
}

bool RawPeer::closedWith(engine::DisconnectCause cause) {
    Poll();
    for (const auto& e : _events)
        if (e.kind == engine::TransportEvent::Kind::Disconnected && e.cause == cause) return true;
    return false;
}

void RawPeer::Poll() {
    // Once a disconnect has been seen the transport is not polled again, but the stored events
    // remain, so closedWith can still find the cause.
    if (!_closed) _t->Poll(_events, 0);
    for (const auto& e : _events) _closed |= e.kind == engine::TransportEvent::Kind::Disconnected;
}

// Searches everything stored, not just what this poll brought, so an event kept from an earlier
// poll also ends the wait.
bool RawPeer::Await(engine::TransportEvent::Kind kind) {
    return _world.StepUntil([&] {
        Poll();
        for (const auto& e : _events)
            if (e.kind == kind) return true;
        return false;
    });
}

bool RawPeer::AwaitOp(engine::roomwire::Op op) {
    return _world.StepUntil([&] {
        Poll();
        for (const auto& e : _events)
            if (auto f = engine::roomwire::DecodeFrame(e.bytes);
                e.kind == engine::TransportEvent::Kind::Received && f && f->op() == op)
                return true;
        return false;
    });
}

}  // namespace test
