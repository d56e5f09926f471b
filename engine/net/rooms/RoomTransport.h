#pragma once
#include <string>
#include <vector>

#include "engine/net/rooms/RoomTypes.h"

namespace engine {

struct TransportEvent {
    enum class Kind : uint8_t { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    int channel = 0;
    std::string bytes;
    DisconnectCause cause = DisconnectCause::None;
};

// How a room client reaches the room server. Channel 0 is reliable and ordered; channel 1 is
// unreliable and sequenced (avatar poses). Nothing happens between Polls: no threads.
class RoomTransport {
public:
    virtual ~RoomTransport() = default;
    // Starts connecting; a Connected or Disconnected event follows in a later Poll.
    virtual bool Connect() = 0;
    virtual void Send(int channel, const std::string& bytes) = 0;
    // Ends the connection at once; no further events come.
    virtual void Disconnect() = 0;
    // Appends what arrived since the last Poll; may block up to waitMs for the first event.
    virtual void Poll(std::vector<TransportEvent>& out, int waitMs) = 0;
    virtual void SetTimeouts(int peerTimeoutMs, bool keepAliveInBackground) = 0;
};

}  // namespace engine
