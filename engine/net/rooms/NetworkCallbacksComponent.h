#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/rooms/RoomPlayer.h"
#include "engine/net/rooms/RoomTypes.h"

namespace engine {

class NetworkView;

// What a handler learns beside the arguments.
struct RoomMessageInfo {
    RoomPlayer sender;
    NetworkView* view = nullptr;
};

using RoomHandler = std::function<void(const RoomArgs& args, const RoomMessageInfo& info)>;

// Base of components that hear the room service's callbacks and handle room messages sent
// through the NetworkView on their object. The service calls every active and enabled one of
// its runtime (and the inactive ones that ask for it), in execution order, then creation order; in a scene with no connection nothing
// calls them.
class NetworkCallbacksComponent : public Component {
public:
    virtual void OnConnectedToServer() {}
    virtual void OnRoomListUpdate(const std::vector<RoomListEntry>& /*changes*/) {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(RoomPlayer /*newPlayer*/) {}
    // otherPlayer.isMaster tells whether the leaver was the master; the master switch it
    // causes comes after.
    virtual void OnPlayerLeftRoom(RoomPlayer /*otherPlayer*/) {}
    virtual void OnMasterClientSwitched(RoomPlayer /*newMasterClient*/) {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}

    // A listener that must hear the service while its object is hidden or it is disabled (a
    // panel that closes other windows when a callback comes) says so; it is called once it has
    // awoken, and tests its own state where it cares.
    virtual bool HearsCallbacksWhileInactive() const { return false; }

    // The NetworkView of this object, if it has one.
    NetworkView* networkView() const;

    // A message of this name through this object's view reaches fn only when its arguments
    // match the schema exactly in count and types.
    void RegisterHandler(std::string name, RoomSchema schema, RoomHandler fn);
    struct Handler {
        std::string name;
        RoomSchema schema;
        RoomHandler fn;
    };
    const Handler* FindHandler(const std::string& name) const;

    // Delivers a master change to every listening component of the current runtime. The room
    // client calls it; tests of single components may too.
    static void DispatchMasterClientSwitched(const RoomPlayer& newMasterClient);
    // Calls f on every active, enabled listener of rt (and every awoken one that hears while
    // inactive) in dispatch order.
    static void DispatchAll(Runtime& rt, const char* name, const std::function<void(NetworkCallbacksComponent&)>& f);

private:
    std::vector<Handler> _handlers;
};

bool MatchesSchema(const RoomArgs& args, const RoomSchema& schema);

}  // namespace engine
