/*
 * Declares a touch stick whose pointer handlers write one shared input vector and whose axis
 * getters read it, snapped on request. The scene supplies the ring, the handle and the fade group;
 * Start records the ring's rest place, which presses and resets then rely on.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace CustomJoystick {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// The floating on-screen joystick: it opens under the thumb when a finger goes down near its
// rest place, reports two axes in -1..1 and fades out after the finger lifts.
class CustomDynamicJoystick : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::CanvasGroup> joystickCanvasGroup;
    float handleRange = 1;
    // A share of the ring's radius, since the input has already been divided by it.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    // In screen pixels from the rest place, not in canvas units.
    float maxActivationRadius = 400;
    float hideDelay = 2;
    float fadeSpeed = 3;

    float Horizontal() const;
    float Vertical() const;
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void HandleInput(float magnitude, engine::Vector2 normalised);
    void UpdateOriginalScreenPosition();
    void ResetJoystick();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Vector2 _input;
    // The finger that owns the stick; -1 while it is free.
    int _activePointerId = -1;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::ScreenCamera> _cam;
    engine::Vector2 _originalBackgroundAnchoredPos;
    engine::Vector2 _originalScreenPosition;
    // The ring's centre in screen pixels once it has moved to the press; drags are measured from
    // it.
    engine::Vector2 _currentBackgroundScreenPos;
    float _hideTimer = 0;
    bool _restKnown = false;
};

}  // namespace CustomJoystick
