#pragma once

namespace CustomJoystick {
class CustomDynamicJoystick;
}
namespace engine {
class Transform;
}

// One frame of walking by the floating joystick along the walker's own axes, at speed units per
// second at full deflection; nothing without a joystick.
void WalkByJoystick(engine::Transform& walker, const CustomJoystick::CustomDynamicJoystick* stick, float speed);
