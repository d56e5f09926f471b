#include "engine/net/rooms/EnetRoomTransport.h"

#include <algorithm>
#include <charconv>

#include <enet/enet.h>
#include <enet/time.h>

#include "engine/net/rooms/EnetLibrary.h"
#include "engine/net/rooms/RoomWire.h"

namespace engine {

EnetRoomTransport::EnetRoomTransport(std::string address) : _address(std::move(address)) { EnsureEnet(); }

EnetRoomTransport::~EnetRoomTransport() {
    if (_peer && _connected) enet_peer_disconnect_now(_peer, static_cast<enet_uint32>(DisconnectCause::LeftByClient));
    Close();
}

bool EnetRoomTransport::ParseAddress(const std::string& address, std::string& host, uint16_t& port) {
    auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    const char* b = address.data() + colon + 1;
    const char* e = address.data() + address.size();
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(b, e, value);
    // Requiring ptr to reach the end rejects trailing text such as "7777x"; the range test rejects
    // 0 and 65536.
    if (ec != std::errc() || ptr != e || value == 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

bool EnetRoomTransport::Connect() {
    if (_host) return false;
    std::string host;
    uint16_t port = 0;
    if (!ParseAddress(_address, host, port)) return false;
    ENetAddress addr{};
    if (enet_address_set_host(&addr, host.c_str()) != 0) return false;
    addr.port = port;
    _host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!_host) return false;
    // The server sends nothing larger; anything that is goes before it is assembled.
    _host->maximumPacketSize = RoomLimits::kMaxMessageBytes;
    _peer = enet_host_connect(_host, &addr, 2, 0);
    if (!_peer) {
        Close();
        return false;
    }
    _connected = false;
    ApplyTimeouts();
    return true;
}

void EnetRoomTransport::Send(int channel, const std::string& bytes) {
    if (!_peer || !_connected) return;
    const bool reliable = channel == roomwire::kReliableChannel;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A failed send leaves the packet with the caller, which has to free it.
    if (enet_peer_send(_peer, static_cast<enet_uint8>(channel), p) != 0) enet_packet_destroy(p);
    // Flush now rather than at the next service call: halves the relay latency.
    enet_host_flush(_host);
}

void EnetRoomTransport::Disconnect() {
    // The room client reports the end itself; the server hears it from this one packet or, if
    // that is lost, from its own peer time-out.
    if (_peer && _connected) enet_peer_disconnect_now(_peer, static_cast<enet_uint32>(DisconnectCause::LeftByClient));
    Close();
}

void EnetRoomTransport::Poll(std::vector<TransportEvent>& out, int waitMs) {
    if (!_host) return;
    ENetEvent ev;
    int wait = waitMs < 0 ? 0 : waitMs;
    while (_host && enet_host_service(_host, &ev, static_cast<enet_uint32>(wait)) > 0) {
        wait = 0;
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
            _connected = true;
            // ENet sets this only on acknowledgements; the handshake counts as hearing the server.
            _peer->lastReceiveTime = _host->serviceTime;
            out.push_back({TransportEvent::Kind::Connected, 0, {}, {}});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            _peer->lastReceiveTime = _host->serviceTime;
            out.push_back({TransportEvent::Kind::Received, ev.channelID,
                           std::string(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength), {}});
            enet_packet_destroy(ev.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: {
            DisconnectCause cause;
            if (!_connected) cause = DisconnectCause::NoAnswer;
            else if (ev.data >= 1 && ev.data <= 5) cause = static_cast<DisconnectCause>(ev.data);
            else cause = DisconnectCause::ConnectionLost;
            _peer = nullptr;
            Close();
            out.push_back({TransportEvent::Kind::Disconnected, 0, {}, cause});
            return;
        }
        default: break;
        }
    }
    // ENet looks at its time-out only when a resend falls due, which can be long after; the
    // server pings far more often than the time-out, so silence this long means it is gone.
    // Checked after the socket is read, so a long frame of our own does not count as silence.
    if (_host && _connected &&
        ENET_TIME_DIFFERENCE(_host->serviceTime, _peer->lastReceiveTime) >= static_cast<enet_uint32>(_timeoutMs)) {
        enet_peer_reset(_peer);
        _peer = nullptr;
        Close();
        out.push_back({TransportEvent::Kind::Disconnected, 0, {}, DisconnectCause::ConnectionLost});
    }
}

void EnetRoomTransport::SetTimeouts(int peerTimeoutMs, bool keepAliveInBackground) {
    // Zero or a negative value selects 10 seconds.
    _timeoutMs = peerTimeoutMs > 0 ? peerTimeoutMs : 10000;
    _keepAlive = keepAliveInBackground;
    ApplyTimeouts();
}

void EnetRoomTransport::ApplyTimeouts() {
    if (!_peer) return;
    enet_peer_timeout(_peer, 0, static_cast<enet_uint32>(_timeoutMs), static_cast<enet_uint32>(_timeoutMs));
    // Pings go out at a quarter of the time-out, held between 100 and 1000 ms: 10000 gives 2500,
    // cut to 1000; 2000 gives 500; 200 gives 50, raised to 100.
    enet_peer_ping_interval(_peer, static_cast<enet_uint32>(std::max(100, std::min(1000, _timeoutMs / 4))));
}

// The peer lives inside the host, so destroying the host ends both and the two pointers are
// cleared together.
void EnetRoomTransport::Close() {
    if (_host) enet_host_destroy(_host);
    _host = nullptr;
    _peer = nullptr;
    _connected = false;
}

}  // namespace engine
