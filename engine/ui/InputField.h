#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class TextLabel;

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text,
// Backspace removes the last character, Return (or a press elsewhere) ends the edit.
class InputField : public Component, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<TextLabel> textComponent;
    Ref<Graphic> placeholder;
    bool readOnly = false;
    bool interactable = true;
    int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
    ContentType contentType = ContentType::Standard;

    const std::string& text() const { return _text; }
    // Sets the text as code does: value-changed listeners hear of a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // What the text component shows (dots for a password).
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    void Refresh();

    std::string _text;
    bool _focused = false;
};

}  // namespace engine
