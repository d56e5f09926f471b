/*
 * Advances one phase per physics step; at sine 0.25 and maxBrightmess 4 the left light gets 1 and
 * the right 3.
 */
#include "game/world/scenery/LightFlickeringController.h"

#include <cmath>

void LightFlickeringController::FixedUpdate() {
    float t = _time + speed;
    if (t >= kPhaseWrap) t = 0;
    _time = t;
    const float s = std::sin(t);
    if (auto* l = left.get()) l->intensity = s * maxBrightmess;
    if (auto* r = right.get()) r->intensity = maxBrightmess * (1 - s);
}
