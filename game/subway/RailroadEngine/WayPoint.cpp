/*
 * Ties a point's place in its path to its lifetime: it registers with the RailwayPath found above
 * it on start and unregisters when destroyed.
 */
#include "game/subway/RailroadEngine/WayPoint.h"

#include "game/subway/RailroadEngine/RailwayPath.h"

namespace RailroadEngine::Scripts {

void WayPoint::Start() { FindParentAndRegister(); }

void WayPoint::OnDestroy() {
    if (RailwayPath* path = parentPath.get()) path->UnregisterWaypoint(this);
}

void WayPoint::FindParentAndRegister() {
    RailwayPath* path = GetComponentInParent<RailwayPath>(true);
    if (!path) return;
    parentPath = path;
    path->RegisterWaypoint(this);
}

}  // namespace RailroadEngine::Scripts
