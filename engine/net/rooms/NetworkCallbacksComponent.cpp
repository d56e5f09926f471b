#include "engine/net/rooms/NetworkCallbacksComponent.h"

#include "engine/core/Runtime.h"

namespace engine {

void NetworkCallbacksComponent::DispatchMasterClientSwitched(const RoomPlayer& newMasterClient) {
    for (auto* c : FindObjectsOfType<NetworkCallbacksComponent>()) {
        Ref<NetworkCallbacksComponent> ref(c);
        if (!ref || !c->enabled()) continue;
        Runtime::Current().Guard(c, "OnMasterClientSwitched", [&] { c->OnMasterClientSwitched(newMasterClient); });
    }
}

}  // namespace engine
