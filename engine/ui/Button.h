#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// Tints the target graphic takes in each state, multiplied with its own colour (so a white graphic
// shows them as they are). The defaults darken a pressed button and fade a disabled one.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

// A pressable control. Its listeners run only while it is interactable (its own flag and every
// canvas group above it); a non-interactable button still takes the press, so nothing behind
// it reacts.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool IsInteractable() const;
    // Held down by a pointer that pressed it: what the pressed tint shows.
    bool isPressed() const { return _pressed; }

    // A click bound with a value set in the scene, as the toolkit's persistent calls do.
    Event<>::Id AddClickListener(std::function<void(int)> f, int argument, const Object* owner = nullptr);
    Event<>::Id AddClickListener(std::function<void(float)> f, float argument, const Object* owner = nullptr);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // Hidden or destroyed while held: the fingers on it are released, so whatever the press
    // started (a held pedal) stops.
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
