/*
 * Measures the widgets of the active screen canvases and collects one line of text for each fault.
 * CheckLayout brings a canvas's layout up to date, then passes its pressable buttons to
 * CheckButton and its active labels to CheckLabel. Both turn rectangles into screen pixels through
 * ScreenBox, so that they can be compared with the screen's size, hit by rays at their centre or
 * used to fit text. The label checks also search for the plate behind the text, and take colours
 * as tinted by the button they belong to.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/gl/FontAtlas.h"
#include "engine/ui/gl/TextLayout.h"

namespace test {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kMinContrast = 4.5f;
// Plates with a lower alpha are passed over in the search for a background, since what lies behind
// them would still show through.
constexpr float kOpaque = 0.9f;
constexpr float kSlack = 1.0f;  // pixels a box may stick out by rounding

// Fonts for measuring text, loaded once for the test program (nothing is drawn).
engine::gl::FontAtlas& Fonts() {
    static std::unique_ptr<engine::gl::FontAtlas> atlas = [] {
        auto a = std::make_unique<engine::gl::FontAtlas>();
        std::string why;
        a->LoadFaces(&why);
        return a;
    }();
    return *atlas;
}

// Joins the names from the root down, so a button Play inside Panel inside Menu reads
// Menu/Panel/Play and can be told from others of the same name.
std::string Path(const GameObject* go) {
    std::string p = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

struct Box {
    float x0, y0, x1, y1;
    Vector2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// The widget's rectangle on the screen, in pixels, seen through its canvas's camera.
Box ScreenBox(const engine::RectTransform& rt) {
    auto* canvas = rt.GetComponentInParent<engine::Canvas>();
    const engine::ScreenCamera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    engine::Vector3 c[4];
    rt.GetWorldCorners(c);
    // Starts inside out, so the first corner replaces all four bounds. Taking minimum and maximum
    // makes the order of the corners irrelevant; for a rotated widget the result is the upright
    // box around it.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& corner : c) {
        const Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, corner);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

bool Visible(const GameObject* go) { return go->activeInHierarchy(); }

// The colour a graphic is seen in: its own times the tint of the button it is the plate of.
Color SeenColor(const engine::Image& image) {
    Color c = image.color;
    // The tint applies only to the image that is the button's target graphic, not to other images
    // on it. An opaque plate with a disabled tint of alpha 0.5 is seen at 0.5, which is below
    // kOpaque, so PlateUnder goes on searching.
    if (auto* b = image.GetComponent<engine::Button>(); b && b->targetGraphic.get() == &image) {
        const Color t = b->IsInteractable() ? b->colors.normalColor : b->colors.disabledColor;
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

// What a label is drawn on: the nearest opaque plate at or above it (a window's panel counts for
// what lies in the window), or none.
const engine::Image* PlateUnder(const engine::TextLabel& label) {
    for (engine::Transform* t = label.transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (auto* image : go->GetComponents<engine::Image>())
            if (image->enabled() && SeenColor(*image).a >= kOpaque)
                return image;
        // The panel is looked up as a child of each ancestor, because it can be a sibling of the
        // branch that holds the label, which climbing the parents alone would miss. The label's
        // own children are not searched.
        if (t != label.transform())
            if (engine::Transform* panel = t->Find(content::ui::window::Panel))
                if (auto* image = panel->gameObject()->GetComponent<engine::Image>(); image && image->color.a >= kOpaque)
                    return image;
    }
    return nullptr;
}

// Only a sprite the library knows as an icon counts; a button whose sole image is a plain plate
// still needs a caption.
bool HasIcon(const GameObject* go, const engine::SpriteLibrary& sprites) {
    for (auto* image : go->GetComponentsInChildren<engine::Image>()) {
        if (image->sprite.empty()) continue;
        const engine::SpriteLook* look = sprites.Find(image->sprite);
        if (look && look->kind == engine::SpriteLook::Kind::Icon) return true;
    }
    return false;
}

// Text on a hidden child does not count, as the player cannot read it.
bool HasCaption(const GameObject* go) {
    for (auto* label : go->GetComponentsInChildren<engine::TextLabel>())
        if (label->gameObject()->activeInHierarchy() && !label->VisibleText().empty()) return true;
    return false;
}

// Rounds for display only: a ratio of 4.499 fails the check yet is printed as 4.50.
std::string Ratio(float r) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(r));
    return buf;
}

// Whether hit belongs to a window over the whole screen (its dimmed backdrop, or the loading
// screen): what lies behind such a window is meant to be out of reach until it closes.
bool InWindowAbove(const GameObject* hit, float w, float h) {
    // Climbs from the hit object, since a ray may strike something inside the window rather than
    // its backdrop. A null hit gives false, so a button that no ray reaches is still reported.
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        auto* image = t->gameObject()->GetComponent<engine::Image>();
        auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
        if (!image || !rt || !image->raycastTarget || (image->color.a <= 0 && image->sprite.empty())) continue;
        const Box box = ScreenBox(*rt);
        // All four edges must reach the screen's edges within the slack: on a screen 1280 wide, a
        // box from 0.5 to 1279.5 still spans the width.
        if (box.x0 <= kSlack && box.y0 <= kSlack && box.x1 >= w - kSlack && box.y1 >= h - kSlack) return true;
    }
    return false;
}

// The checks are independent, so one button can add several lines. Without a current event system
// the reach check is left out.
void CheckButton(engine::Button& b, const engine::SpriteLibrary& sprites, float w, float h,
                 std::vector<std::string>& out) {
    auto* rt = b.GetComponent<engine::RectTransform>();
    if (!rt) return;
    const Box box = ScreenBox(*rt);
    const std::string name = Path(b.gameObject());
    if (box.x0 < -kSlack || box.y0 < -kSlack || box.x1 > w + kSlack || box.y1 > h + kSlack)
        out.push_back(name + ": outside the screen");
    if (!HasCaption(b.gameObject()) && !HasIcon(b.gameObject(), sprites)) out.push_back(name + ": neither caption nor icon");
    if (auto* es = engine::EventSystem::current()) {
        auto hits = es->RaycastAll(box.centre());
        GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
        // The front hit may also be a descendant, because a caption or icon drawn on the button
        // can take the ray in its place.
        const bool reaches = top && (top == b.gameObject() || top->transform()->IsChildOf(b.transform()));
        if (!reaches && !InWindowAbove(top, w, h))
            out.push_back(name + ": covered at its centre by " + (top ? Path(top) : std::string("nothing")));
    }
}

void CheckLabel(engine::TextLabel& label, std::vector<std::string>& out) {
    if (label.VisibleText().empty()) return;
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt) return;
    const std::string name = Path(label.gameObject());
    const Box box = ScreenBox(*rt);
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Screen pixels per layout unit: a rectangle 200 units wide that covers 300 pixels gives 1.5.
    // A zero width falls back to 1 instead of dividing by zero.
    const float scale = label.rectTransform()->rect().width > 0 ? w / label.rectTransform()->rect().width : 1;
    engine::gl::TextLayout layout = engine::gl::TextLayout::Fit(Fonts(), label, scale, w, h);
    if (!layout.FitsIn(w, h)) out.push_back(name + ": \"" + label.VisibleText() + "\" does not fit its box");
    // A disabled control may read faintly: that is how it shows it is off.
    if (auto* b = label.GetComponentInParent<engine::Button>(); b && !b->IsInteractable()) return;
    const engine::Image* plate = PlateUnder(label);
    // Without a plate the outline serves as the background. The default colour is never compared,
    // because the next check returns when there is neither.
    const Color back = plate ? SeenColor(*plate) : label.outline ? label.outlineColor : Color{};
    if (!plate && !label.outline) {
        out.push_back(name + ": text with neither a plate nor a rim under it");
        return;
    }
    const float ratio = content::ui::ContrastRatio(label.color, back);
    if (ratio < kMinContrast) out.push_back(name + ": contrast " + Ratio(ratio) + " against what it is drawn on");
}

}  // namespace

std::vector<std::string> CheckLayout(engine::Runtime& rt) {
    // Screen and EventSystem::current take no runtime argument, so rt is put in scope before they
    // are asked.
    engine::Runtime::Scope scope(rt);
    std::vector<std::string> out;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::SpriteLibrary& sprites = engine::SpriteLibrary::Of(rt);
    for (const auto& ref : rt.Get<engine::Canvas::Enabled>().canvases) {
        engine::Canvas* canvas = ref.get();
        // Nested canvases are skipped because the child searches from their root already reach
        // their widgets; visiting them too would report a fault twice.
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
            canvas->renderMode == engine::RenderMode::WorldSpace)
            continue;
        // Has to come before the checks, which read the rectangles that the layout sets.
        canvas->UpdateLayout();
        for (auto* b : canvas->GetComponentsInChildren<engine::Button>())
            if (b->isActiveAndEnabled() && b->targetGraphic && b->targetGraphic->raycastTarget && Visible(b->gameObject()))
                CheckButton(*b, sprites, w, h, out);
        for (auto* label : canvas->GetComponentsInChildren<engine::TextLabel>())
            if (label->isActiveAndEnabled()) CheckLabel(*label, out);
    }
    return out;
}

}  // namespace test
