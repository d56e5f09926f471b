/*
 * Scales the stick's deflection by speed and frame time into a local x/z step: half deflection at
 * speed 36 over 0.02 s moves 0.36 units.
 */
#include "game/interface/walker/JoystickWalk.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/interface/CustomDynamicJoystick.h"

void WalkByJoystick(engine::Transform& walker, const CustomJoystick::CustomDynamicJoystick* stick, float speed) {
    if (!stick) return;
    const float t = engine::Time::deltaTime();
    const float dx = stick->Horizontal() * speed * t;
    const float dz = stick->Vertical() * speed * t;
    if (dx != 0 || dz != 0) walker.Translate(engine::Vector3(dx, 0, dz), engine::Space::Self);
}
