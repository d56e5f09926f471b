#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/net/rooms/RoomServerCore.h"
#include "engine/net/rooms/RoomTransport.h"

namespace engine {

// One room server core shared by several runtimes of one process (tests with an admin, players
// and a late joiner). A send reaches the core at once; what the core sends waits in the
// receiving runtime's own queue until that runtime pumps in its own frame.
class InProcessRoomServer {
public:
    explicit InProcessRoomServer(RoomServerCore::Options options = {});
    ~InProcessRoomServer();

    std::unique_ptr<RoomTransport> NewTransport();
    RoomServerCore& core();
    // The clock of the flood limit; a test can pin it.
    void SetClock(std::function<int64_t()> nowMs);

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
