#pragma once
#include <set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// The touch look, pinch and zoom every player-driven camera shares (the camera rigs, the
// free-drive walker, the room avatar, the subway walker): a finger that goes down on the touch
// zone owns the look, turns the view once it is more than 25 pixels from where it went down,
// and a second zone finger makes a pinch that zooms and suspends the turning. The owner keeps
// its own angles and decides where they go; this keeps the finger bookkeeping in one place.
class TouchLook {
public:
    static constexpr float kRotationThreshold = 25.0f;

    // Forgets every finger, as when the look is not allowed yet.
    void Reset();

    // One frame of the input's touches, in their order. When the owning finger turns the view,
    // pitch and yaw take the turn (pitch normalised and clamped, lower bound tested first) and
    // the result is true; the caller then applies them to its transforms.
    bool HandleTouchRotation(const engine::RectTransform* touchZone, float camSensitivity, float lowerPitch,
                             float upperPitch, float& pitch, float& yaw);

    // Mouse wheel, the two zoom keys and the pinch, then the clamp to [minFOV, maxFOV].
    // Nothing happens without a camera.
    void UpdateFieldOfView(engine::Camera* cam, float zoomSpeed, float minFOV, float maxFOV);

    // Whether the frontmost interface object at the point is the zone or lies below it.
    bool IsTouchOnZone(const engine::RectTransform* touchZone, engine::Vector2 touchPosition);
    // The first two current touches whose fingers went down on the zone.
    bool IsPinching(engine::Touch& t0, engine::Touch& t1) const;

    // The remainder of division by 360 (sign of the value), taken into -180..180.
    static float NormalizeAngle(float angle);
    static float ClampPitch(float pitch, float lowerBound, float upperBound);

    int cameraTouchId() const { return _cameraTouchId; }
    bool isRotating() const { return _isRotating; }
    const std::set<int>& zoneFingers() const { return _zoneFingers; }

private:
    int _cameraTouchId = -1;
    bool _isRotating = false;
    engine::Vector2 _cameraTouchStartPos;
    std::set<int> _zoneFingers;
    std::vector<engine::RaycastResult> _raycastResults;
};
