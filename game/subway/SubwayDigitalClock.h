#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

namespace SubwayMode {

// The platform clock: the local time on its own label, and the time since the last train
// (counted up from a random two to four minutes) on the other.
class SubwayDigitalClock : public engine::Component {
public:
    engine::Ref<engine::TextMesh> intervalOtherLabel;

    void Start() override;
    void Update() override;

    // "M:SS" of whole seconds: minutes unpadded, seconds in two digits.
    static std::string IntervalText(float seconds);
    float elapsedSinceLastTrain() const { return _elapsedSinceLastTrain; }

private:
    engine::Ref<engine::TextMesh> _timeLabel;
    float _elapsedSinceLastTrain = 0;
};

}  // namespace SubwayMode
