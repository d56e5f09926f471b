#include "game/subway/SubwayLocationSwitcherTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/SubwayLocationLoader.h"

using RailroadEngine::Scripts::CarriagePathController;

namespace SubwayMode {

void SubwayLocationSwitcherTrigger::Start() {
    _subwayLocationLoader = engine::FindObjectOfType<SubwayLocationLoader>();
}

void SubwayLocationSwitcherTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* carriage = other.gameObject()->GetComponent<CarriagePathController>();
    // Only the leading carriage (the one that copies no other) counts, so a long train swaps once.
    if (!carriage || carriage->otherCarriageAsLocomotive || _passed) return;
    SubwayLocationLoader* loader = _subwayLocationLoader.get();
    if (!loader) return;
    _passed = true;
    loader->LoadNewLocation();
}

}  // namespace SubwayMode
