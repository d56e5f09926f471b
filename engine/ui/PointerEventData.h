#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

class Graphic;

// One hit of the interface raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    ScreenCamera* camera = nullptr;  // the conversion camera of the hit's canvas; null for overlay
    Vector2 screenPosition;
    int depth = 0;  // position in the raycast, 0 = front
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one finger as the event system tracks it from press to release.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous frame
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;     // the object that took the press (down, up and click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that receives the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    ScreenCamera* pressEventCamera() const { return pointerPressRaycast.camera; }
    ScreenCamera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
};

// Receivers of pointer events. A press, drag or release goes to the nearest object, from the
// one hit upwards, with an enabled component implementing the matching interface.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
