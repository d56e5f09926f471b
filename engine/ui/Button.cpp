/*
 * Turns pointer events into listener calls. The press state is recorded in every case, while
 * interactability is asked anew at each event, so a canvas group changed in mid-press counts at
 * once.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return _interactable && CanvasGroup::For(*gameObject()).interactable; }

Event<>::Id Button::AddClickListener(std::function<void(int)> f, int argument, const Object* owner) {
    return onClick.AddListener([f = std::move(f), argument] { f(argument); }, owner);
}

Event<>::Id Button::AddClickListener(std::function<void(float)> f, float argument, const Object* owner) {
    return onClick.AddListener([f = std::move(f), argument] { f(argument); }, owner);
}

void Button::OnPointerDown(PointerEventData&) {
    _pressed = true;
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    if (IsInteractable()) onPointerUp.Invoke();
}

// Clearing _pressed before the listeners run keeps a second OnDisable from sending another
// release; a button that was not held sends none.
void Button::OnDisable() {
    if (!_pressed) return;
    _pressed = false;
    if (IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
