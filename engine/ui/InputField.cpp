/*
 * Edits text from the frame's input while focused. Update builds the new text in a copy and hands
 * it to Apply, which limits it, stores it, redraws and then notifies. Focus is tied to the event
 * system's selection: activating selects this object, and Update ends the edit once something else
 * is selected.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
void PopCodePoint(std::string& s) {
    // Counts code points, so a multi-byte character is removed whole; an empty string stays empty.
    size_t n = utf8::Length(s);
    if (n) s = utf8::Truncate(s, n - 1);
}
}  // namespace

void InputField::SetText(std::string value) { Apply(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Apply(std::move(value), false); }

void InputField::Apply(std::string value, bool notify) {
    if (characterLimit > 0) {
        value = utf8::Truncate(value, static_cast<size_t>(characterLimit));
    }
    if (value == _text) {
        // Unchanged text still redraws, since the public contentType or textComponent may have
        // changed, but listeners are not called.
        Refresh();
        return;
    }
    _text = std::move(value);
    Refresh();
    if (notify) onValueChanged.Invoke(_text);
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) return std::string(utf8::Length(_text), '*');
    return _text;
}

void InputField::Refresh() {
    if (TextLabel* t = textComponent.get()) t->SetText(DisplayText());
    if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!interactable || !CanvasGroup::For(*gameObject()).interactable) return;
    _focused = true;
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the listeners run, so one that deactivates the field again returns at once.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

// Disabling drops the focus without raising onEndEdit.
void InputField::OnDisable() { _focused = false; }

void InputField::Update() {
    if (!_focused) return;
    auto* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() != gameObject()) {
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        // The whole frame's typing gathers here, so listeners hear of it once.
        std::string next = _text;
        for (char c : Input::inputString()) {
            if (c == '\b')
                PopCodePoint(next);
            else if (c == '\n' || c == '\r')
                continue;
            else
                next += c;
        }
        if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(next);
        if (next != _text) Apply(std::move(next), true);
    }
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
