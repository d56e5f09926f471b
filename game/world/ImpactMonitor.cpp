/*
 * Keeps the car colliders now overlapping the locomotive and reports each car's entry to the swap
 * manager, which asks Touching whether to keep holding the locomotive.
 */
#include "game/world/ImpactMonitor.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/train/CarMoveManager.h"
#include "game/world/LocomotiveReplaceManager.h"

void ImpactMonitor::Start() { _lrm = engine::FindObjectOfType<LocomotiveReplaceManager>(); }

void ImpactMonitor::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->GetComponent<CarMoveManager>()) return;
    _cars.emplace_back(&other);
    if (_lrm) _lrm->OnImpact();
}

void ImpactMonitor::OnTriggerExit(engine::Collider& other) {
    std::erase_if(_cars, [&](const auto& r) { return r.address() == &other; });
}

bool ImpactMonitor::Touching() {
    // A collider destroyed during contact leaves an empty handle, which must not count.
    std::erase_if(_cars, [](const auto& r) { return !r; });
    return !_cars.empty();
}
