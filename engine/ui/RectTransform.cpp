/*
 * Computes a rectangle from its parent's rectangle, and converts between anchored and local
 * positions. Only anchors, pivot and size delta are kept here; the position lives in the Transform
 * and the rectangle is derived on every call, recursing up through the parents. Each setter of
 * those values goes through ChangeLayout, which rewrites the stored local positions to fit the new
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    // With no parent rectangle the reference is zero, so anchored and local position are equal.
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent
    // spanning -50 to 50, a.x is 0.5 and the reference x is 0.
    Vector2 a(_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
              _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y);
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform()->localPosition();
    Vector2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 ref = AnchorReference();
    Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        size.x += (_anchorMax.x - _anchorMin.x) * pr.width;
        size.y += (_anchorMax.y - _anchorMin.y) * pr.height;
    }
    // The origin is the pivot. A parent 200 wide, anchors 0 and 1, size delta -20 and pivot 0.5
    // give width 180 and x -90.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Children keep their anchored positions when this rectangle changes, so their Transforms are
// placed again from the new layout, parents before children.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // Anchored positions must be read before the change, as they derive from the old layout. All
    // descendants are saved, since a stretched child passes a new size further down.
    std::vector<std::pair<RectTransform*, Vector2>> saved;
    std::vector<Transform*> stack(transform()->children().rbegin(), transform()->children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) saved.emplace_back(rt, rt->anchoredPosition());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    Vector2 own = anchoredPosition();
    change();
    SetAnchoredPosition(own);
    for (auto& [rt, pos] : saved) rt->SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeLayout([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeLayout([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    ChangeLayout([&] {
        _anchorMin = mn;
        _anchorMax = mx;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeLayout([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeLayout([&] { _sizeDelta = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0;
    if (RectTransform* p = parentRect()) parentSize = axis == 0 ? p->rect().width : p->rect().height;
    Vector2 sd = _sizeDelta;
    float span = axis == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y;
    (axis == 0 ? sd.x : sd.y) = size - span * parentSize;
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    Transform* t = transform();
    // Corners run from the minimum corner along y first, then around the rectangle.
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
