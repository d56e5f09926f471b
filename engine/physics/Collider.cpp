/*
 * Records collider settings and flags what changed, leaving the Bullet work to the physics world.
 * Enabling joins the world and disabling leaves it; changes made while outside just set flags.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_world) _world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // A trigger has its own collision object while a solid shape may sit in a body's compound, so
    // a switch needs a fresh attachment, not just a new shape.
    _attachDirty = true;
    if (_world) _world->MarkDirty();
}

void Collider::SetCenter(Vector3 center) {
    if (!center.IsFinite()) {
        Log::Error("Collider centre must be finite; '" + name() + "' keeps its old centre");
        return;
    }
    _center = center;
    MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const { return _body; }

void Collider::MarkShapeDirty() {
    _shapeDirty = true;
    if (_world) _world->MarkDirty();
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()->runtime()).AddCollider(this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(this);
}

}  // namespace engine
