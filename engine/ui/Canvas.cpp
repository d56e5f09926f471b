/*
 * Finds the root and the camera of a canvas tree, and fits a screen-space root to the screen.
 * UpdateLayout first settles scaleFactor, then the rectangle, then the place in the world, each
 * step using the one before. Awake and OnEnable run it too, so a canvas is laid out before its
 * first frame of events.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScreenCamera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (!root || root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // A panel in the world (a cab's touch screen) is pressed through the camera the player looks
    // with unless the scene names another.
    if (root->renderMode == RenderMode::WorldSpace && !root->worldCamera()) return Camera::main();
    return root->worldCamera();
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    // The walk goes on to the top and each find replaces the last, so the outermost canvas wins;
    // with none above, the canvas is its own root.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* pc = p->gameObject()->GetComponent<Canvas>()) c = pc;
    return const_cast<Canvas*>(c);
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UpdateLayout();
}

void Canvas::OnEnable() {
    gameObject()->runtime().Get<Enabled>().canvases.emplace_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    auto& list = gameObject()->runtime().Get<Enabled>().canvases;
    // Entries whose canvas is gone are dropped in the same sweep.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; }),
               list.end());
}

namespace {
// Writes only what differs, so a still canvas does not mark its whole tree as moved each frame.
void Place(Transform& t, Vector3 position, Quaternion rotation, float scale) {
    if (t.position() != position || t.rotation() != rotation) t.SetPositionAndRotation(position, rotation);
    if (t.localScale() != Vector3(scale, scale, scale)) t.SetLocalScale({scale, scale, scale});
}
}  // namespace

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The smaller ratio wins: a 1000x500 reference on a 3000x1000 screen gives min(3, 2) = 2 and a
    // 1500x500 rectangle, the spare width going to the canvas.
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)
        scaleFactor = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    float sf = scaleFactor > 0 ? scaleFactor : 1.0f;
    Vector2 size(screen.x / sf, screen.y / sf);
    if (rt->sizeDelta() != size || rt->pivot() != Vector2(0.5f, 0.5f)) {
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
    }
    Transform* t = transform();
    ScreenCamera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    Transform* camT = cam ? cam->cameraTransform() : nullptr;
    // Camera mode without a usable camera is placed like an overlay, one world unit to the pixel.
    if (!camT) {
        Place(*t, {screen.x * 0.5f, screen.y * 0.5f, 0}, Quaternion::identity(), sf);
        return;
    }
    // The view's height at planeDistance, measured through the camera's own rays so any
    // projection fits.
    Vector3 fwd = camT->forward();
    Vector3 centre = camT->position() + fwd * planeDistance;
    // Where the ray through a screen point meets the plane through centre that faces the camera. A
    // ray parallel to that plane or pointing away from it yields centre, which avoids dividing by
    // zero.
    auto hit = [&](Vector2 s) {
        Ray r = cam->ScreenPointToRay(s);
        float d = Vector3::Dot(r.direction, fwd);
        return d > 1e-8f ? r.GetPoint(Vector3::Dot(centre - r.origin, fwd) / d) : centre;
    };
    float worldHeight = Vector3::Distance(hit({screen.x * 0.5f, 0}), hit({screen.x * 0.5f, screen.y}));
    // World units per pixel times pixels per canvas unit: a view 100 high over 1000 pixels with sf
    // 2 gives 0.2, and the 500-unit rectangle spans 100 again.
    float scale = screen.y > 0 ? worldHeight / screen.y * sf : 1.0f;
    Place(*t, hit({screen.x * 0.5f, screen.y * 0.5f}), camT->rotation(), scale);
}

}  // namespace engine
