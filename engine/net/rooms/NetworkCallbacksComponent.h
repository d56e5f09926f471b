#pragma once
#include "engine/core/Component.h"
#include "engine/net/rooms/RoomPlayer.h"

namespace engine {

// Base of components that hear the room service's callbacks. The service calls every active
// and enabled one in the scene; in a scene with no connection nothing calls them.
class NetworkCallbacksComponent : public Component {
public:
    virtual void OnMasterClientSwitched(RoomPlayer /*newMasterClient*/) {}

    // Delivers a master change to every listening component of the current runtime, in
    // creation order. The room client calls it.
    static void DispatchMasterClientSwitched(const RoomPlayer& newMasterClient);
};

}  // namespace engine
