#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/net/rooms/RoomPlayer.h"
#include "engine/net/rooms/RoomTypes.h"

namespace engine {

class RoomClient;

// The room identity of one scene object: a view id equal on every client. Scene views get
// fixed ids below RoomLimits::kViewsPerActor from the scene builder and belong to the room's
// master; network-created objects take ids from their owner's range, set before Awake.
class NetworkView : public Component {
public:
    int viewID = 0;

    // The owner as the room stands now; an empty record outside a room.
    RoomPlayer owner() const;
    bool isMine() const;
    int ownerActorNumber() const;

    // Sends a named message to the components on this object on the target clients.
    template <class... A> bool RPC(const std::string& name, RoomMessageTarget target, A&&... args) {
        return SendRpc(name, target, RoomArgs{RoomValue(std::forward<A>(args))...});
    }
    bool SendRpc(const std::string& name, RoomMessageTarget target, RoomArgs args);
    // Drops every stored message of this view from the room's history.
    void RemoveBufferedRpcs();

    // Poses of this object relayed by the room (unreliable, newest wins), in the space of the
    // object with view parentViewID (0: the scene root).
    std::function<void(int parentViewID, const Vector3& position, const Quaternion& rotation)> onPoseReceived;
    bool SendPose(int parentViewID, const Vector3& position, const Quaternion& rotation);

    void Awake() override;
    void OnDestroy() override;

private:
    RoomClient& client() const;
    bool _registered = false;
};

}  // namespace engine
