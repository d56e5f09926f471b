/*
 * Turns screen points into hits on interface rectangles in three stages that build on one another.
 * A screen point becomes a ray, the ray is cut with the rectangle's plane, and the hit is taken
 * into the rectangle's local space, where the containment test is done. A miss at the plane comes
 * back as false through the later stages.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Overlay rays start well in front of every overlay rectangle and look into the screen.
constexpr float kOverlayRayStart = -100000.0f;
}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const ScreenCamera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Ray RectTransformUtility::ScreenPointToRay(const ScreenCamera* cam, Vector2 screen) {
    if (cam) return cam->ScreenPointToRay(screen);
    return {{screen.x, screen.y, kOverlayRayStart}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const ScreenCamera* cam, Vector3& world) {
    Ray ray = ScreenPointToRay(cam, screen);
    Transform* t = rect.transform();
    // The normal stands in both the numerator and the denominator of dist, so its sign cancels and
    // a rectangle is hit from either side.
    Vector3 normal = t->rotation() * Vector3::back();
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray parallel to the plane has no single hit, and dividing by denom would blow up. The
    // output is zeroed so that the caller doesn't read an old value.
    if (std::fabs(denom) < 1e-8f) {
        world = Vector3();
        return false;
    }
    float dist = Vector3::Dot(t->position() - ray.origin, normal) / denom;
    // The plane lies behind the ray's start, so nothing is under the screen point.
    if (dist < 0) {
        world = Vector3();
        return false;
    }
    world = ray.GetPoint(dist);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const ScreenCamera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) {
        local = Vector2();
        return false;
    }
    Vector3 l = rect.transform()->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const ScreenCamera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    // Both the local point and rect() are relative to the pivot, so they compare directly.
    return rect.rect().Contains(local);
}

}  // namespace engine
