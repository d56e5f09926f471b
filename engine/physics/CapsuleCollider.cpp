/*
 * Turns radius, height and axis into a Bullet capsule and into a matching point test. Both go
 * through Scaled, so the simulated shape and the inside test agree for the same scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Error("Capsule radius must be finite; '" + name() + "' keeps its old radius");
        return;
    }
    _radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) {
        Log::Error("Capsule height must be finite; '" + name() + "' keeps its old height");
        return;
    }
    _height = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    MarkShapeDirty();
}

void CapsuleCollider::Scaled(Vector3 s, float& radius, float& halfSegment) const {
    float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    float along = _direction == X ? sx : (_direction == Y ? sy : sz);
    float across = _direction == X ? std::max(sy, sz) : (_direction == Y ? std::max(sx, sz) : std::max(sx, sy));
    // The larger of the two cross scales sets the radius, because a capsule stays round. The floor
    // of 1e-4 keeps a zero radius or scale from giving a degenerate shape.
    radius = std::max(1e-4f, std::fabs(_radius) * across);
    // Radius 0.5 and height 2 at scale 1 leave 1 - 0.5 = 0.5; height 0.8 would give -0.1, so it
    // becomes 0 and the capsule is a sphere.
    halfSegment = std::max(0.0f, std::fabs(_height) * along * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 s) const {
    float r, h;
    Scaled(s, r, h);
    if (_direction == X) return std::make_unique<btCapsuleShapeX>(r, h * 2);
    if (_direction == Z) return std::make_unique<btCapsuleShapeZ>(r, h * 2);
    return std::make_unique<btCapsuleShape>(r, h * 2);
}

bool CapsuleCollider::ContainsShapePoint(Vector3 p, Vector3 s) const {
    float r, h;
    Scaled(s, r, h);
    float a = _direction == X ? p.x : (_direction == Y ? p.y : p.z);
    // The nearest point on the inner segment; the test then reduces to a sphere around it.
    float c = std::clamp(a, -h, h);
    Vector3 onAxis = _direction == X ? Vector3(c, 0, 0) : (_direction == Y ? Vector3(0, c, 0) : Vector3(0, 0, c));
    return (p - onAxis).sqrMagnitude() <= r * r;
}

}  // namespace engine
