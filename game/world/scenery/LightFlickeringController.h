#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

// Two lights that glow in turn, one following sin(t) and the other its complement.
class LightFlickeringController : public engine::Component {
public:
    // Five whole periods; the phase wraps here so it never grows without bound.
    static constexpr float kPhaseWrap = 31.415928f;

    engine::Ref<engine::Light> left;
    engine::Ref<engine::Light> right;
    float speed = 0;  // radians per physics step
    float maxBrightmess = 0;

    void FixedUpdate() override;

private:
    float _time = 0;
};
