#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/net/rooms/RoomServerCore.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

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
    void Send(RoomServerCore::PeerId peer, int channel, const std::string& bytes) override;
    void Close(RoomServerCore::PeerId peer, DisconnectCause cause) override;

    Options _options;
    std::unique_ptr<RoomServerCore> _core;
    ENetHost* _host = nullptr;
    uint16_t _port = 0;
    std::map<RoomServerCore::PeerId, ENetPeer*> _peers;
    RoomServerCore::PeerId _nextPeer = 1;
};

}  // namespace engine
