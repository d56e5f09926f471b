#include "content/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace content::ui {

engine::Canvas* Canvas(const std::string& name) {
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
    Label("Caption", image->transform(), {0, 0}, size, caption);
    return b;
}

engine::TextLabel* CaptionOf(engine::Button* button) {
    auto* t = button->transform()->Find("Caption");
    return t ? t->gameObject()->GetComponent<engine::TextLabel>() : nullptr;
}

engine::InputField* Input(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    auto* image = Picture(name, parent, position, size, "input");
    auto* field = image->gameObject()->AddComponent<engine::InputField>();
    field->textComponent = Label("Text", image->transform(), {0, 0}, size, "");
    return field;
}

}  // namespace content::ui
