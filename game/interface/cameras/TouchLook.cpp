/*
 * Turns touches, the mouse wheel and two keys into camera angles and a field of view.
 * HandleTouchRotation walks the frame's touches, records which fingers went down on the zone and
 * lets one of them own the look. IsPinching reads that same finger set, both to pause the turning
 * and to drive the zoom in UpdateFieldOfView. UpdateFieldOfView does not update the set itself, so
 * HandleTouchRotation has to run for the frame's touches if the pinch is to see new and lifted
 * fingers.
 */
#include "game/interface/cameras/TouchLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

void TouchLook::Reset() {
    _isRotating = false;
    _cameraTouchId = -1;
    _zoneFingers.clear();
}

bool TouchLook::HandleTouchRotation(const engine::RectTransform* touchZone, float camSensitivity, float lowerPitch,
                                    float upperPitch, float& pitch, float& yaw) {
    const std::vector<Touch> touches = Input::touches();
    bool turned = false;
    for (const Touch& touch : touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            // Only the place where a finger goes down is tested: one that starts elsewhere and
            // slides onto the zone is neither counted for a pinch nor given the look.
            if (IsTouchOnZone(touchZone, touch.position)) {
                _zoneFingers.insert(touch.fingerId);
                // A later finger joins the set but does not take over the look. If the owner lifts
                // first, the remaining finger turns nothing until a touch begins on the zone
                // again.
                if (_cameraTouchId == -1) {
                    _cameraTouchId = touch.fingerId;
                    _cameraTouchStartPos = touch.position;
                    _isRotating = false;
                }
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Erased whether or not the finger owned the look, as a stale id would keep counting
            // towards the two fingers a pinch needs.
            _zoneFingers.erase(touch.fingerId);
            if (touch.fingerId == _cameraTouchId) {
                _cameraTouchId = -1;
                _isRotating = false;
            }
            break;
        case TouchPhase::Moved: {
            if (touch.fingerId != _cameraTouchId) break;
            Touch t0, t1;
            if (IsPinching(t0, t1)) {
                // Dropping the flag makes the owner pass the threshold again after the pinch. The
                // distance is still taken from where it first went down, so a finger already more
                // than 25 away turns with its next move.
                _isRotating = false;
                break;
            }
            if (!_isRotating) {
                if (Vector2::Distance(touch.position, _cameraTouchStartPos) <= kRotationThreshold) break;
                _isRotating = true;
            }
            const float t = engine::Time::deltaTime();
            // A move of 20 to the right at sensitivity 0.5 and a frame time of 0.02 adds 20 * 0.5
            // * 10 * 0.02 = 2 to yaw. Pitch takes the opposite sign, so an upward move lowers it.
            pitch -= touch.deltaPosition.y * camSensitivity * 10.0f * t;
            yaw += touch.deltaPosition.x * camSensitivity * 10.0f * t;
            // Normalising has to come before clamping: with bounds -40 and 60, a pitch of 350
            // becomes -10 and stays, where clamping first would throw it to 60.
            pitch = ClampPitch(NormalizeAngle(pitch), lowerPitch, upperPitch);
            turned = true;
            break;
        }
        case TouchPhase::Stationary:
            break;
        }
    }
    return turned;
}

void TouchLook::UpdateFieldOfView(engine::Camera* cam, float zoomSpeed, float minFOV, float maxFOV) {
    if (!cam) return;
    const float t = engine::Time::deltaTime();
    float fov = cam->fieldOfView;
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    // The wheel step is not scaled by frame time, unlike the keys, which act for as long as they
    // are held. A wheel value of 0.1 at zoomSpeed 50 takes a view of 60 to 55; values up to 0.01
    // are ignored as noise.
    if (std::fabs(wheel) > 0.01f) fov -= wheel * zoomSpeed;
    if (Input::GetKey(engine::KeyCode::LeftControl)) fov -= zoomSpeed * t;
    if (Input::GetKey(engine::KeyCode::LeftShift)) fov += zoomSpeed * t;
    Touch t0, t1;
    if (IsPinching(t0, t1)) {
        // Last frame's finger positions are rebuilt from the deltas, so no pinch state is kept
        // between frames. Fingers going from 200 to 250 apart at zoomSpeed 50 and a frame time of
        // 0.02 change the view by 0.02 * -50 * 50 * 0.04 = -2.
        const Vector2 prev0 = t0.position - t0.deltaPosition;
        const Vector2 prev1 = t1.position - t1.deltaPosition;
        const float previous = Vector2::Distance(prev0, prev1);
        const float current = Vector2::Distance(t0.position, t1.position);
        // Spreading the fingers makes the current distance the larger one: the view narrows.
        fov += t * (previous - current) * zoomSpeed * 0.04f;
    }
    cam->fieldOfView = engine::Mathf::Clamp(fov, minFOV, maxFOV);
}

bool TouchLook::IsTouchOnZone(const engine::RectTransform* touchZone, Vector2 touchPosition) {
    auto* es = engine::EventSystem::current();
    if (!es || !touchZone) return false;
    engine::PointerEventData data;
    data.position = touchPosition;
    es->RaycastAll(data, _raycastResults);
    if (_raycastResults.empty()) return false;
    // Only the frontmost hit counts, so a button lying over the zone keeps its touches from
    // starting a look.
    engine::GameObject* front = _raycastResults.front().gameObject.get();
    if (!front) return false;
    return front->transform()->IsChildOf(touchZone->transform());
}

bool TouchLook::IsPinching(Touch& t0, Touch& t1) const {
    const auto& touches = Input::touches();
    // The set alone is not enough: both fingers must also be in the current touch list. On a false
    // result t0 may already have been overwritten, so callers use the pair only on true.
    if (_zoneFingers.size() < 2 || touches.empty()) return false;
    int found = 0;
    for (const Touch& t : touches) {
        if (!_zoneFingers.count(t.fingerId)) continue;
        if (found == 0) t0 = t;
        else t1 = t;
        if (++found == 2) return true;
    }
    return false;
}

float TouchLook::NormalizeAngle(float angle) {
    float a = std::fmod(angle, 360.0f);
    // 350 becomes -10, which lets a pitch just above the horizon compare correctly with a negative
    // lower bound.
    if (a > 180.0f) a -= 360.0f;
    return a;
}

float TouchLook::ClampPitch(float pitch, float lowerBound, float upperBound) {
    if (pitch < lowerBound) return lowerBound;
    if (pitch > upperBound) return upperBound;
    return pitch;
}
