#pragma once
#include <cstdint>
#include <string>

#include "engine/net/rooms/RoomTransport.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace engine {

// The room transport over UDP: one ENet peer with two channels to the room server at
// "host:port".
class EnetRoomTransport : public RoomTransport {
public:
    explicit EnetRoomTransport(std::string address);
    ~EnetRoomTransport() override;

    bool Connect() override;
    void Send(int channel, const std::string& bytes) override;
    void Disconnect() override;
    void Poll(std::vector<TransportEvent>& out, int waitMs) override;
    void SetTimeouts(int peerTimeoutMs, bool keepAliveInBackground) override;

    // "host:port" into its parts; false for anything else.
    static bool ParseAddress(const std::string& address, std::string& host, uint16_t& port);

private:
    void ApplyTimeouts();
    void Close();
    std::string _address;
    ENetHost* _host = nullptr;
    ENetPeer* _peer = nullptr;
    bool _connected = false;
    int _timeoutMs = 10000;
    bool _keepAlive = true;
};

}  // namespace engine
