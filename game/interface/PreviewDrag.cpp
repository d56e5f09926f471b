/*
 * Runs a whole drag step in a fixed order: input moves the target, a released target coasts, the
 * range holds it, and the shown value then moves part of the way towards it. A press must come
 * before a drag, so a pointer still held after Reset has no effect until it is pressed anew.
 */
#include "game/interface/PreviewDrag.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

void PreviewDrag::Reset() {
    target = current = velocity = 0;
    dragging = false;
}

void PreviewDrag::Press(engine::Vector2 position) {
    velocity = 0;
    dragging = true;
    lastInputPos = position;
}

// Moving right lowers the target: 10 pixels at sensitivity 0.5 give -5. The distance is divided by
// dt, so dt must be above 0, as Update ensures.
void PreviewDrag::DragTo(engine::Vector2 position, float dt, const Tuning& tuning) {
    if (!dragging) return;
    float d = -tuning.sensitivity * (position.x - lastInputPos.x);
    lastInputPos = position;
    target += d;
    float speed = d / dt;
    velocity = velocity == 0 ? speed : velocity + (speed - velocity) * 0.4f;
}

void PreviewDrag::Update(float dt, const Tuning& tuning) {
    if (!(dt > 0)) return;
    using engine::Input;
    if (Input::touchCount() > 0) {
        engine::Touch t = Input::GetTouch(0);
        switch (t.phase) {
            case engine::TouchPhase::Began: Press(t.position); break;
            case engine::TouchPhase::Moved: DragTo(t.position, dt, tuning); break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: dragging = false; break;
            case engine::TouchPhase::Stationary: break;
        }
    } else {
        engine::Vector3 m = Input::mousePosition();
        engine::Vector2 pointer{m.x, m.y};
        if (Input::GetMouseButtonDown(0)) Press(pointer);
        else if (Input::GetMouseButton(0)) DragTo(pointer, dt, tuning);
        else if (Input::GetMouseButtonUp(0)) dragging = false;
    }
    if (!dragging && engine::Mathf::Abs(velocity) > 0.01f) {
        target += velocity * dt;
        velocity += (0 - velocity) * engine::Mathf::Clamp(dt * tuning.inertiaFriction, 0.0f, 1.0f);
    }
    if (minTarget <= maxTarget) target = engine::Mathf::Clamp(target, minTarget, maxTarget);
    // At 60 frames a second the default speed closes a quarter of the gap per frame; the clamp
    // prevents overshoot on long frames.
    current += (target - current) * engine::Mathf::Clamp(dt * tuning.smoothingSpeed, 0.0f, 1.0f);
}
