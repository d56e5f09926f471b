#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/rooms/RoomServerCore.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetPacket ENetPacket;

namespace engine {

// A room server core on an ENet host: one thread, one service loop. The room server program
// runs it; benchmarks drive it in-line to measure its cost.
class EnetRoomServer : public RoomServerCore::Sink {
public:
    struct Options {
        RoomServerCore::Options core;
        // The server's own peer time-out, whatever the clients set for themselves.
        int peerTimeoutMs = 15000;
        size_t maxPeers = 4000;
        // Connections from one address, handshakes under way included, so that one host cannot
        // take the slots of everybody else.
        size_t maxPeersPerAddress = 32;
        // What may wait unacknowledged for one peer: a full history replay fits. A peer that
        // does not drain it is dropped rather than let it hold the server's memory.
        size_t maxQueuedBytesPerPeer = 24u << 20;
    };

    explicit EnetRoomServer(Options options);
    ~EnetRoomServer() override;

    // "host:port"; port 0 picks a free one (see port()).
    bool Listen(const std::string& address);
    uint16_t port() const { return _port; }
    // Handles what arrived, waiting up to waitMs for the first event.
    void Service(int waitMs);
    // Closes every peer with ClosedByServer and flushes.
    void Shutdown();
    RoomServerCore& core() { return *_core; }

private:
    struct Ticket;
    static void OnPacketFreed(ENetPacket* packet);

    void Send(RoomServerCore::PeerId peer, int channel, const std::string& bytes) override;
    void Close(RoomServerCore::PeerId peer, DisconnectCause cause) override;
    // Drops a peer at once, with everything queued for it; the core hears of it in ForgetDropped.
    void Drop(RoomServerCore::PeerId id, const char* why);
    void ForgetDropped();
    // Time-outs and handshakes that never finish, checked by the clock rather than by ENet.
    void Sweep(int64_t nowMs);
    // Slots of the host in use by one remote address, handshakes included.
    size_t PeersAt(uint32_t host) const;

    Options _options;
    std::unique_ptr<RoomServerCore> _core;
    ENetHost* _host = nullptr;
    uint16_t _port = 0;
    std::map<RoomServerCore::PeerId, ENetPeer*> _peers;
    std::map<RoomServerCore::PeerId, size_t> _queued;
    std::vector<RoomServerCore::PeerId> _dropped;
    // When each slot of the host began a handshake that has not finished; -1 when none.
    std::vector<int64_t> _handshakeSince;
    int64_t _lastSweep = 0;
    RoomServerCore::PeerId _nextPeer = 1;
};

}  // namespace engine
