#include "engine/net/rooms/EnetRoomServer.h"

#include <algorithm>
#include <chrono>
#include <new>

#include <enet/enet.h>
#include <enet/time.h>

#include "engine/net/rooms/EnetLibrary.h"
#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/RoomWire.h"

namespace engine {

namespace {
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
RoomServerCore::PeerId IdOf(ENetPeer* peer) {
    return static_cast<RoomServerCore::PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}
std::string AddressOf(const ENetPeer* peer) { return std::to_string(peer->address.host); }
bool Handshaking(const ENetPeer* peer) {
    return peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
           peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}
constexpr int64_t kSweepEveryMs = 100;
}  // namespace

// Rides on each queued packet so that its bytes leave the peer's account when ENet frees it.
struct EnetRoomServer::Ticket {
    EnetRoomServer* server;
    RoomServerCore::PeerId peer;
    size_t bytes;
};

EnetRoomServer::EnetRoomServer(Options options) : _options(std::move(options)) {
    EnsureEnet();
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
    // A packet over the cap is refused from its first fragment, never assembled.
    _host->maximumPacketSize = RoomLimits::kMaxMessageBytes;
    _host->maximumWaitingData = 8 * RoomLimits::kMaxMessageBytes;
    _host->duplicatePeers = std::max<size_t>(1, _options.maxPeersPerAddress);
    _handshakeSince.assign(_host->peerCount, -1);
    ENetAddress bound{};
    if (enet_socket_get_address(_host->socket, &bound) != 0) return false;
    _port = bound.port;
    return true;
}

void EnetRoomServer::Service(int waitMs) {
    if (!_host) return;
    ENetEvent ev;
    enet_uint32 wait = static_cast<enet_uint32>(waitMs < 0 ? 0 : waitMs);
    while (enet_host_service(_host, &ev, wait) > 0) {
        wait = 0;
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            if (PeersAt(ev.peer->address.host) > _options.maxPeersPerAddress) {
                enet_peer_disconnect_now(ev.peer, static_cast<enet_uint32>(DisconnectCause::RefusedByServer));
                break;
            }
            RoomServerCore::PeerId id = _nextPeer++;
            ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            const auto t = static_cast<enet_uint32>(_options.peerTimeoutMs);
            enet_peer_timeout(ev.peer, 0, t, t);
            // Heard from often enough that the sweep can tell silence from a quiet player.
            enet_peer_ping_interval(ev.peer, static_cast<enet_uint32>(std::clamp(_options.peerTimeoutMs / 4, 50, 500)));
            // ENet sets this only on acknowledgements; the handshake counts as hearing the peer.
            ev.peer->lastReceiveTime = _host->serviceTime;
            _peers[id] = ev.peer;
            _queued[id] = 0;
            _core->OnConnect(id, NowMs(), AddressOf(ev.peer));
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            RoomServerCore::PeerId id = IdOf(ev.peer);
            ev.peer->lastReceiveTime = _host->serviceTime;
            if (_peers.count(id)) {
                try {
                    _core->OnReceive(id, ev.channelID, ev.packet->data, ev.packet->dataLength, NowMs());
                } catch (const std::bad_alloc&) {
                    // Short of memory: this peer's packet and the peer go, the server stays.
                    Drop(id, "out of memory");
                }
                ForgetDropped();
            }
            enet_packet_destroy(ev.packet);
            // Relays leave at once rather than after the rest of the queue: the relay latency
            // is what players feel.
            enet_host_flush(_host);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            RoomServerCore::PeerId id = IdOf(ev.peer);
            if (_peers.erase(id)) _core->OnDisconnect(id);
            _queued.erase(id);
            ev.peer->data = nullptr;
            break;
        }
        default: break;
        }
    }
    const int64_t now = NowMs();
    if (now - _lastSweep >= kSweepEveryMs) Sweep(now);
    ForgetDropped();
    enet_host_flush(_host);
}

size_t EnetRoomServer::PeersAt(uint32_t host) const {
    size_t n = 0;
    for (size_t i = 0; i < _host->peerCount; ++i)
        n += _host->peers[i].state != ENET_PEER_STATE_DISCONNECTED && _host->peers[i].address.host == host;
    return n;
}

void EnetRoomServer::Sweep(int64_t nowMs) {
    _lastSweep = nowMs;
    _core->Tick(nowMs);
    const int greeting = std::max(1, _options.core.greetingTimeoutMs);
    std::vector<RoomServerCore::PeerId> silent;
    std::map<uint32_t, size_t> perAddress;
    for (size_t i = 0; i < _host->peerCount; ++i) {
        ENetPeer* p = &_host->peers[i];
        if (p->state != ENET_PEER_STATE_DISCONNECTED && ++perAddress[p->address.host] > _options.maxPeersPerAddress &&
            Handshaking(p)) {
            // More handshakes from one address than it may have connections: they would only
            // hold slots that other players need.
            enet_peer_reset(p);
            _handshakeSince[i] = -1;
            continue;
        }
        if (!Handshaking(p)) {
            _handshakeSince[i] = -1;
        } else if (_handshakeSince[i] < 0) {
            _handshakeSince[i] = nowMs;
        } else if (nowMs - _handshakeSince[i] >= greeting) {
            // A handshake never finished: ENet would hold the slot for its own long time-out.
            enet_peer_reset(p);
            _handshakeSince[i] = -1;
        }
        if (p->state == ENET_PEER_STATE_CONNECTED && p->data &&
            ENET_TIME_DIFFERENCE(_host->serviceTime, p->lastReceiveTime) >= static_cast<enet_uint32>(_options.peerTimeoutMs))
            silent.push_back(IdOf(p));
    }
    for (RoomServerCore::PeerId id : silent) Drop(id, nullptr);
}

void EnetRoomServer::OnPacketFreed(ENetPacket* packet) {
    auto* t = static_cast<Ticket*>(packet->userData);
    if (!t) return;
    if (auto it = t->server->_queued.find(t->peer); it != t->server->_queued.end())
        it->second -= std::min(it->second, t->bytes);
    delete t;
}

void EnetRoomServer::Send(RoomServerCore::PeerId peer, int channel, const std::string& bytes) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    size_t& queued = _queued[peer];
    if (queued + bytes.size() > _options.maxQueuedBytesPerPeer) return Drop(peer, "does not take what is sent to it");
    const bool reliable = channel == roomwire::kReliableChannel;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    auto* ticket = p ? new (std::nothrow) Ticket{this, peer, bytes.size()} : nullptr;
    if (!ticket) {
        if (p) enet_packet_destroy(p);
        // A reliable stream with a hole in it is worth nothing to the peer.
        if (reliable) Drop(peer, "out of memory");
        return;
    }
    p->userData = ticket;
    p->freeCallback = &EnetRoomServer::OnPacketFreed;
    queued += bytes.size();
    if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), p) != 0) {
        enet_packet_destroy(p);
        if (reliable) Drop(peer, "cannot queue");
    }
}

void EnetRoomServer::Drop(RoomServerCore::PeerId id, const char* why) {
    auto it = _peers.find(id);
    if (it == _peers.end()) return;
    ENetPeer* p = it->second;
    _peers.erase(it);
    p->data = nullptr;
    // Frees everything queued for it; the peer hears nothing more.
    enet_peer_reset(p);
    _queued.erase(id);
    if (why && _options.core.log) _options.core.log("peer " + std::to_string(id) + " dropped: " + why);
    // The core may be in the middle of sending to the peer's room; it forgets the peer after.
    _dropped.push_back(id);
}

void EnetRoomServer::ForgetDropped() {
    while (!_dropped.empty()) {
        RoomServerCore::PeerId id = _dropped.back();
        _dropped.pop_back();
        _core->OnDisconnect(id);
    }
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
