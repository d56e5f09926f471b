/*
 * Draws canvases and 3D text labels by turning them into quads for a shared QuadBatch.
 * RenderCanvases sorts the root canvases and sends DrawTree down them, parents before children;
 * DrawGraphic picks the painting by graphic type and sprite look, and its helpers add quads to the
 * open run. A picture or a mask breaks the run, because texture and scissor box hold for a whole
 * draw. Glyphs are rasterised on the way, so the atlas is flushed before the quads that use it are
 * drawn. RenderTextMeshes works apart, with the matrix its caller gives.
 */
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
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/gl/TextLayout.h"

namespace engine::gl {

namespace {
// Raster size of 3D labels; their world size comes from characterSize and fontSize.
constexpr int kWorldTextPixels = 48;
constexpr int kDefaultTextMeshSize = 13;
// An icon fills this much of its picture's shorter side, so a plate keeps a margin around it.
constexpr float kIconFill = 0.72f;
// What a disabled button's caption and icon fade to, so the whole control reads as off.
constexpr Color kDisabledContent{1, 1, 1, 0.45f};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What a glyph drawn over g takes of the state of the button under it: only the fading when off.
Color GlyphTint(const Graphic& g) {
    Button* above = g.GetComponentInParent<Button>();
    return above && above->enabled() && !above->IsInteractable() ? kDisabledContent : Color::white();
}

// The state tint of the button whose target graphic g is (a button with no target tints its own
// graphic); what lies on a disabled button fades with it.
Color ButtonTint(const Graphic& g) {
    Button* b = g.GetComponent<Button>();
    // A button that targets another graphic does not tint this one; then the direct parent's
    // button counts, provided it names g as its target.
    if (!b || (b->targetGraphic && b->targetGraphic.get() != &g)) {
        Transform* p = g.transform()->parent();
        Button* pb = p ? p->gameObject()->GetComponent<Button>() : nullptr;
        b = pb && pb->targetGraphic.get() == &g ? pb : nullptr;
    }
    if (b && b->enabled()) {
        if (!b->IsInteractable()) return b->colors.disabledColor;
        return b->isPressed() ? b->colors.pressedColor : b->colors.normalColor;
    }
    return GlyphTint(g);
}

Matrix4x4 CanvasMatrix(Canvas& c, int width, int height) {
    const Matrix4x4 overlay = Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -10000, 10000);
    Camera* cam = nullptr;
    if (c.renderMode == RenderMode::ScreenSpaceCamera) cam = dynamic_cast<Camera*>(c.worldCamera());
    // A world canvas without a usable camera of its own is seen through the main one; with none at
    // all the overlay mapping is used, where world units are pixels from the bottom left.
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
    // An invisible quad (a full-screen catcher of presses, a fade at rest) would still be
    // blended over every pixel it covers.
    if (c.a <= 0) return;
    // All four corners sample the same opaque point, so the quad comes out in plain c and can
    // share a draw with glyphs.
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
        // A camera canvas of order 5 is still drawn before an overlay of order 0. Ties keep their
        // listed order.
        if (ao != bo) return bo;
        return a->sortingOrder < b->sortingOrder;
    });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a half-clear quad over an opaque pixel leaves it opaque:
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _draws = 0;
    _sprites = &SpriteLibrary::Of(rt);
    for (Canvas* c : roots) {
        _canvasMatrix = CanvasMatrix(*c, width, height);
        _overlay = c->renderMode == RenderMode::ScreenSpaceOverlay || !c->worldCamera();
        _batch.Begin(_canvasMatrix, _atlas.texture());
        const float sf = c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
        // DrawIcon and DrawLabel divide by this scale, hence 1 in place of zero.
        const float rootScale = c->transform()->lossyScale().x;
        DrawTree(c->transform(), sf, rootScale != 0 ? rootScale : 1.0f);
        _atlas.Flush();
        _draws += _batch.End();
    }
    glDisable(GL_BLEND);
    return _draws;
}

// Ends the open run and starts another with the same matrix and atlas, so the quads queued so far
// are drawn under the GL state in force now. An empty run costs no draw.
void UiRenderer::FlushBatch() {
    _atlas.Flush();
    _draws += _batch.End();
    _batch.Begin(_canvasMatrix, _atlas.texture());
}

// Needs a RectTransform on t, which DrawTree checks, and a mapping where world corners can serve
// as scissor pixels.
void UiRenderer::DrawMasked(Transform* t, float pixelsPerUnit, float rootScale) {
    auto* rect = t->gameObject()->GetComponent<RectTransform>();
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // Rounded outwards to whole pixels, so 10.4 to 99.2 becomes 10 to 100 and no partly covered
    // edge is cut. Taking min and max of opposite corners copes with a mirrored rectangle.
    int box[4] = {static_cast<int>(std::floor(std::min(c[0].x, c[2].x))), static_cast<int>(std::floor(std::min(c[0].y, c[2].y))),
                  static_cast<int>(std::ceil(std::max(c[0].x, c[2].x))), static_cast<int>(std::ceil(std::max(c[0].y, c[2].y)))};
    const bool outer = _clipping;
    const int saved[4] = {_clip[0], _clip[1], _clip[2], _clip[3]};
    if (outer) {
        // A nested mask narrows the outer one: 50 to 150 inside 0 to 100 leaves 50 to 100.
        box[0] = std::max(box[0], saved[0]), box[1] = std::max(box[1], saved[1]);
        box[2] = std::min(box[2], saved[2]), box[3] = std::min(box[3], saved[3]);
    }
    // The scissor acts when a draw is issued, so quads queued before the mask must go out first.
    FlushBatch();
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects a negative size, which a rectangle wholly outside the outer clip would
    // give.
    glScissor(box[0], box[1], std::max(0, box[2] - box[0]), std::max(0, box[3] - box[1]));
    _clipping = true;
    std::copy(box, box + 4, _clip);
    for (Transform* child : t->children()) DrawTree(child, pixelsPerUnit, rootScale);
    // Sends the children's quads while their scissor box is still set.
    FlushBatch();
    _clipping = outer;
    std::copy(saved, saved + 4, _clip);
    if (outer) glScissor(saved[0], saved[1], saved[2] - saved[0], saved[3] - saved[1]);
    else glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawTree(Transform* t, float pixelsPerUnit, float rootScale) {
    GameObject* go = t->gameObject();
    // Stopping here leaves out the whole subtree, so testing the object's own flag is enough.
    if (!go->activeSelf()) return;
    // Its own graphics come first: they lie behind the children and are not clipped by the
    // object's own mask.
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
            // The right edge moves towards the left one: at 0.25 a bar 200 wide ends at 50. A
            // picture is squeezed into the smaller quad, while an icon's glyph is placed by the
            // full rectangle.
            c[2] = c[1] + (c[2] - c[1]) * fill;
            c[3] = c[0] + (c[3] - c[0]) * fill;
        }
        const Color paint = Multiply(image->color, tint);
        const SpriteLook* look = image->sprite.empty() || !_sprites ? nullptr : _sprites->Find(image->sprite);
        if (image->sprite.empty() || (look && look->kind == SpriteLook::Kind::Fill)) {
            Solid(c, paint);
            return;
        }
        if (look && look->kind == SpriteLook::Kind::Frame) {
            Frame(c, paint, 3.0f * pixelsPerUnit);
            return;
        }
        if (look && look->kind == SpriteLook::Kind::Picture && look->texture) {
            DrawPicture(c, *look->texture, paint);
            return;
        }
        // Without the icon font, icons fall through to the pattern, as do names with no look and
        // pictures with no texture.
        if (look && look->kind == SpriteLook::Kind::Icon && _atlas.hasIcons()) {
            Solid(c, paint);
            // The glyph keeps its own colour on a coloured plate; it fades as the plate is disabled.
            DrawIcon(*image, look->codepoint, Multiply(look->tint, {1, 1, 1, tint.a}), pixelsPerUnit, rootScale,
                     GlyphTint(*image));
            return;
        }
        // A picture with no icon (a texture's name, a backdrop): a pattern, never an empty box.
        Pattern(c, paint, look ? Multiply(look->tint, {1, 1, 1, paint.a}) : Multiply(paint, {0.6f, 0.6f, 0.6f, 1}));
    }
}

void UiRenderer::DrawPicture(const Vector3 c[4], const Texture& texture, Color paint) {
    // What was queued earlier has to be drawn before the picture to stay beneath it.
    FlushBatch();
    _batch.Begin(_canvasMatrix, _pictures.For(&texture), true);
    // Texture rows run upwards, so the top of the quad is v = 1.
    _batch.Add(c, 0, 1, 1, 0, paint);
    _draws += _batch.End();
    // Callers go on adding atlas quads, so a coverage run has to be open again.
    _batch.Begin(_canvasMatrix, _atlas.texture());
}

// Builds the border from four bars that do not overlap: top and bottom span the full width and the
// sides fit between them. Overlapping corners would blend a translucent colour twice.
void UiRenderer::Frame(const Vector3 c[4], Color color, float thickness) {
    const Vector3 right = c[3] - c[0], up = c[1] - c[0];
    const float w = right.magnitude(), h = up.magnitude();
    if (w <= 0 || h <= 0) return;
    // A quarter of a side at most: 100 by 8 with thickness 3 gives 2, which leaves the middle
    // open.
    const float t = std::min({thickness, w * 0.25f, h * 0.25f});
    const Vector3 dx = right * (t / w), dy = up * (t / h);
    const Vector3 bottom[4] = {c[0], c[0] + dy, c[3] + dy, c[3]};
    const Vector3 top[4] = {c[1] - dy, c[1], c[2], c[2] - dy};
    const Vector3 left[4] = {c[0] + dy, c[1] - dy, c[1] - dy + dx, c[0] + dy + dx};
    const Vector3 rightSide[4] = {c[3] + dy - dx, c[2] - dy - dx, c[2] - dy, c[3] + dy};
    Solid(bottom, color);
    Solid(top, color);
    Solid(left, color);
    Solid(rightSide, color);
}

void UiRenderer::Pattern(const Vector3 c[4], Color base, Color stripes) {
    Solid(c, base);
    // A checker of four by four cells.
    const Vector3 right = (c[3] - c[0]) * 0.25f, up = (c[1] - c[0]) * 0.25f;
    // Even rows fill cells 0 and 2, odd rows 1 and 3.
    for (int j = 0; j < 4; ++j)
        for (int i = (j % 2); i < 4; i += 2) {
            const Vector3 o = c[0] + right * static_cast<float>(i) + up * static_cast<float>(j);
            const Vector3 cell[4] = {o, o + up, o + up + right, o + right};
            Solid(cell, stripes);
        }
}

void UiRenderer::DrawIcon(Image& image, uint32_t codepoint, Color color, float pixelsPerUnit, float rootScale,
                          Color tint) {
    RectTransform* rt = image.GetComponent<RectTransform>();
    const Rect r = rt->rect();
    // Pixels per local unit. The root's scale is divided out since pixelsPerUnit already stands
    // for it: with 2 pixels per unit, a root scale of 2 and a total scale of 3, k is 3.
    const float k = pixelsPerUnit * std::fabs(image.transform()->lossyScale().x / rootScale);
    if (k <= 0) return;
    // A 50 by 40 rectangle at k = 2 gives 40 * 2 * 0.72 = 57.6, so 58 pixels. The cap matches the
    // sizes FontAtlas::Get accepts.
    const int px = std::clamp(static_cast<int>(std::lround(std::min(r.width, r.height) * k * kIconFill)), 1, 255);
    const FontAtlas::Glyph& g = _atlas.Get(FontAtlas::Icons, px, codepoint);
    if (g.width <= 0 || g.height <= 0) return;
    const float w = static_cast<float>(g.width) / k, h = static_cast<float>(g.height) / k;
    const float x0 = r.x + (r.width - w) * 0.5f, y0 = r.y + (r.height - h) * 0.5f;
    const Matrix4x4 m = image.transform()->localToWorldMatrix();
    const Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0, y0 + h, 0}),
                          m.MultiplyPoint({x0 + w, y0 + h, 0}), m.MultiplyPoint({x0 + w, y0, 0})};
    const Color paint = Multiply(color, tint);
    _batch.Add(c, g.u0, g.v0, g.u1, g.v1, paint);
}

void UiRenderer::DrawLabel(TextLabel& label, Color tint, float pixelsPerUnit, float rootScale) {
    RectTransform* rt = label.GetComponent<RectTransform>();
    const Rect r = rt->rect();
    const float k = pixelsPerUnit * std::fabs(label.transform()->lossyScale().x / rootScale);
    if (k <= 0) return;
    const TextLayout layout = TextLayout::Fit(_atlas, label, k, r.width * k, r.height * k);
    const int px = layout.pixelSize;
    const Matrix4x4 m = label.transform()->localToWorldMatrix();
    // Layout y runs down from the top and local y runs up: with yMax 20 and k = 2, y = 10 lands at
    // 15.
    auto toWorld = [&](float x, float y) { return m.MultiplyPoint({r.x + x / k, r.yMax() - y / k, 0}); };
    const Color base = Multiply(label.color, tint);
    if (label.outline) {
        // Text of 28 pixels gets a rim 2 wide; small text keeps at least 1.
        const float o = std::max(1.0f, std::round(static_cast<float>(px) / 14));
        const Color rim = Multiply(label.outlineColor, {1, 1, 1, base.a});
        const float offsets[8][2] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}};
        // All rims go in before the glyphs, so the rim of one letter does not cover its neighbour.
        for (const auto& q : layout.quads)
            for (const auto& d : offsets) {
                const float x0 = q.x0 + d[0], x1 = q.x1 + d[0], y0 = q.y0 + d[1], y1 = q.y1 + d[1];
                const Vector3 c[4] = {toWorld(x0, y1), toWorld(x0, y0), toWorld(x1, y0), toWorld(x1, y1)};
                _batch.Add(c, q.u0, q.v0, q.u1, q.v1, rim);
            }
    }
    for (const auto& q : layout.quads) {
        const Vector3 c[4] = {toWorld(q.x0, q.y1), toWorld(q.x0, q.y0), toWorld(q.x1, q.y0), toWorld(q.x1, q.y1)};
        // A tag replaces the colour yet takes the label's alpha, so tagged text still fades with
        // its group or button.
        Color col = q.tinted ? Color{q.color.r, q.color.g, q.color.b, base.a} : base;
        _batch.Add(c, q.u0, q.v0, q.u1, q.v1, col);
    }
    // The caret of a focused field, blinking twice a second.
    InputField* field = label.GetComponentInParent<InputField>();
    // The caret belongs to the field's textComponent, so other labels under the field draw none.
    // It shows in the first half of each second: at 12.3 but not at 12.7.
    if (field && field->isFocused() && field->textComponent.get() == &label &&
        std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5) {
        const float x = layout.caretX, y = layout.caretY, w = std::max(1.0f, static_cast<float>(px) / 12);
        const Vector3 c[4] = {toWorld(x, y + layout.lineHeight), toWorld(x, y), toWorld(x + w, y),
                              toWorld(x + w, y + layout.lineHeight)};
        Solid(c, base);
    }
}

// Queues the labels into one run, so together they cost a single draw. Layout is done in pixels at
// a fixed raster size, then scaled to world units.
int UiRenderer::RenderTextMeshes(Runtime& rt, const Matrix4x4& viewProj) {
    std::vector<TextMesh*> labels = ComponentList<TextMesh>::Active(rt);
    if (labels.empty()) return 0;
    _batch.Begin(viewProj, _atlas.texture());
    for (TextMesh* tm : labels) {
        if (tm->text.empty()) continue;
        // World height of a line: characterSize 1 with no fontSize set gives 1 * 13 / 10 = 1.3.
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
        // Moves the anchor to the origin and turns y upwards: MiddleCenter on a block 60 by 50
        // subtracts 30 and 25.
        auto toWorld = [&](float x, float y) { return m.MultiplyPoint({(x - ox) * unit, (oy - y) * unit, 0}); };
        for (const auto& q : layout.quads) {
            const Vector3 c[4] = {toWorld(q.x0, q.y1), toWorld(q.x0, q.y0), toWorld(q.x1, q.y0), toWorld(q.x1, q.y1)};
            _batch.Add(c, q.u0, q.v0, q.u1, q.v1, tm->color);
        }
    }
    _atlas.Flush();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Glyph quads are partly transparent, so they must not write depth and hide what is drawn
    // behind them later.
    glDepthMask(GL_FALSE);
    int draws = _batch.End();
    // Restored because a depth clear also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return draws;
}

}  // namespace engine::gl
