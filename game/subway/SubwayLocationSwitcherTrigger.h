#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace SubwayMode {

class SubwayLocationLoader;

// The volume near a location's far end that swaps in the next location when the train's
// leading carriage reaches it.
class SubwayLocationSwitcherTrigger : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<SubwayLocationLoader> _subwayLocationLoader;
    // The trigger lives until the end of the frame of its swap; every collider of the train
    // that reaches it in that frame must not load one more location.
    bool _passed = false;
};

}  // namespace SubwayMode
