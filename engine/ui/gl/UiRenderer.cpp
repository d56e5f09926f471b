#include "engine/ui/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/gl/TextLayout.h"

namespace engine::gl {

namespace {
// The toolkit's default button colours: pressed and disabled darken, disabled also fades.
constexpr Color kPressedTint{0.784f, 0.784f, 0.784f, 1};
constexpr Color kDisabledTint{0.784f, 0.784f, 0.784f, 0.5f};
// Raster size of 3D labels; their world size comes from characterSize and fontSize.
constexpr int kWorldTextPixels = 48;
constexpr int kDefaultTextMeshSize = 13;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint of the button whose target graphic g is (a button with no target tints its own graphic).
Color ButtonTint(const Graphic& g) {
    Button* b = g.GetComponent<Button>();
    if (!b || (b->targetGraphic && b->targetGraphic.get() != &g)) {
        Transform* p = g.transform()->parent();
        Button* pb = p ? p->gameObject()->GetComponent<Button>() : nullptr;
        b = pb && pb->targetGraphic.get() == &g ? pb : nullptr;
    }
    if (!b || !b->enabled()) return Color::white();
    if (!b->IsInteractable()) return kDisabledTint;
    return b->isPressed() ? kPressedTint : Color::white();
}

Matrix4x4 CanvasMatrix(Canvas& c, int width, int height) {
    const Matrix4x4 overlay = Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -10000, 10000);
    Camera* cam = nullptr;
    if (c.renderMode == RenderMode::ScreenSpaceCamera) cam = dynamic_cast<Camera*>(c.worldCamera());
    if (c.renderMode == RenderMode::WorldSpace) cam = dynamic_cast<Camera*>(c.worldCamera()) ? dynamic_cast<Camera*>(c.worldCamera()) : Camera::main();
    if (!cam) return overlay;
    Transform* t = cam->transform();
    return Perspective(cam->fieldOfView, static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                       std::max(cam->nearClipPlane, 0.01f), std::max(cam->farClipPlane, 1.0f)) *
           View(t->position(), t->rotation());
}
}  // namespace

bool UiRenderer::Init(std::string* error) { return _atlas.Init(error) && _batch.Init(error); }

void UiRenderer::Solid(const Vector3 corners[4], Color c) {
    _batch.Add(corners, _atlas.whiteU(), _atlas.whiteV(), _atlas.whiteU(), _atlas.whiteV(), c);
}

int UiRenderer::RenderCanvases(Runtime& rt, int width, int height) {
    std::vector<Canvas*> roots;
    for (const auto& ref : rt.Get<Canvas::Enabled>().canvases)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) {
            // A screen canvas may hang under something that moved since the event system placed
            // it this frame (a carriage's own panel): place it again before drawing.
            c->UpdateLayout();
            roots.push_back(c);
        }
    // Camera and world canvases sit behind the overlays; within a kind, sorting order rules.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return bo;
        return a->sortingOrder < b->sortingOrder;
    });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _draws = 0;
    for (Canvas* c : roots) {
        _canvasMatrix = CanvasMatrix(*c, width, height);
        _overlay = c->renderMode == RenderMode::ScreenSpaceOverlay || !c->worldCamera();
        _batch.Begin(_canvasMatrix, _atlas.texture());
        const float sf = c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
        const float rootScale = c->transform()->lossyScale().x;
        DrawTree(c->transform(), sf, rootScale != 0 ? rootScale : 1.0f);
        _atlas.Flush();
        _draws += _batch.End();
    }
    glDisable(GL_BLEND);
    return _draws;
}

void UiRenderer::FlushBatch() {
    _atlas.Flush();
    _draws += _batch.End();
    _batch.Begin(_canvasMatrix, _atlas.texture());
}

void UiRenderer::DrawMasked(Transform* t, float pixelsPerUnit, float rootScale) {
    auto* rect = t->gameObject()->GetComponent<RectTransform>();
    Vector3 c[4];
    rect->GetWorldCorners(c);
    int box[4] = {static_cast<int>(std::floor(std::min(c[0].x, c[2].x))), static_cast<int>(std::floor(std::min(c[0].y, c[2].y))),
                  static_cast<int>(std::ceil(std::max(c[0].x, c[2].x))), static_cast<int>(std::ceil(std::max(c[0].y, c[2].y)))};
    const bool outer = _clipping;
    const int saved[4] = {_clip[0], _clip[1], _clip[2], _clip[3]};
    if (outer) {
        box[0] = std::max(box[0], saved[0]), box[1] = std::max(box[1], saved[1]);
        box[2] = std::min(box[2], saved[2]), box[3] = std::min(box[3], saved[3]);
    }
    FlushBatch();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], std::max(0, box[2] - box[0]), std::max(0, box[3] - box[1]));
    _clipping = true;
    std::copy(box, box + 4, _clip);
    for (Transform* child : t->children()) DrawTree(child, pixelsPerUnit, rootScale);
    FlushBatch();
    _clipping = outer;
    std::copy(saved, saved + 4, _clip);
    if (outer) glScissor(saved[0], saved[1], saved[2] - saved[0], saved[3] - saved[1]);
    else glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawTree(Transform* t, float pixelsPerUnit, float rootScale) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) DrawGraphic(*g, pixelsPerUnit, rootScale);
    if (auto* mask = go->GetComponent<RectMask>(); _overlay && mask && mask->enabled() && go->GetComponent<RectTransform>())
        return DrawMasked(t, pixelsPerUnit, rootScale);
    for (Transform* child : t->children()) DrawTree(child, pixelsPerUnit, rootScale);
}

void UiRenderer::DrawGraphic(Graphic& g, float pixelsPerUnit, float rootScale) {
    RectTransform* rt = g.GetComponent<RectTransform>();
    if (!rt) return;
    Color tint = ButtonTint(g);
    tint.a *= CanvasGroup::For(*g.gameObject()).alpha;
    if (auto* label = dynamic_cast<TextLabel*>(&g)) {
        DrawLabel(*label, tint, pixelsPerUnit, rootScale);
        return;
    }
    if (auto* image = dynamic_cast<Image*>(&g)) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        if (fill < 1) {
            c[2] = c[1] + (c[2] - c[1]) * fill;
            c[3] = c[0] + (c[3] - c[0]) * fill;
        }
        const Color paint = Multiply(image->color, tint);
        if (image->sprite.empty()) {
            Solid(c, paint);
            return;
        }
        // Sprites carry no pixels: a named one is drawn as a framed panel, so controls stand out.
        Solid(c, {paint.r * 0.55f, paint.g * 0.55f, paint.b * 0.55f, paint.a});
        const Vector3 right = c[3] - c[0], up = c[1] - c[0];
        const float w = right.magnitude(), h = up.magnitude();
        const float border = std::min({2.0f * pixelsPerUnit, w * 0.25f, h * 0.25f});
        if (w <= 0 || h <= 0) return;
        const Vector3 dx = right * (border / w), dy = up * (border / h);
        const Vector3 inner[4] = {c[0] + dx + dy, c[1] + dx - dy, c[2] - dx - dy, c[3] - dx + dy};
        Solid(inner, Multiply(paint, {0.92f, 0.92f, 0.92f, 1}));
    }
}

void UiRenderer::DrawLabel(TextLabel& label, Color tint, float pixelsPerUnit, float rootScale) {
    RectTransform* rt = label.GetComponent<RectTransform>();
    const Rect r = rt->rect();
    const float k = pixelsPerUnit * std::fabs(label.transform()->lossyScale().x / rootScale);
    if (k <= 0) return;
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * k)));
    const TextLayout layout =
        TextLayout::Build(_atlas, label.text(), label.supportRichText, px, r.width * k, r.height * k, label.alignment);
    const Matrix4x4 m = label.transform()->localToWorldMatrix();
    auto toWorld = [&](float x, float y) { return m.MultiplyPoint({r.x + x / k, r.yMax() - y / k, 0}); };
    const Color base = Multiply(label.color, tint);
    for (const auto& q : layout.quads) {
        const Vector3 c[4] = {toWorld(q.x0, q.y1), toWorld(q.x0, q.y0), toWorld(q.x1, q.y0), toWorld(q.x1, q.y1)};
        Color col = q.tinted ? Color{q.color.r, q.color.g, q.color.b, base.a} : base;
        _batch.Add(c, q.u0, q.v0, q.u1, q.v1, col);
    }
    // The caret of a focused field, blinking twice a second.
    InputField* field = label.GetComponentInParent<InputField>();
    if (field && field->isFocused() && field->textComponent.get() == &label &&
        std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5) {
        const float x = layout.caretX, y = layout.caretY, w = std::max(1.0f, static_cast<float>(px) / 12);
        const Vector3 c[4] = {toWorld(x, y + layout.lineHeight), toWorld(x, y), toWorld(x + w, y),
                              toWorld(x + w, y + layout.lineHeight)};
        Solid(c, base);
    }
}

int UiRenderer::RenderTextMeshes(Runtime& rt, const Matrix4x4& viewProj) {
    std::vector<TextMesh*> labels = ComponentList<TextMesh>::Active(rt);
    if (labels.empty()) return 0;
    _batch.Begin(viewProj, _atlas.texture());
    for (TextMesh* tm : labels) {
        if (tm->text.empty()) continue;
        const float lineWorld = tm->characterSize * static_cast<float>(tm->fontSize > 0 ? tm->fontSize : kDefaultTextMeshSize) / 10;
        const TextLayout layout =
            TextLayout::Build(_atlas, tm->text, false, kWorldTextPixels, 0, 0, TextAnchor::UpperLeft, false);
        const float unit = lineWorld / std::max(layout.lineHeight, 1.0f);
        // The anchor point is the object's position: centre the block on it as the anchor says.
        float width = 0, height = layout.lineHeight;
        for (const auto& q : layout.quads) width = std::max(width, q.x1), height = std::max(height, q.y1);
        const int col = static_cast<int>(tm->anchor) % 3, row = static_cast<int>(tm->anchor) / 3;
        const float ox = col == 0 ? 0 : col == 1 ? width * 0.5f : width;
        const float oy = row == 0 ? 0 : row == 1 ? height * 0.5f : height;
        const Matrix4x4 m = tm->transform()->localToWorldMatrix();
        auto toWorld = [&](float x, float y) { return m.MultiplyPoint({(x - ox) * unit, (oy - y) * unit, 0}); };
        for (const auto& q : layout.quads) {
            const Vector3 c[4] = {toWorld(q.x0, q.y1), toWorld(q.x0, q.y0), toWorld(q.x1, q.y0), toWorld(q.x1, q.y1)};
            _batch.Add(c, q.u0, q.v0, q.u1, q.v1, tm->color);
        }
    }
    _atlas.Flush();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    int draws = _batch.End();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return draws;
}

}  // namespace engine::gl
