#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What the interface needs of a camera: its pose and its projection. A canvas in camera mode
// and the screen/world conversions take one; the renderer's camera implements it.
class ScreenCamera {
public:
    virtual ~ScreenCamera() = default;
    virtual Transform* cameraTransform() const = 0;
    // Screen pixels (origin bottom left) and, in z, the distance in front of the camera.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    virtual Ray ScreenPointToRay(Vector2 screen) const = 0;
};

// The pinhole projection every perspective camera shares, so the renderer's camera and test
// cameras agree with the interface's conversions.
struct PerspectiveProjection {
    static Vector3 WorldToScreenPoint(const Transform& camera, float verticalFovDegrees, Vector2 screenSize,
                                      Vector3 world);
    static Ray ScreenPointToRay(const Transform& camera, float verticalFovDegrees, Vector2 screenSize, Vector2 screen);
};

}  // namespace engine
