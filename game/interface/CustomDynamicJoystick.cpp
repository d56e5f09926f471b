/*
 * Turns one finger's touches into a two-axis stick value. A press near the rest place claims the
 * finger, moves the ring under it and carries on as a drag. Each drag measures the finger from the
 * ring's centre in screen pixels, shapes the result and moves the handle. The lift puts the ring
 * back and starts the hide timer that Update counts down. The claimed pointer id ties these steps
 * together: other fingers are ignored until ResetJoystick frees it.
 */
#include "game/interface/CustomDynamicJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace CustomJoystick {

using engine::Vector2;
using engine::Vector3;

float CustomDynamicJoystick::Horizontal() const {
    return snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x;
}

float CustomDynamicJoystick::Vertical() const { return snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y; }

// Snaps one axis to -1, 0 or 1. With both axes in use, the angle of the whole input from straight
// up decides which axes count, giving eight directions. Input (0.3, 0.9) lies about 18 degrees
// from up, so the horizontal axis gives 0 and the vertical one 1.
float CustomDynamicJoystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return 0;
    float sign = value > 0 ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    float angle = 0;
    float len = _input.magnitude();
    if (len > 0) {
        float cosine = engine::Mathf::Clamp(_input.y / len, -1.0f, 1.0f);
        angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    }
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    return value;
}

void CustomDynamicJoystick::HandleInput(float magnitude, Vector2 normalised) {
    // The bound is inclusive, and lengths between the dead zone and 1 pass unchanged, without
    // rescaling.
    if (magnitude <= deadZone) {
        _input = Vector2();
    } else if (magnitude > 1) {
        _input = normalised;
    }
}

void CustomDynamicJoystick::Start() {
    _canvas = engine::Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>());
    if (!_canvas) {
        engine::Log::Error("The Joystick is not placed inside a canvas");
        return;
    }
    engine::Canvas* root = _canvas->rootCanvas();
    if (root->renderMode == engine::RenderMode::ScreenSpaceCamera)
        _cam = engine::Ref<engine::ScreenCamera>(root->worldCamera());
    if (engine::RectTransform* bg = background.get()) {
        Vector2 centre(0.5f, 0.5f);
        // Changing the pivot would shift the ring, so its world position is put back. The rest
        // place is read after that, because an anchored position depends on the pivot.
        if ((bg->pivot() - centre).sqrMagnitude() >= 1e-10f) {
            Vector3 world = bg->transform()->position();
            bg->SetPivot(centre);
            bg->transform()->SetPosition(world);
        }
        _originalBackgroundAnchoredPos = bg->anchoredPosition();
        _restKnown = true;
    }
    if (auto* group = joystickCanvasGroup.get()) group->alpha = 0;
    if (engine::RectTransform* h = handle.get()) {
        h->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({0, 0});
    }
}

// Moves the ring to its rest place just long enough to read that place in screen pixels, then puts
// it back. Measuring at each press picks up a changed screen size or layout.
void CustomDynamicJoystick::UpdateOriginalScreenPosition() {
    engine::RectTransform* bg = background.get();
    if (!bg) return;
    Vector2 current = bg->anchoredPosition();
    bg->SetAnchoredPosition(_originalBackgroundAnchoredPos);
    _originalScreenPosition = engine::RectTransformUtility::WorldToScreenPoint(_cam.get(), bg->transform()->position());
    bg->SetAnchoredPosition(current);
}

void CustomDynamicJoystick::OnPointerDown(engine::PointerEventData& e) {
    if (!_canvas || !background) return;
    if (_activePointerId != -1) return;
    UpdateOriginalScreenPosition();
    if (Vector2::Distance(e.position, _originalScreenPosition) > maxActivationRadius) return;
    // Must be set before the OnDrag call below, which rejects a finger that does not own the
    // stick.
    _activePointerId = e.pointerId;
    engine::RectTransform* bg = background.get();
    engine::RectTransform* plane = bg->parentRect() ? bg->parentRect() : bg;
    Vector3 world;
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*plane, e.position, _cam.get(), world))
        bg->transform()->SetPosition(world);
    if (auto* group = joystickCanvasGroup.get()) group->alpha = 1;
    // Read after the move, since drags are measured from where the ring now stands.
    _currentBackgroundScreenPos =
        engine::RectTransformUtility::WorldToScreenPoint(_cam.get(), bg->transform()->position());
    OnDrag(e);
}

void CustomDynamicJoystick::OnDrag(engine::PointerEventData& e) {
    if (_activePointerId == -1 || _activePointerId != e.pointerId) return;
    engine::RectTransform* bg = background.get();
    if (!bg || !_canvas) return;
    Vector2 size = bg->rect().size();
    float scale = _canvas->scaleFactor;
    Vector2 offset = e.position - _currentBackgroundScreenPos;
    // A ring of no size has no edge to measure against: that axis reads 0.
    float rx = size.x * 0.5f * scale;
    float ry = size.y * 0.5f * scale;
    // A ring 200 units wide at scale 2 has a radius of 200 pixels, so a finger 100 pixels to the
    // right gives x = 0.5. The handle is placed in canvas units and leaves the scale out: 200 *
    // 0.5 * 0.5 = 50 at a handleRange of 1.
    _input = Vector2(rx != 0 ? offset.x / rx : 0.0f, ry != 0 ? offset.y / ry : 0.0f);
    if (axisOptions == AxisOptions::Horizontal)
        _input.y = 0;
    else if (axisOptions == AxisOptions::Vertical)
        _input.x = 0;
    // The unused axis is already zero here, so movement along it can neither leave the dead zone
    // nor shorten the used axis.
    HandleInput(_input.magnitude(), _input.normalized());
    if (engine::RectTransform* h = handle.get())
        h->SetAnchoredPosition({handleRange * size.x * 0.5f * _input.x, handleRange * size.y * 0.5f * _input.y});
}

void CustomDynamicJoystick::OnPointerUp(engine::PointerEventData& e) {
    if (_activePointerId == -1 || e.pointerId != _activePointerId) return;
    ResetJoystick();
}

void CustomDynamicJoystick::ResetJoystick() {
    _input = Vector2();
    if (engine::RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
    // Before start the rest place is not known yet; the ring stays where the scene put it.
    engine::RectTransform* bg = background.get();
    if (bg && _restKnown) bg->SetAnchoredPosition(_originalBackgroundAnchoredPos);
    _activePointerId = -1;
    _hideTimer = hideDelay;
}

void CustomDynamicJoystick::OnDisable() {
    ResetJoystick();
    // Hidden at once, because Update does not run the fade while the component is disabled.
    if (auto* group = joystickCanvasGroup.get()) group->alpha = 0;
}

void CustomDynamicJoystick::Update() {
    if (_activePointerId != -1) return;
    auto* group = joystickCanvasGroup.get();
    if (!group || group->alpha <= 0) return;
    float dt = engine::Time::deltaTime();
    if (_hideTimer > 0) {
        _hideTimer -= dt;
        return;
    }
    // At a fadeSpeed of 3 a full fade takes about a third of a second.
    group->alpha -= dt * fadeSpeed;
    if (group->alpha < 0) group->alpha = 0;
}

}  // namespace CustomJoystick
