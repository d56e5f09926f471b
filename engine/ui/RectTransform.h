#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

// The layout rectangle of an interface object. It drives the object's Transform: the local
// position is the pivot's place, found from the parent rectangle, the anchors and the anchored
// position. The anchored position is read back from the Transform, so code that moves the
// Transform directly (to a world point, say) and code that sets the anchored position agree.
class RectTransform : public Component {
public:
    // An interface object with a rectangle, under parent (or at the scene root).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position, so the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;

    // In local space, relative to the pivot.
    Rect rect() const;
    // Sets the size along one axis whatever the anchors (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The rectangle of the parent object, or none at the top of a tree.
    RectTransform* parentRect() const;

private:
    template <class F>
    void ChangeLayout(F&& change);
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
