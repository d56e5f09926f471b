#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

class Canvas;
class RectTransform;

// Anything drawn on a canvas. Graphics with raycastTarget set are what the event system's
// raycast can hit.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // True when the screen point falls inside this graphic's rectangle, seen through cam.
    virtual bool Raycast(Vector2 screen, const ScreenCamera* cam) const;
};

}  // namespace engine
