#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LocomotiveReplaceManager;

// Sits on a new locomotive while it backs onto its carriages: a contact with any car stops it.
class ImpactMonitor : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A car's box still overlaps the locomotive's.
    bool Touching();

private:
    engine::Ref<LocomotiveReplaceManager> _lrm;
    std::vector<engine::Ref<engine::Collider>> _cars;
};
