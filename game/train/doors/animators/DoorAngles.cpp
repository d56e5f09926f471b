/*
 * Finds the shorter signed turn between two angles, blends along it and writes single Euler angles
 * to a transform.
 */
#include "game/train/doors/animators/DoorAngles.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace DoorAngles {

float Delta(float a, float b) {
    float r = b - a;
    // Wraps the difference into one turn: 350 to 10 gives -340, then 20; 10 to 350 gives 340,
    // which the last line makes -20.
    r = r - 360.0f * std::floor(r / 360.0f);
    r = engine::Mathf::Clamp(r, 0.0f, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float Interpolate(float a, float b, float t) { return a + Delta(a, b) * t; }

void SetLocalX(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.localEulerAngles();
    e.x = degrees;
    t.SetLocalEulerAngles(e);
}

void SetLocalY(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.localEulerAngles();
    e.y = degrees;
    t.SetLocalEulerAngles(e);
}

void SetLocalZ(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.localEulerAngles();
    e.z = degrees;
    t.SetLocalEulerAngles(e);
}

}  // namespace DoorAngles
