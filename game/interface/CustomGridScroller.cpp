/*
 * Scrolls a panel along one axis in three modes that Update tries in order: an animated move, a
 * drag, then coasting. The drag handlers do not move the content; they shift a target and estimate
 * a speed, which Update follows and, after release, uses up. Each mode clamps against limits
 * worked out afresh from the markers, so a list that changes size needs no extra call. Start must
 * run first, as the limits need the viewport and drags need the canvas scale.
 */
#include "game/interface/CustomGridScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace CustomScrollView {

using engine::Mathf;
using engine::Vector3;

void CustomGridScroller::Start() {
    _parentCanvas = engine::Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>());
    _viewportRect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

// Each limit is the content position that brings a marker to its viewport edge, provided the
// content's position is measured from the viewport's pivot. With height 400, pivot 0.5 and markers
// at y 0 and -1000, they are 200 and 800. Content shorter than the viewport reverses their order,
// so the callers sort them. If a part is missing both are 0, which pins the content there.
void CustomGridScroller::Limits(float& a, float& b) const {
    a = b = 0;
    engine::RectTransform* c = content.get();
    engine::RectTransform* vp = _viewportRect.get();
    if (!c || !vp || !topMarker || !bottomMarker) return;
    Vector3 top = c->transform()->InverseTransformPoint(topMarker->transform()->position());
    Vector3 bottom = c->transform()->InverseTransformPoint(bottomMarker->transform()->position());
    engine::Vector2 pivot = vp->pivot();
    engine::Rect r = vp->rect();
    if (axis == ScrollAxis::Vertical) {
        a = (1 - pivot.y) * r.height - top.y;
        b = -bottom.y - pivot.y * r.height;
    } else {
        a = -top.x - pivot.x * r.width;
        b = (1 - pivot.x) * r.width - bottom.x;
    }
}

float CustomGridScroller::GetMinClamp() const {
    float a, b;
    Limits(a, b);
    return std::min(a, b);
}

float CustomGridScroller::GetMaxClamp() const {
    float a, b;
    Limits(a, b);
    return std::max(a, b);
}

bool CustomGridScroller::ClampContent() {
    engine::RectTransform* c = content.get();
    if (!c) return false;
    float a, b;
    Limits(a, b);
    float lo = std::min(a, b), hi = std::max(a, b);
    Vector3 p = c->transform()->localPosition();
    float v = AxisValue(p);
    float clamped = Mathf::Clamp(v, lo, hi);
    SetAxisValue(p, clamped);
    c->transform()->SetLocalPosition(p);
    return clamped != v;
}

// Position 0 is the smaller coordinate and 1 the larger, whichever marker they belong to: between
// 200 and 800, 0.5 aims at 500. Speed is cleared so that no coasting follows the animation.
void CustomGridScroller::MoveDirectlyToPosition(float position) {
    float r = Mathf::Clamp01(position);
    float lo = GetMinClamp(), hi = GetMaxClamp();
    _targetAnimPosition = lo + r * (hi - lo);
    _isAnimating = true;
    _velocity = 0;
    _animVelocity = 0;
}

void CustomGridScroller::Update() {
    engine::RectTransform* c = content.get();
    if (!c) return;
    float dt = engine::Time::unscaledDeltaTime();
    engine::Transform* t = c->transform();
    if (_isAnimating) {
        Vector3 p = t->localPosition();
        float v =
            Mathf::SmoothDamp(AxisValue(p), _targetAnimPosition, _animVelocity, smoothDampTime, Mathf::Infinity, dt);
        // Damping closes in ever more slowly, so the last half unit is jumped to end the
        // animation.
        if (std::fabs(v - _targetAnimPosition) < 0.5f) {
            v = _targetAnimPosition;
            _isAnimating = false;
        }
        SetAxisValue(p, v);
        t->SetLocalPosition(p);
        ClampContent();
        return;
    }
    if (_isDragging) {
        // At 60 frames a second the default closes about 42% of the gap per frame; the clamp keeps
        // a long frame from overshooting.
        t->SetLocalPosition(Vector3::Lerp(t->localPosition(), _targetDragPos, Mathf::Clamp01(dt * dragSmoothing)));
        // The finger cannot wind the content up past a limit.
        if (ClampContent()) _targetDragPos = t->localPosition();
        return;
    }
    if (std::fabs(_velocity) > 0.1f) {
        Vector3 p = t->localPosition();
        SetAxisValue(p, AxisValue(p) + _velocity * dt);
        t->SetLocalPosition(p);
        if (ClampContent())
            _velocity = 0;
        else
            _velocity = Mathf::Lerp(_velocity, 0, Mathf::Clamp01(dt * decelerationRate));
    }
}

void CustomGridScroller::OnBeginDrag(engine::PointerEventData&) {
    _isAnimating = false;
    _isDragging = true;
    _velocity = 0;
    _animVelocity = 0;
    if (content) _targetDragPos = content->transform()->localPosition();
}

void CustomGridScroller::OnDrag(engine::PointerEventData& e) {
    if (!_parentCanvas) return;
    float scale = _parentCanvas->scaleFactor;
    // A canvas scaled to nothing has no meaningful drag distance.
    if (scale == 0) return;
    float d = (axis == ScrollAxis::Horizontal ? e.delta.x : e.delta.y) / scale * scrollSensitivity;
    SetAxisValue(_targetDragPos, AxisValue(_targetDragPos) + d);
    float t = engine::Time::unscaledDeltaTime();
    // A frame with no time gives no speed estimate; the last one stands.
    if (t <= 0) return;
    float speed = d / t;
    // The first sample counts in full and later ones are blended to even out jitter: 100 then 200
    // gives 140.
    if (_velocity == 0)
        _velocity = speed;
    else
        _velocity = Mathf::Lerp(_velocity, speed, 0.4f);
}

// The speed is kept, so Update can go on to coast.
void CustomGridScroller::OnEndDrag(engine::PointerEventData&) { _isDragging = false; }

}  // namespace CustomScrollView
