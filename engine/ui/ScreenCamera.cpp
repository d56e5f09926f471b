/*
 * Projects world points to pixels and casts pixels back to world rays, for a camera that looks
 * along its local +z. Both directions use the same half-height tangent and aspect, so a projected
 * point lies on the ray cast back through its pixel.
 */
#include "engine/ui/ScreenCamera.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 PerspectiveProjection::WorldToScreenPoint(const Transform& camera, float fov, Vector2 size, Vector3 world) {
    Vector3 local = Quaternion::Inverse(camera.rotation()) * (world - camera.position());
    float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    // A point at or behind the eye has no screen position; report it far off with its depth.
    if (local.z <= 1e-6f) return {-1e9f, -1e9f, local.z};
    // With a 90 degree field of view halfH is 1, so local y 5 at depth 10 gives ny 0.5, which is
    // pixel row 450 on a 600 pixel high screen.
    float nx = local.x / (local.z * halfH * aspect);
    float ny = local.y / (local.z * halfH);
    return {(nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, local.z};
}

Ray PerspectiveProjection::ScreenPointToRay(const Transform& camera, float fov, Vector2 size, Vector2 screen) {
    float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    float nx = size.x > 0 ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    float ny = size.y > 0 ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
    Vector3 dirLocal(nx * halfH * aspect, ny * halfH, 1.0f);
    return {camera.position(), (camera.rotation() * dirLocal).normalized()};
}

}  // namespace engine
