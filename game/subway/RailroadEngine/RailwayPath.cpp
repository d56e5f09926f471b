/*
 * Keeps the list of a path's points free of duplicates and sorted by sibling index, whatever order
 * they register in. Both registering and unregistering end in SortWaypoints, which also renumbers
 * the points.
 */
#include "game/subway/RailroadEngine/RailwayPath.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/subway/RailroadEngine/WayPoint.h"

namespace RailroadEngine::Scripts {

void RailwayPath::Awake() { waypoints.clear(); }

void RailwayPath::RegisterWaypoint(WayPoint* wp) {
    if (!wp) return;
    // Entries are compared by address, so a second call for the same point adds nothing.
    if (std::none_of(waypoints.begin(), waypoints.end(), [&](const auto& r) { return r.address() == wp; }))
        waypoints.emplace_back(wp);
    SortWaypoints();
}

void RailwayPath::UnregisterWaypoint(WayPoint* wp) {
    std::erase_if(waypoints, [&](const auto& r) { return r.address() == wp; });
    SortWaypoints();
}

void RailwayPath::SortWaypoints() {
    // A point destroyed in this frame still sorts by its old place; it leaves at its OnDestroy.
    auto index = [](const engine::Ref<WayPoint>& r) {
        WayPoint* wp = r.get();
        return wp ? wp->transform()->GetSiblingIndex() : -1;
    };
    std::stable_sort(waypoints.begin(), waypoints.end(),
                     [&](const auto& a, const auto& b) { return index(a) < index(b); });
    // Numbers follow list positions, not sibling indices: siblings 1, 2 and 4 get 0, 1 and 2.
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (WayPoint* wp = waypoints[i].get()) wp->indexInPath = static_cast<int>(i);
}

}  // namespace RailroadEngine::Scripts
