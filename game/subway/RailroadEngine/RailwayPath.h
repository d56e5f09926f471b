#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace RailroadEngine::Scripts {

class WayPoint;

// A rail path laid in the scene: the points below it, in the order of their place among their
// siblings. Points register themselves when they start, so a path inside a freshly instantiated
// location fills itself.
class RailwayPath : public engine::Component {
public:
    // Read by the carriages; filled only by registration.
    std::vector<engine::Ref<WayPoint>> waypoints;

    void Awake() override;

    void RegisterWaypoint(WayPoint* wp);
    void UnregisterWaypoint(WayPoint* wp);
    void SortWaypoints();
};

}  // namespace RailroadEngine::Scripts
