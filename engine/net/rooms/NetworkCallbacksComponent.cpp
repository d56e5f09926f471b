/*
 * Keeps each component's table of message handlers by name and calls room callbacks on the
 * listeners of a runtime. RoomClient looks handlers up with FindHandler, compares arguments
 * through MatchesSchema, and sends its service callbacks through DispatchAll.
 */
#include "engine/net/rooms/NetworkCallbacksComponent.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"

namespace engine {

NetworkView* NetworkCallbacksComponent::networkView() const { return GetComponent<NetworkView>(); }

void NetworkCallbacksComponent::RegisterHandler(std::string name, RoomSchema schema, RoomHandler fn) {
    // A name has one handler per component: registering it again replaces the schema and function
    // in the same slot.
    for (auto& h : _handlers)
        if (h.name == name) {
            h.schema = std::move(schema);
            h.fn = std::move(fn);
            return;
        }
    _handlers.push_back({std::move(name), std::move(schema), std::move(fn)});
}

const NetworkCallbacksComponent::Handler* NetworkCallbacksComponent::FindHandler(const std::string& name) const {
    for (const auto& h : _handlers)
        if (h.name == name) return &h;
    return nullptr;
}

bool MatchesSchema(const RoomArgs& args, const RoomSchema& schema) {
    if (args.size() != schema.size()) return false;
    // Compares the variant's index with the schema's enum value, so the enum must list the types
    // in the order of RoomValue's alternatives.
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i].index() != static_cast<size_t>(schema[i])) return false;
    return true;
}

void NetworkCallbacksComponent::DispatchAll(Runtime& rt, const char* name,
                                            const std::function<void(NetworkCallbacksComponent&)>& f) {
    Runtime::Scope scope(rt);
    std::vector<NetworkCallbacksComponent*> all = rt.FindObjectsOfType<NetworkCallbacksComponent>(true);
    // Stable, so listeners of equal order keep the sequence in which FindObjectsOfType returned
    // them.
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    // Held as Refs, since a raw pointer would dangle once an earlier callback destroyed its
    // component.
    std::vector<Ref<NetworkCallbacksComponent>> refs(all.begin(), all.end());
    for (auto& ref : refs) {
        // A callback may destroy or disable later listeners.
        NetworkCallbacksComponent* c = ref.get();
        if (!c || c->IsDestroyPending()) continue;
        if (!c->isActiveAndEnabled() && !(c->HearsCallbacksWhileInactive() && c->awoken())) continue;
        rt.Guard(c, name, [&] { f(*c); });
    }
}

void NetworkCallbacksComponent::DispatchMasterClientSwitched(const RoomPlayer& newMasterClient) {
    DispatchAll(Runtime::Current(), "OnMasterClientSwitched",
                [&](NetworkCallbacksComponent& c) { c.OnMasterClientSwitched(newMasterClient); });
}

}  // namespace engine
