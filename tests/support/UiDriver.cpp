/*
 * Injects touches into a runtime's input system, stepping a frame after each, and tells where a
 * widget is on the screen and what a raycast finds there. Tap and Drag are built from Down, Move
 * and Up, while Reaches joins ScreenPointOf with TopHitAt. Touches and queries enter the harness's
 * runtime through a Scope; the static Make helpers open none, so they work in the runtime the
 * caller has made current.
 */
#include "support/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace test {

using engine::Vector2;

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

// This and ScreenPointToRay use the same transform, field of view and screen size, so points and
// rays agree with each other.
engine::Vector3 PinholeCamera::WorldToScreenPoint(engine::Vector3 world) const {
    return engine::PerspectiveProjection::WorldToScreenPoint(*transform(), fieldOfView, ScreenSize(), world);
}

engine::Ray PinholeCamera::ScreenPointToRay(Vector2 screen) const {
    return engine::PerspectiveProjection::ScreenPointToRay(*transform(), fieldOfView, ScreenSize(), screen);
}

Vector2 UiDriver::ScreenPointOf(const engine::GameObject* widget) const {
    engine::Runtime::Scope scope(_h.rt());
    auto* rt = widget->GetComponent<engine::RectTransform>();
    auto* canvas = widget->GetComponentInParent<engine::Canvas>(true);
    // The layout is brought up to date from the root canvas first, so a widget created or moved
    // since the last frame is measured where it now belongs.
    if (canvas) canvas->rootCanvas()->UpdateLayout();
    engine::ScreenCamera* cam = canvas ? canvas->eventCamera() : nullptr;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their midpoint is the centre even of a turned rectangle:
    // (100, 50) and (260, 110) give (180, 80).
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::RectTransformUtility::WorldToScreenPoint(cam, centre);
}

engine::GameObject* UiDriver::TopHitAt(Vector2 screen) const {
    engine::Runtime::Scope scope(_h.rt());
    auto* es = engine::EventSystem::current();
    // Without an event system the answer is the same as for an empty spot, and Reaches is false.
    if (!es) return nullptr;
    auto hits = es->RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

void UiDriver::Down(Vector2 screen, int finger) {
    {
        // The scope covers only the injection and closes before the step; Move and Up do the same.
        engine::Runtime::Scope scope(_h.rt());
        engine::InputSystem::Current().TouchDown(finger, screen);
    }
    _h.Step();
}

void UiDriver::Move(Vector2 screen, int finger) {
    {
        engine::Runtime::Scope scope(_h.rt());
        engine::InputSystem::Current().TouchMove(finger, screen);
    }
    _h.Step();
}

void UiDriver::Up(Vector2 screen, int finger) {
    {
        engine::Runtime::Scope scope(_h.rt());
        engine::InputSystem::Current().TouchUp(finger, screen);
    }
    _h.Step();
}

bool UiDriver::Reaches(const engine::GameObject* widget, engine::GameObject** front) const {
    engine::GameObject* top = TopHitAt(ScreenPointOf(widget));
    if (front) *front = top;
    // A child in front, such as a button's caption, counts as the widget; a parent or sibling in
    // front does not.
    return top && (top == widget || top->transform()->IsChildOf(widget->transform()));
}

bool UiDriver::Tap(const engine::GameObject* widget, int finger) {
    // Asked before the press, since the tap's own frames may hide or move the widget. The press is
    // made whatever the answer.
    const bool reached = Reaches(widget);
    TapAt(ScreenPointOf(widget), finger);
    return reached;
}

void UiDriver::TapAt(Vector2 screen, int finger) {
    Down(screen, finger);
    Up(screen, finger);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps, int finger, bool hold) {
    Down(from, finger);
    // From x = 0 to x = 100 in 5 steps the moves land on 20, 40, 60, 80 and 100, and with the
    // press and the lift the drag takes 7 frames. With hold the finger stays down, and the caller
    // lifts it with Up and the same finger number.
    for (int i = 1; i <= steps; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), finger);
    if (!hold) Up(to, finger);
}

engine::Canvas* UiDriver::MakeCanvas(const std::string& name, bool withEventSystem) {
    // A current event system is reused, so further canvases do not add a second one.
    if (withEventSystem && !engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Canvas>();
}

engine::RectTransform* UiDriver::MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchoredPosition,
                                          Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

engine::Image* UiDriver::MakeImage(const std::string& name, engine::Transform* parent, Vector2 anchoredPosition,
                                   Vector2 size) {
    return MakeRect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<engine::Image>();
}

engine::Button* UiDriver::MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchoredPosition,
                                     Vector2 size) {
    auto* image = MakeImage(name, parent, anchoredPosition, size);
    auto* b = image->gameObject()->AddComponent<engine::Button>();
    // The button sits on the image's own object and has that image as its target graphic.
    b->targetGraphic = engine::Ref<engine::Graphic>(image);
    return b;
}

}  // namespace test
