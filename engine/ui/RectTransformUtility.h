#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

class RectTransform;

// Conversions between screen pixels and interface rectangles. A null camera means the
// screen-overlay mapping, where world x and y are screen pixels.
struct RectTransformUtility {
    static Vector2 WorldToScreenPoint(const ScreenCamera* cam, Vector3 world);
    static Ray ScreenPointToRay(const ScreenCamera* cam, Vector2 screen);
    // The point on the rectangle's plane under the screen point; false when the ray misses it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const ScreenCamera* cam,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const ScreenCamera* cam,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const ScreenCamera* cam);
};

}  // namespace engine
