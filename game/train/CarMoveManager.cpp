/*
 * Adds up the z distance covered in each physics step and feeds it to two sine waves that offset x
 * and y.
 */
#include "game/train/CarMoveManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
}  // namespace

void CarMoveManager::Start() {
    engine::Vector3 p = transform()->position();
    _defaultX = p.x;
    _defaultY = p.y;
    _previousPos = p.z;
    // A random starting distance gives each car its own phase.
    _initialOffset = engine::Random::Range(0.0f, 500.0f);
}

void CarMoveManager::FixedUpdate() {
    engine::Transform* t = transform();
    float z = t->position().z;
    float d = std::fabs(_previousPos - z);
    // A jump this large is the treadmill setting the train back, not travel.
    if (d > 500.0f) d = 0.0f;
    _drivedPos += d;
    float a = (_initialOffset + _drivedPos) * moveMultiplyer;
    // Each wave stays within 0.05 of the stored rest position, which is never itself changed.
    t->SetPosition(engine::Vector3(_defaultX + Sin(a / 6.0f) / 20.0f, _defaultY + Sin(a * 0.125f) / 20.0f, z));
    _previousPos = t->position().z;
}
