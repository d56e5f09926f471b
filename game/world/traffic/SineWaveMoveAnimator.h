#pragma once
#include "engine/core/Component.h"

// An object bobbing up and down, such as a buoy or a hovering sign.
class SineWaveMoveAnimator : public engine::Component {
public:
    // Set in the scene: phase step in radians per physics step and the step's height scale.
    float speed = 0;
    float dist = 0;

    void FixedUpdate() override;

private:
    float _timer = 0;
};
