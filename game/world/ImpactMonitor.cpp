/*
 * Looks up the swap manager once at start, then reports to it each trigger contact with an object
 * carrying a CarMoveManager.
 */
#include "game/world/ImpactMonitor.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/train/CarMoveManager.h"
#include "game/world/LocomotiveReplaceManager.h"

void ImpactMonitor::Start() { _lrm = engine::FindObjectOfType<LocomotiveReplaceManager>(); }

void ImpactMonitor::OnTriggerEnter(engine::Collider& other) {
    if (_lrm && other.gameObject()->GetComponent<CarMoveManager>()) _lrm->OnImpact();
}
