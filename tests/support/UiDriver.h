#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScreenCamera.h"
#include "support/Harness.h"

namespace engine {
class Button;
class Canvas;
class EventSystem;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace test {

// A perspective camera for canvases in camera mode, until scenes have the renderer's camera.
class PinholeCamera : public engine::Component, public engine::ScreenCamera {
public:
    float fieldOfView = 60;
    engine::Transform* cameraTransform() const override { return transform(); }
    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const override;
    engine::Ray ScreenPointToRay(engine::Vector2 screen) const override;
};

// Drives the interface as a player does: fingers go down, move and lift at screen points and
// the frames run, so every press travels through the input layer and the event system.
class UiDriver {
public:
    explicit UiDriver(Harness& h) : _h(h) {}

    // The screen point at the centre of a widget's rectangle, seen through its canvas.
    engine::Vector2 ScreenPointOf(const engine::GameObject* widget) const;
    // The front object of the interface raycast at a point, or none.
    engine::GameObject* TopHitAt(engine::Vector2 screen) const;
    // Whether a press at the widget's centre lands on it (or one of its children); front, when
    // given, gets what it lands on.
    bool Reaches(const engine::GameObject* widget, engine::GameObject** front = nullptr) const;

    // Each injects one finger event and steps one frame.
    void Down(engine::Vector2 screen, int finger = 0);
    void Move(engine::Vector2 screen, int finger = 0);
    void Up(engine::Vector2 screen, int finger = 0);
    // Press and lift at the widget's centre (two frames). Returns whether the widget (or one of
    // its children) was the front object there, so a covered or hidden widget shows up in a test.
    bool Tap(const engine::GameObject* widget, int finger = 0);
    void TapAt(engine::Vector2 screen, int finger = 0);
    // Down at from, `steps` moves in equal parts to to, then (unless hold) up at to.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5, int finger = 0, bool hold = false);

    // Scene helpers: an overlay canvas with an event system, rectangles and widgets on it.
    static engine::Canvas* MakeCanvas(const std::string& name = "Canvas", bool withEventSystem = true);
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 anchoredPosition, engine::Vector2 size);
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchoredPosition, engine::Vector2 size);
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 anchoredPosition, engine::Vector2 size = {160, 60});

private:
    Harness& _h;
};

}  // namespace test
