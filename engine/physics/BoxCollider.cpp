/*
 * Builds a Bullet box from the stored size and answers whether a point lies inside it, with half
 * extents of |size * scale| / 2 in both places. Keep the two formulas alike, since raycasts use
 * the point test to skip boxes the ray starts in.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    if (!size.IsFinite()) {
        Log::Error("Box collider size must be finite; '" + name() + "' keeps its old size");
        return;
    }
    _size = size;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 s) const {
    btVector3 half(std::fabs(_size.x * s.x) * 0.5f, std::fabs(_size.y * s.y) * 0.5f, std::fabs(_size.z * s.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
    float smallest = std::min({half.x(), half.y(), half.z()});
    // Half extents of 1 give min(0.04, 0.25) = 0.04, while a slab with a smallest half extent of
    // 0.05 gets 0.0125.
    box->setMargin(std::min(0.04f, smallest * 0.25f));
    return box;
}

bool BoxCollider::ContainsShapePoint(Vector3 p, Vector3 s) const {
    return std::fabs(p.x) <= std::fabs(_size.x * s.x) * 0.5f && std::fabs(p.y) <= std::fabs(_size.y * s.y) * 0.5f &&
           std::fabs(p.z) <= std::fabs(_size.z * s.z) * 0.5f;
}

}  // namespace engine
