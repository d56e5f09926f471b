/*
 * Runs a RoomServerCore without a network: each transport made here is one peer of the shared
 * State. Connect, Send and Disconnect call straight into the core on the caller's stack. What the
 * core sends back goes through State, its sink, into a queue for that peer, and Poll moves it from
 * there to the caller. A peer id counts as connected while its queue exists, so creating and
 * erasing queues has to keep step with Connect, Poll and Drop.
 */
#include "engine/net/rooms/InProcessRoomServer.h"

#include <chrono>

namespace engine {

struct InProcessRoomServer::State : RoomServerCore::Sink {
    std::unique_ptr<RoomServerCore> core;
    std::map<RoomServerCore::PeerId, std::deque<TransportEvent>> queues;
    std::function<int64_t()> clock;
    RoomServerCore::PeerId nextPeer = 1;

    void Send(RoomServerCore::PeerId peer, int channel, const std::string& bytes) override {
        auto it = queues.find(peer);
        if (it != queues.end()) it->second.push_back({TransportEvent::Kind::Received, channel, bytes, {}});
    }
    // Only appends: what the core sent before stays in the queue and is polled first, so the peer
    // reads the cause last.
    void Close(RoomServerCore::PeerId peer, DisconnectCause cause) override {
        auto it = queues.find(peer);
        if (it != queues.end()) it->second.push_back({TransportEvent::Kind::Disconnected, 0, {}, cause});
    }
    int64_t Now() const {
        if (clock) return clock();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

namespace {

class InProcessTransport : public RoomTransport {
public:
    explicit InProcessTransport(std::shared_ptr<InProcessRoomServer::State> s) : _s(std::move(s)) {}
    ~InProcessTransport() override { Drop(); }

    bool Connect() override {
        if (_peer) return false;
        _peer = _s->nextPeer++;
        // Makes the queue before the core hears of the peer; Send and Close discard whatever is
        // meant for a peer without one.
        _s->queues[_peer];
        _s->core->OnConnect(_peer, _s->Now());
        _s->queues[_peer].push_back({TransportEvent::Kind::Connected, 0, {}, {}});
        return true;
    }
    void Send(int channel, const std::string& bytes) override {
        if (!_peer || Closed()) return;
        _s->core->OnReceive(_peer, channel, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), _s->Now());
    }
    void Disconnect() override { Drop(); }
    void Poll(std::vector<TransportEvent>& out, int) override {
        if (!_peer) return;
        auto& q = _s->queues[_peer];
        while (!q.empty()) {
            out.push_back(std::move(q.front()));
            q.pop_front();
            if (out.back().kind == TransportEvent::Kind::Disconnected) {
                // The connection is over; a new Connect gets a new peer.
                _s->queues.erase(_peer);
                // The erase above destroyed the queue that q refers to, so the loop must not go
                // round again.
                _peer = 0;
                return;
            }
        }
    }
    void SetTimeouts(int, bool) override {}

private:
    // True from the moment the core closes the peer, even while the Disconnected event still waits
    // unread; nothing more is passed to the core from then on.
    bool Closed() const {
        auto it = _s->queues.find(_peer);
        if (it == _s->queues.end()) return true;
        for (const auto& e : it->second)
            if (e.kind == TransportEvent::Kind::Disconnected) return true;
        return false;
    }
    // Zeroing the id makes a second call harmless: Disconnect followed by the destructor reports
    // the peer to the core once.
    void Drop() {
        if (!_peer) return;
        _s->core->OnDisconnect(_peer);
        _s->queues.erase(_peer);
        _peer = 0;
    }
    // Shared ownership, so a transport that outlives its InProcessRoomServer still has a core to
    // talk to.
    std::shared_ptr<InProcessRoomServer::State> _s;
    RoomServerCore::PeerId _peer = 0;
};

}  // namespace

InProcessRoomServer::InProcessRoomServer(RoomServerCore::Options options) : _state(std::make_shared<State>()) {
    _state->core = std::make_unique<RoomServerCore>(*_state, std::move(options));
}

InProcessRoomServer::~InProcessRoomServer() = default;

std::unique_ptr<RoomTransport> InProcessRoomServer::NewTransport() { return std::make_unique<InProcessTransport>(_state); }

RoomServerCore& InProcessRoomServer::core() { return *_state->core; }

void InProcessRoomServer::SetClock(std::function<int64_t()> nowMs) { _state->clock = std::move(nowMs); }

}  // namespace engine
