#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace CustomScrollView {

// A one-axis drag-scroll panel: the content follows the finger with smoothing, coasts after
// release and stops at the limits set by two marker rectangles. It runs on real time so it
// keeps working while the game's time is slowed or stopped.
class CustomGridScroller : public engine::Component,
                           public engine::IDragHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
public:
    enum class ScrollAxis { Vertical = 0, Horizontal = 1 };

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> topMarker;
    engine::Ref<engine::RectTransform> bottomMarker;
    ScrollAxis axis = ScrollAxis::Vertical;
    float scrollSensitivity = 1;
    float decelerationRate = 10;
    float smoothDampTime = 0.2f;
    float dragSmoothing = 25;

    // Animates the content to a relative position (clamped to 0..1) between the limits.
    void MoveDirectlyToPosition(float position);
    float GetMinClamp() const;
    float GetMaxClamp() const;
    // Clamps the content into the limits; true when it had been outside.
    bool ClampContent();

    void Start() override;
    void Update() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    bool isDragging() const { return _isDragging; }
    bool isAnimating() const { return _isAnimating; }
    float velocity() const { return _velocity; }

private:
    // The two limits A and B, in content local coordinates along the axis.
    void Limits(float& a, float& b) const;
    float AxisValue(engine::Vector3 v) const { return axis == ScrollAxis::Vertical ? v.y : v.x; }
    void SetAxisValue(engine::Vector3& v, float value) const { (axis == ScrollAxis::Vertical ? v.y : v.x) = value; }

    engine::Ref<engine::Canvas> _parentCanvas;
    engine::Ref<engine::RectTransform> _viewportRect;
    bool _isDragging = false;
    float _velocity = 0;
    bool _isAnimating = false;
    float _targetAnimPosition = 0;
    float _animVelocity = 0;
    engine::Vector3 _targetDragPos;
};

}  // namespace CustomScrollView
