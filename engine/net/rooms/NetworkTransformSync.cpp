/*
 * Sends the pose of an object this client owns and applies the poses received for the others.
 * LateUpdate compares the current pose with the last one sent and passes changes to the view;
 * incoming poses reach Apply through the callback set in Start. The parent's view id travels with
 * the pose and tells which space it is in, 0 being the scene's.
 */
#include "engine/net/rooms/NetworkTransformSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"

namespace engine {

void NetworkTransformSync::Start() {
    if (auto* view = networkView())
        view->onPoseReceived = [this](int parent, const Vector3& p, const Quaternion& q) { Apply(parent, p, q); };
}

int NetworkTransformSync::ParentViewId() const {
    Transform* parent = transform()->parent();
    if (!parent) return 0;
    // Just the direct parent is examined; a view further up does not count.
    auto* view = parent->gameObject()->GetComponent<NetworkView>();
    return view ? view->viewID : 0;
}

void NetworkTransformSync::LateUpdate() {
    auto* view = networkView();
    if (!view || !view->isMine()) return;
    _sinceSend += Time::unscaledDeltaTime();
    // With an interval of 0.1 and frames of 0.04 s, the third frame passes at 0.12. A forced send
    // does not wait.
    if (_sinceSend < sendInterval && !_force) return;
    const int parent = ParentViewId();
    const bool local = parent != 0;
    const Vector3 p = local ? transform()->localPosition() : transform()->position();
    const Quaternion q = local ? transform()->localRotation() : transform()->rotation();
    // The elapsed time is not reset here, so the first move after a rest goes out at once.
    if (!_force && parent == _lastParent && p == _lastPosition && q == _lastRotation) return;
    _lastParent = parent;
    _lastPosition = p;
    _lastRotation = q;
    Send();
}

void NetworkTransformSync::Send() {
    _sinceSend = 0;
    _force = false;
    networkView()->SendPose(_lastParent, _lastPosition, _lastRotation);
}

// The newcomer has missed earlier poses, so the next LateUpdate sends one even if nothing moved.
void NetworkTransformSync::OnPlayerEnteredRoom(RoomPlayer) { _force = true; }

void NetworkTransformSync::Apply(int parentViewID, const Vector3& position, const Quaternion& rotation) {
    if (parentViewID == 0) {
        transform()->SetPositionAndRotation(position, rotation);
        return;
    }
    // A pose in the space of an object this client does not know yet is of no use.
    NetworkView* parent = RoomClient::Of(gameObject()->runtime()).FindView(parentViewID);
    if (!parent) return;
    Transform* space = parent->transform();
    transform()->SetPositionAndRotation(space->TransformPoint(position), space->rotation() * rotation);
}

}  // namespace engine
