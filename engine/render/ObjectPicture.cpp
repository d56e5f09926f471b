/*
 * Draws one object tree into a texture's pixels. RenderPicture gathers the enabled renderers with
 * their matrices, boxes them in world space, and hands parts and framing to the callback held in
 * the runtime's PictureSource, which does the drawing. The texture is written only after that
 * callback succeeds.
 */
#include "engine/render/ObjectPicture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
void Gather(Transform* t, std::vector<PicturePart>& out) {
    GameObject* go = t->gameObject();
    // Returning here drops the whole subtree, so children of an inactive object are never visited.
    if (!go->activeSelf()) return;
    for (Renderer* r : go->GetComponents<Renderer>()) {
        if (r->enabled()) out.push_back({r, r->drawMatrix()});
    }
    for (Transform* child : t->children()) Gather(child, out);
}
}  // namespace

std::vector<PicturePart> PictureParts(GameObject& subject) {
    std::vector<PicturePart> parts;
    Gather(subject.transform(), parts);
    return parts;
}

bool PartsBounds(const std::vector<PicturePart>& parts, Vector3& lo, Vector3& hi) {
    bool any = false;
    for (const PicturePart& p : parts) {
        const Vector3 a = p.renderer->mesh ? p.renderer->mesh->boundsMin() : Vector3{-0.5f, -0.5f, -0.5f};
        const Vector3 b = p.renderer->mesh ? p.renderer->mesh->boundsMax() : Vector3{0.5f, 0.5f, 0.5f};
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: i = 5 (binary 101) takes b.x, a.y, b.z. All eight are
            // needed because a rotation can make any of them the extreme.
            const Vector3 c = p.model.MultiplyPoint({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
            // Seeding from the first corner ignores the caller's initial values; with no parts, lo
            // and hi stay untouched.
            if (!any) lo = hi = c;
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
            any = true;
        }
    }
    return any;
}

bool CanRenderPictures(Runtime& rt) {
    auto* source = rt.TryGet<PictureSource>();
    // An empty std::function would throw when called, so the entry alone is not enough.
    return source && source->render;
}

bool RenderPicture(Runtime& rt, GameObject& subject, GameObject* frame, const PictureShot& shot, Texture& into,
                   std::string* error) {
    if (!CanRenderPictures(rt)) {
        if (error) *error = "no OpenGL context to draw pictures in";
        return false;
    }
    const std::vector<PicturePart> parts = PictureParts(subject);
    Vector3 lo, hi;
    // A frame tree with nothing to draw fails here even when subject has parts.
    if (!PartsBounds(frame ? PictureParts(*frame) : parts, lo, hi)) {
        if (error) *error = subject.name() + " has nothing to draw";
        return false;
    }
    std::vector<uint8_t> rgba;
    if (!rt.Get<PictureSource>().render(parts, FrameBox(lo, hi, shot), shot, rgba, error)) return false;
    into.SetPixels(shot.width, shot.height, std::move(rgba), true);
    return true;
}

}  // namespace engine
