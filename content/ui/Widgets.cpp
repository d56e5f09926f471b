/*
 * Builds interface elements in layers: a rectangle first, then a graphic on the same object, then
 * the control that uses that graphic. Panel supplies the rectangle for pictures and labels, and
 * buttons and fields are stacked on those; AnchoredRect does the same for elements that need their
 * own anchors. Captions and field text are child objects, and CaptionOf finds a caption again by
 * its child name.
 */
#include "content/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/TextLocalizator.h"
#include "game/interface/UIPhotoMode/PhotoModeElementReceiver.h"

namespace content::ui {

engine::Canvas* Canvas(const std::string& name) {
    // The event system is made only when none is current, so a further canvas uses the one already
    // there.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Canvas>();
}

engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& sprite) {
    auto* image = Panel(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    return image;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& text, int fontSize) {
    auto* label = Panel(name, parent, position, size)->gameObject()->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->fontSize = fontSize;
    // Labels never take touches from the controls under them.
    label->raycastTarget = false;
    return label;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& caption) {
    auto* image = Picture(name, parent, position, size, "button");
    auto* b = image->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = engine::Ref<engine::Graphic>(image);
    // CaptionOf looks this child up by name, so the two strings must stay equal. The caption gets
    // the button's full size and is centred on it.
    Label("Caption", image->transform(), {0, 0}, size, caption);
    return b;
}

// Gives null when the button has no child of that name or the child carries no label, as with an
// IconButton.
engine::TextLabel* CaptionOf(engine::Button* button) {
    auto* t = button->transform()->Find("Caption");
    return t ? t->gameObject()->GetComponent<engine::TextLabel>() : nullptr;
}

// Unlike Canvas, this does not create an event system, so one has to come from elsewhere if the
// canvas is to take input.
engine::Canvas* SortedCanvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform* AnchoredRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot,
                                    engine::Vector2 anchoredPosition, engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

engine::Image* Zone(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax) {
    // A zero size adds nothing to the anchored area: anchors of (0, 0) and (0.5, 1) cover exactly
    // half the parent's width and its full height.
    auto* img = AnchoredRect(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    ->gameObject()
                    ->AddComponent<engine::Image>();
    // Zero alpha hides the image, yet the component stays present as the target for presses.
    img->color = engine::Color(1, 1, 1, 0);
    return img;
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 anchoredPosition, const std::string& sprite) {
    // One point serves as both anchors and as the pivot, so the offset is measured between
    // matching edges. With an anchor x of 1 and a position x of -20, the button's right edge sits
    // 20 units inside the parent's right edge and its left edge 130 inside.
    auto* rt = AnchoredRect(name, parent, anchor, anchor, anchor, anchoredPosition, {110, 110});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->sprite = sprite;
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = engine::Ref<engine::Graphic>(img);
    return b;
}

// Hands the same label back so that the call can wrap a builder. The label is dereferenced at once
// and must not be null.
engine::TextLabel* Localized(engine::TextLabel* label) {
    label->gameObject()->AddComponent<Localization::TextLocalizator>();
    return label;
}

engine::Button* LocalizedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& caption) {
    engine::Button* b = Button(name, parent, position, size, caption);
    // Button has just made the caption, so the lookup finds it; renaming that child would pass
    // null to Localized.
    Localized(CaptionOf(b));
    return b;
}

engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    auto* image = Picture(name, parent, position, size, "field");
    auto* field = image->gameObject()->AddComponent<engine::InputField>();
    // Label switches raycastTarget off, so a press on the text reaches the field's image beneath
    // it.
    engine::TextLabel* text = Label("Text", image->transform(), {0, 0}, size, "");
    text->color = engine::Color::black();
    field->textComponent = engine::Ref<engine::TextLabel>(text);
    return field;
}

engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size) {
    auto* image = Picture(name, parent, position, size);
    image->color = engine::Color(0, 0, 0, 0.75f);
    // Whoever opens the panel has to activate this object, which is why the object is returned and
    // not its image.
    image->gameObject()->SetActive(false);
    return image->gameObject();
}

void HiddenInPhotoMode(engine::GameObject* go) {
    // The group is added first, so it is already on the object when the receiver arrives.
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<UIPhotoMode::PhotoModeElementReceiver>();
}

}  // namespace content::ui
