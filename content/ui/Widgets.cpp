/*
 * Builds interface elements in layers: a rectangle gains an image, the image becomes a button or a
 * field, and that gets a text child. Colours and sizes are read from the current style at the
 * moment of the call, so a StyleScope has to be open around the builder it should affect, and
 * finished widgets keep what they were given. Captions are found again by their child name, which
 * is how the icon and image helpers move them aside. Texts given to labels are also gathered in a
 * set shared by the whole process.
 */
#include "content/ui/Widgets.h"

#include <algorithm>
#include <set>

#include "content/ui/SpriteLooks.h"
#include "content/ui/Theme.h"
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
#include "game/data/Localization/Localization.h"
#include "game/data/Localization/TextLocalizator.h"
#include "game/interface/UIPhotoMode/PhotoModeElementReceiver.h"

namespace content::ui {

namespace {
// A name the table does not hold, the empty one included, counts as no icon.
bool IsIcon(const std::string& sprite) {
    for (const SpriteEntry& e : SpriteTable())
        if (e.sprite == sprite) return e.kind == engine::SpriteLook::Kind::Icon;
    return false;
}

// How far a window's backdrop passes each edge of its parent. The size takes it twice, once for
// each side, so the backdrop is 2560 wider and higher than the parent.
constexpr float kBeyond = 1280;

std::set<std::string>& FixedTextSet() {
    static std::set<std::string> texts;
    return texts;
}

// A button's plate is white so its state colours show as the theme gives them.
void Plate(engine::Button* b, engine::Image* image) {
    const Style& s = style();
    image->color = engine::Color::white();
    b->targetGraphic = engine::Ref<engine::Graphic>(image);
    b->colors.normalColor = s.button;
    b->colors.pressedColor = s.pressed;
    b->colors.disabledColor = s.disabled;
}

// A text on a plate: centred as the style says, shrinking to fit on one line.
void Fitted(engine::TextLabel* label) {
    // Meant to run after Label, whose alignment, rim and wrapping it replaces with those of a
    // caption.
    const Style& s = style();
    label->color = s.text;
    label->alignment = s.captionAlignment;
    label->wrap = false;
    label->outline = false;
    label->resizeTextForBestFit = true;
    // The lower bound must not exceed the label's own size: with a minimum of 12, a font of 22 may
    // shrink to 12, while a font of 10 stays at 10.
    label->resizeTextMinSize = std::min(s.minFontSize, label->fontSize);
}
}  // namespace

engine::Canvas* Canvas(const std::string& name) {
    // Made only when none is current, so canvases built later can share the one already there.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->referenceResolution = style().referenceResolution;
    return canvas;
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
    // An icon shows as its glyph alone; plates take the theme's panel colour.
    if (IsIcon(sprite)) image->color = engine::Color::clear();
    else if (sprite == "panel") image->color = style().panel;
    else if (sprite == "black") image->color = engine::Color::black();
    // Other names keep the image's default colour; Button and Field set their own afterwards.
    return image;
}

engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& text, int fontSize) {
    auto* label = Panel(name, parent, position, size)->gameObject()->AddComponent<engine::TextLabel>();
    // A fixed text the scene writes is shown in the player's language.
    if (!text.empty()) FixedTextSet().insert(text);
    // An empty text is neither recorded nor translated, as with the text child of a Field. The set
    // keeps the text as it was passed in, before translation.
    label->SetText(text.empty() ? text : Localization::Localization::GetLocalizedText(text));
    label->fontSize = fontSize;
    // Labels never take touches from the controls under them.
    label->raycastTarget = false;
    const Style& s = style();
    label->color = s.text;
    label->alignment = s.labelAlignment;
    // A text on a plate of its own reads against the plate; a rim would only blur it.
    const auto* plate = parent ? parent->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Only the direct parent counts as a plate, and only when nearly opaque: under a panel of
    // alpha 1 the rim goes, under a backdrop of alpha 0.72 it stays.
    label->outline = s.labelOutline && !(plate && plate->color.a >= 0.9f);
    label->outlineColor = s.outline;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = std::min(s.minFontSize, fontSize);
    return label;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& caption) {
    auto* image = Picture(name, parent, position, size, "button");
    auto* b = image->gameObject()->AddComponent<engine::Button>();
    Plate(b, image);
    const Style& s = style();
    // The padding is taken off both sides of the width but only once from the height: 160 by 70
    // with padding 8 leaves 144 by 62. On tiny buttons half the size is the floor, so the caption
    // never gets a zero or negative area.
    const engine::Vector2 inner{std::max(size.x - 2 * s.padding, size.x * 0.5f), std::max(size.y - s.padding, size.y * 0.5f)};
    Fitted(Label("Caption", image->transform(), {0, 0}, inner, caption, s.fontSize));
    return b;
}

// Null when there is no such child, as on the buttons IconButton makes, so callers that accept any
// button must check.
engine::TextLabel* CaptionOf(engine::Button* button) {
    auto* t = button->transform()->Find("Caption");
    return t ? t->gameObject()->GetComponent<engine::TextLabel>() : nullptr;
}

// Unlike Canvas, this makes no event system and relies on one made elsewhere.
engine::Canvas* SortedCanvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = style().referenceResolution;
    return canvas;
}

engine::RectTransform* AnchoredRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot,
                                    engine::Vector2 anchoredPosition, engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    // Anchors and pivot go first because the size and position below are measured against them.
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

engine::Image* Zone(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax) {
    // A zero size adds nothing to the anchored span, so the zone is exactly the area between its
    // anchors.
    auto* img = AnchoredRect(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    ->gameObject()
                    ->AddComponent<engine::Image>();
    img->color = engine::Color(1, 1, 1, 0);
    return img;
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 anchoredPosition, const std::string& sprite) {
    // The one anchor serves as both anchors and as the pivot: with {1, 1} the button's top right
    // corner sits on the parent's, and a position of {-20, -20} moves it inwards.
    auto* rt = AnchoredRect(name, parent, anchor, anchor, anchor, anchoredPosition, style().iconButtonSize);
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->sprite = sprite;
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    Plate(b, img);
    return b;
}

// This is the live set, not a copy: it goes on growing as labels are built.
const std::set<std::string>& FixedTexts() { return FixedTextSet(); }

engine::TextLabel* Localized(engine::TextLabel* label) {
    // The check makes a repeated call harmless: a label never gets a second localizator from here.
    if (!label->GetComponent<Localization::TextLocalizator>())
        label->gameObject()->AddComponent<Localization::TextLocalizator>();
    return label;
}

engine::Button* LocalizedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& caption) {
    engine::Button* b = Button(name, parent, position, size, caption);
    // Button has just made the caption, so the lookup finds it.
    Localized(CaptionOf(b));
    return b;
}

engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    const Style& s = style();
    auto* image = Picture(name, parent, position, size, "field");
    image->color = s.field;
    auto* field = image->gameObject()->AddComponent<engine::InputField>();
    engine::TextLabel* text = Label("Text", image->transform(), {0, 0}, {size.x - 2 * s.padding, size.y}, "");
    Fitted(text);
    // These two lines have to follow Fitted, which sets the caption's colour and alignment.
    text->color = s.fieldText;
    text->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = engine::Ref<engine::TextLabel>(text);
    return field;
}

engine::GameObject* Window(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size) {
    // Stretched over its parent and well beyond, so it covers the screen at any shape of it.
    auto* backdrop = Zone(name, parent, {0, 0}, {1, 1});
    backdrop->rectTransform()->SetSizeDelta({2 * kBeyond, 2 * kBeyond});
    backdrop->color = style().backdrop;
    // The backdrop grows equally on all sides, so its centre is still the parent's and position
    // needs no correction.
    Picture(window::Panel, backdrop->transform(), position, size, "panel");
    return backdrop->gameObject();
}

engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size) {
    engine::GameObject* window = Window(name, parent, position, size);
    // Children the caller adds afterwards stay hidden with the window until it is activated.
    window->SetActive(false);
    return window;
}

namespace {
// A caption moved over to the right of what now takes `taken` of its button's width, keeping
// `margin` from the right edge (never narrower than a third of the button).
void CaptionBeside(engine::RectTransform* caption, engine::Vector2 button, float taken, float margin) {
    // On a button 200 wide with 68 taken the caption gets 132; the least it can get is 0.3 of the
    // width, here 60.
    const float width = std::max(button.x - taken, button.x * 0.3f);
    caption->SetSizeDelta({width, caption->sizeDelta().y});
    // With a margin of 4 the centre lies at 100 - 4 - 66 = 30, so the caption spans -36 to 96.
    caption->SetAnchoredPosition({button.x * 0.5f - margin - width * 0.5f, 0});
}
}  // namespace

engine::Image* AddIcon(engine::Button* button, const std::string& sprite) {
    auto* rt = button->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rt ? rt->sizeDelta() : engine::Vector2{60, 60};
    const float side = std::min(size.x, size.y);
    engine::TextLabel* caption = CaptionOf(button);
    // Decided from the caption as it is now, so its text must be set before the icon is added;
    // without one the icon goes to the centre.
    const bool alone = !caption || caption->text().empty();
    auto* icon = Picture("Icon", button->transform(), {alone ? 0 : -size.x * 0.5f + side * 0.5f, 0}, {side, side}, sprite);
    // Presses pass through the icon to the button under it.
    icon->raycastTarget = false;
    if (!alone)
        CaptionBeside(caption->GetComponent<engine::RectTransform>(), size, side + style().padding,
                      style().padding * 0.5f);
    return icon;
}

engine::Image* AddImage(engine::Button* button, const std::string& sprite, ImagePlace place, float aspect,
                        float inset) {
    auto* rect = button->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{60, 60};
    engine::TextLabel* caption = CaptionOf(button);
    auto* crt = caption ? caption->GetComponent<engine::RectTransform>() : nullptr;
    engine::Image* image = nullptr;
    if (place == ImagePlace::Above) {
        // The caption keeps one line at the bottom; the image takes what is left above it.
        const float line = std::min(size.y * 0.34f, 26.0f);
        // For a 200 by 100 button, inset 4 and aspect 1.5, the line is 26, h is 66 and w is 99, so
        // the image spans y -20 to 46. On a narrow button the width is the limit, and w / aspect
        // below lowers the height to keep the proportions.
        const float h = size.y - line - inset * 2, w = std::min(h * aspect, size.x - inset * 2);
        image = Picture("Picture", button->transform(), {0, size.y * 0.5f - inset - h * 0.5f}, {w, w / aspect}, sprite);
        if (crt) {
            crt->SetSizeDelta({size.x - inset * 2, line});
            // In the same example the centre is -50 + 2 + 13 = -35, so the caption spans -48 to
            // -22, just under the image.
            crt->SetAnchoredPosition({0, -size.y * 0.5f + inset * 0.5f + line * 0.5f});
        }
    } else {
        // Here the height alone sets the size: 200 by 60 with inset 4 and aspect 1.5 gives an
        // image of 78 by 52, spanning x -96 to -18.
        const float h = size.y - inset * 2, w = h * aspect;
        image = Picture("Picture", button->transform(), {-size.x * 0.5f + inset + w * 0.5f, 0}, {w, h}, sprite);
        // The three insets are the left edge, the gap and the right edge: 90 is taken, and the
        // caption spans -14 to 96.
        if (crt) CaptionBeside(crt, size, w + inset * 3, inset);
    }
    image->raycastTarget = false;
    return image;
}

void HiddenInPhotoMode(engine::GameObject* go) {
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<UIPhotoMode::PhotoModeElementReceiver>();
}

}  // namespace content::ui
