#include "game/world/traffic/SineWaveMoveAnimator.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace {
// Five whole periods: the phase restarts before a float timer loses precision.
constexpr float kTimerLimit = 31.415928f;
}  // namespace

void SineWaveMoveAnimator::FixedUpdate() {
    _timer += speed;
    transform()->Translate({0, dist * std::sin(_timer), 0}, engine::Space::Self);
    if (_timer > kTimerLimit) _timer = 0;
}
