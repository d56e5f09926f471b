/*
 * Gives the scene its perspective cameras. The constructor puts a new camera into a list held by
 * the current runtime, and the two static lookups drop the dead entries from that list before they
 * search it. Point and ray conversion goes to PerspectiveProjection, fed with the camera's
 * transform, field of view and the whole screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
// The runtime's cameras, so the main-camera lookup that game code makes every frame walks the
// cameras only, not every component of the scene.
struct CameraList {
    std::vector<Ref<Camera>> cameras;
    void Prune() {
        cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& c) { return !c; }),
                      cameras.end());
    }
};

Vector2 ScreenSize() { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }
}  // namespace

// Joins the list whatever its tag or enabled state; both are tested at lookup, so changing them
// later needs no re-registering.
Camera::Camera() { Runtime::Current().Get<CameraList>().cameras.emplace_back(this); }

Camera* Camera::main() {
    auto& list = Runtime::Current().Get<CameraList>();
    // Must come before the loop, which dereferences entries without a null check.
    list.Prune();
    for (const auto& c : list.cameras)
        if (c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return c.get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto& list = Runtime::Current().Get<CameraList>();
    list.Prune();
    std::vector<Camera*> out;
    for (const auto& c : list.cameras)
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

Transform* Camera::cameraTransform() const { return transform(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return PerspectiveProjection::WorldToScreenPoint(*transform(), fieldOfView, ScreenSize(), world);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return PerspectiveProjection::ScreenPointToRay(*transform(), fieldOfView, ScreenSize(), screen);
}

}  // namespace engine
