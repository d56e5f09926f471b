#pragma once
#include "engine/core/Transform.h"

// Angle arithmetic shared by the door animators. Doors store their poses as local Euler angles
// read back in 0..360, so every comparison and blend goes the shorter way round.
namespace DoorAngles {

// The shortest signed turn from a to b, in -180..180.
float Delta(float a, float b);
// a + Delta(a, b) * t.
float Interpolate(float a, float b, float t);

// Each replaces one local Euler angle and keeps the other two as they are now.
void SetLocalX(engine::Transform& t, float degrees);
void SetLocalY(engine::Transform& t, float degrees);
void SetLocalZ(engine::Transform& t, float degrees);

}  // namespace DoorAngles
