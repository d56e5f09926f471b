/*
 * Gives a networked object its identity in the room and forwards its messages and poses to the
 * RoomClient of its runtime. Ownership is worked out from viewID at each call rather than stored,
 * so it follows a change of master without any update here.
 */
#include "engine/net/rooms/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/net/rooms/RoomClient.h"

namespace engine {

RoomClient& NetworkView::client() const { return RoomClient::Of(gameObject()->runtime()); }

int NetworkView::ownerActorNumber() const {
    const RoomClient& c = client();
    if (!c.InRoom() || viewID <= 0) return 0;
    // Ids below kViewsPerActor belong to the current master. Above that, the quotient is the
    // owner: were the constant 1000, view 2003 would belong to actor 2.
    return viewID < RoomLimits::kViewsPerActor ? c.masterActorNumber() : viewID / RoomLimits::kViewsPerActor;
}

RoomPlayer NetworkView::owner() const {
    return client().FindPlayer(ownerActorNumber()).value_or(RoomPlayer{});
}

bool NetworkView::isMine() const {
    const RoomClient& c = client();
    return c.InRoom() && ownerActorNumber() == c.localActorNumber();
}

bool NetworkView::SendRpc(const std::string& name, RoomMessageTarget target, RoomArgs args) {
    return client().RPC(*this, name, target, std::move(args));
}

void NetworkView::RemoveBufferedRpcs() { client().RemoveRPCs(*this); }

bool NetworkView::SendPose(int parentViewID, const Vector3& position, const Quaternion& rotation) {
    return client().SendPose(*this, parentViewID, position, rotation);
}

void NetworkView::Awake() {
    client().RegisterView(this);
    _registered = true;
}

void NetworkView::OnDestroy() {
    // The flag limits this to views whose Awake ran, and keeps a repeated call from unregistering
    // twice.
    if (_registered) client().UnregisterView(this);
    _registered = false;
}

}  // namespace engine
