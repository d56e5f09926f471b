/*
 * Each frame measures the signed angle between the previous frame's heading and the direction
 * moved since, then scales and eases it into one shared angle that turns the two bogies in
 * opposite senses. Start must save the rest rotations first, because Update builds each bogie's
 * target on them.
 */
#include "game/subway/RailroadEngine/BogieRotationController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

using engine::Quaternion;
using engine::Vector3;

namespace RailroadEngine::Scripts {

void BogieRotationController::Start() {
    if (engine::Transform* f = frontBogie.get()) _frontBaseRot = f->localRotation();
    if (engine::Transform* r = rearBogie.get()) _rearBaseRot = r->localRotation();
}

void BogieRotationController::Update() {
    const Vector3 f = transform()->forward();
    const Vector3 p = transform()->position();
    // The first frame has no earlier pose to compare with, so it only records one.
    if (!_initialized) {
        _lastForward = f;
        _lastPos = p;
        _initialized = true;
        return;
    }
    const float dt = engine::Time::deltaTime();
    Vector3 m = (p - _lastPos).normalized();
    // A move against the heading is the train being set back to a location's start, not a
    // turn: read as one it would swing the bogies by half a turn on straight track.
    if (m.sqrMagnitude() < 0.0001f || Vector3::Dot(m, _lastForward) < 0) m = f;
    const float a = Vector3::SignedAngle(_lastForward, m, Vector3::up());
    const float k = engine::Mathf::Clamp01(dt * rotationSmooth);
    // With the default values, a 0.5 degree turn aims at 3.5 degrees; at dt 0.02 k is 0.1, so an
    // angle of 0 moves to 0.35. The clamp on k prevents overshoot on long frames.
    _currentAngle += (a * baseSensitivity - _currentAngle) * k;
    const float ease = engine::Mathf::Min(dt * rotationSmooth, 1.0f);
    if (engine::Transform* front = frontBogie.get())
        front->SetLocalRotation(Quaternion::Slerp(front->localRotation(),
                                                  _frontBaseRot * Quaternion::AngleAxis(_currentAngle, Vector3::up()),
                                                  ease));
    if (engine::Transform* rear = rearBogie.get())
        rear->SetLocalRotation(Quaternion::Slerp(rear->localRotation(),
                                                 _rearBaseRot * Quaternion::AngleAxis(-_currentAngle, Vector3::up()),
                                                 engine::Mathf::Min(dt * rotationSmooth * 0.8f, 1.0f)));
    _lastForward = f;
    _lastPos = p;
}

}  // namespace RailroadEngine::Scripts
