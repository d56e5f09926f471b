#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"

namespace engine {

// The service's own pose sync of a network-created object: the owner sends its pose a few
// times a second while it moves, in the space of its parent when the parent has a view (so a
// rider in a train stays put in the train whatever the train's own timing), else in the
// scene's space; the other copies take it. Parenting itself is left to the game.
class NetworkTransformSync : public NetworkCallbacksComponent {
public:
    float sendInterval = 0.1f;

    void Start() override;
    void LateUpdate() override;
    void OnPlayerEnteredRoom(RoomPlayer newPlayer) override;

    int lastParentViewId() const { return _lastParent; }

private:
    void Send();
    void Apply(int parentViewID, const Vector3& position, const Quaternion& rotation);
    int ParentViewId() const;

    float _sinceSend = 0;
    bool _force = true;
    int _lastParent = -1;
    Vector3 _lastPosition;
    Quaternion _lastRotation;
};

}  // namespace engine
