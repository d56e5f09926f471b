#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

// A perspective view into the scene: what the desktop renderer draws from, and what the interface
// converts screen points with. Cameras with greater depth draw later (on top).
class Camera : public Component, public ScreenCamera {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    // The viewport as fractions of the screen (0..1), origin bottom left.
    Rect rect{0, 0, 1, 1};

    Camera();

    // The first enabled camera on an active object tagged "MainCamera", in creation order;
    // null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    Transform* cameraTransform() const override;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Ray ScreenPointToRay(Vector2 screen) const override;
};

}  // namespace engine
