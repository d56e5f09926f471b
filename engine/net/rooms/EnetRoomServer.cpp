/*
 * Runs a room server core on an ENet host. Service turns ENet events into OnConnect, OnReceive and
 * OnDisconnect calls on the core, and the core answers through Send and Close. The core knows a
 * peer just by number; that number is kept in the ENet peer's data field and is the key of _peers,
 * so both directions can be translated. Listen has to create the host first, since Service and
 * Shutdown return at once without one.
 */
#include "engine/net/rooms/EnetRoomServer.h"

#include <chrono>

#include <enet/enet.h>

#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/RoomWire.h"

namespace engine {

namespace {
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// The data field holds the id itself cast to a pointer, not an address, so it must not be
// dereferenced. A null field reads as 0, which is not handed out at the start because ids begin at
// 1.
RoomServerCore::PeerId IdOf(ENetPeer* peer) {
    return static_cast<RoomServerCore::PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}
}  // namespace

EnetRoomServer::EnetRoomServer(Options options) : _options(std::move(options)) {
    enet_initialize();
    _core = std::make_unique<RoomServerCore>(*this, _options.core);
}

EnetRoomServer::~EnetRoomServer() {
    if (_host) enet_host_destroy(_host);
}

bool EnetRoomServer::Listen(const std::string& address) {
    std::string host;
    uint16_t port = 0;
    auto colon = address.rfind(':');
    if (colon == std::string::npos) return false;
    if (address.substr(colon + 1) != "0" && !EnetRoomTransport::ParseAddress(address, host, port)) return false;
    host = address.substr(0, colon);
    ENetAddress addr{};
    if (enet_address_set_host_ip(&addr, host.c_str()) != 0) return false;
    addr.port = port;
    _host = enet_host_create(&addr, _options.maxPeers, 2, 0, 0);
    if (!_host) return false;
    ENetAddress bound{};
    // The port is read back from the socket because with port 0 it is known just after binding.
    if (enet_socket_get_address(_host->socket, &bound) != 0) return false;
    _port = bound.port;
    return true;
}

void EnetRoomServer::Service(int waitMs) {
    if (!_host) return;
    ENetEvent ev;
    enet_uint32 wait = static_cast<enet_uint32>(waitMs < 0 ? 0 : waitMs);
    while (enet_host_service(_host, &ev, wait) > 0) {
        // The wait applies to the first event alone; the rest of the queue is then drained without
        // blocking.
        wait = 0;
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            RoomServerCore::PeerId id = _nextPeer++;
            ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            const auto t = static_cast<enet_uint32>(_options.peerTimeoutMs);
            // A limit of 0 selects ENet's default. With minimum and maximum equal, the time-out
            // does not depend on how many resends were tried.
            enet_peer_timeout(ev.peer, 0, t, t);
            _peers[id] = ev.peer;
            _core->OnConnect(id);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            RoomServerCore::PeerId id = IdOf(ev.peer);
            // Close removes a peer from the map before ENet has finished with it, so packets that
            // still arrive from it are dropped here. They must be destroyed all the same.
            if (_peers.count(id))
                _core->OnReceive(id, ev.channelID, ev.packet->data, ev.packet->dataLength, NowMs());
            enet_packet_destroy(ev.packet);
            // Relays leave at once rather than after the rest of the queue: the relay latency
            // is what players feel.
            enet_host_flush(_host);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            RoomServerCore::PeerId id = IdOf(ev.peer);
            _peers.erase(id);
            _core->OnDisconnect(id);
            ev.peer->data = nullptr;
            break;
        }
        default: break;
        }
    }
    enet_host_flush(_host);
}

void EnetRoomServer::Send(RoomServerCore::PeerId peer, int channel, const std::string& bytes) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    const bool reliable = channel == roomwire::kReliableChannel;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes over the packet when the send succeeds; on failure it still belongs to this
    // function.
    if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), p) != 0) enet_packet_destroy(p);
}

void EnetRoomServer::Close(RoomServerCore::PeerId peer, DisconnectCause cause) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    // After what is already queued for it, so the peer learns the cause last.
    enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(cause));
    // From here on Send and Close ignore this id, although the ENet peer lives on until its
    // disconnect event.
    _peers.erase(it);
}

void EnetRoomServer::Shutdown() {
    if (!_host) return;
    for (auto& [id, peer] : _peers) {
        enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectCause::ClosedByServer));
        _core->OnDisconnect(id);
    }
    _peers.clear();
    // Give the disconnects a moment to leave; peers that miss them time out on their own.
    ENetEvent ev;
    const int64_t until = NowMs() + 200;
    // Each call waits at most 20 ms, so the loop ends shortly after the 200 ms are up, or at once
    // on an ENet error. Late packets are freed without reaching the core.
    while (NowMs() < until && enet_host_service(_host, &ev, 20) >= 0) {
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
}

}  // namespace engine
