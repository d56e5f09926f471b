/*
 * Keeps a body's settings in plain fields and copies them into its Bullet body, _rb. Setters such
 * as SetMass and SetDrag store a value and call ApplyFlags, which rewrites the Bullet state from
 * the fields and does nothing while _rb is null, so settings made early are kept. Velocities and
 * forces need a Bullet body and are dropped without one. MovePosition and MoveRotation only leave
 * a request in fields, while SetPosition changes transform and simulation at once.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(this);
}

// Stops NaN and infinity before they reach Bullet, where one bad number could spread through
// contacts to other bodies.
bool Rigidbody::Valid(Vector3 v, const char* what) const {
    if (v.IsFinite()) return true;
    Log::Error(std::string("Rigidbody ") + what + " must be finite; '" + name() + "' ignores it");
    return false;
}

void Rigidbody::SetMass(float mass) {
    // Zero is refused because Bullet reads a mass of 0 as immovable; ApplyFlags uses that value
    // for kinematic bodies.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Rigidbody mass must be a finite value above 0; '" + name() + "' keeps its old mass");
        return;
    }
    _mass = mass;
    ApplyFlags();
}

void Rigidbody::SetDrag(float drag) {
    // A non-finite drag leaves the old value and a negative one becomes 0. The upper limit is
    // applied only in ApplyFlags, so drag() can return 5 while Bullet gets 1.
    if (std::isfinite(drag)) _drag = std::max(0.0f, drag);
    ApplyFlags();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (std::isfinite(drag)) _angularDrag = std::max(0.0f, drag);
    ApplyFlags();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    ApplyFlags();
    // The mode is part of the body's classification, so changing Bullet's flags is not enough: the
    // world has to resolve it again.
    if (_world) _world->MarkDirty();
}

void Rigidbody::SetConstraints(int flags) {
    _constraints = flags;
    ApplyFlags();
}

// True only when all three axes are frozen: with FreezeRotationX alone, 16 & 112 gives 16, not
// 112.
bool Rigidbody::freezeRotation() const {
    return (_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Unfreezing clears all three rotation bits, including one set singly through SetConstraints; the
// position bits stay.
void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                          : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _ccd = mode;
    ApplyFlags();
}

Vector3 Rigidbody::velocity() const { return _rb ? Ours(_rb->getLinearVelocity()) : Vector3(); }

void Rigidbody::SetVelocity(Vector3 v) {
    if (!_rb || !Valid(v, "velocity")) return;
    _rb->setLinearVelocity(Bt(v));
    _rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return _rb ? Ours(_rb->getAngularVelocity()) : Vector3(); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!_rb || !Valid(w, "angular velocity")) return;
    _rb->setAngularVelocity(Bt(w));
    _rb->activate(true);
}

Vector3 Rigidbody::position() const {
    return _rb ? Ours(_rb->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (!_rb) return transform()->rotation();
    btQuaternion q = _rb->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!Valid(position, "position")) return;
    // Another call before the request is used replaces this one.
    _movePos = position;
    _hasMovePos = true;
}

void Rigidbody::SetPosition(Vector3 position) {
    if (!Valid(position, "position")) return;
    Transform* t = transform();
    t->SetPosition(position);
    // Drops an earlier MovePosition, which would otherwise move the body away again at the next
    // step.
    _hasMovePos = false;
    if (!_rb) return;
    // Only the origin is replaced, so the body keeps its simulated rotation.
    btTransform pose = _rb->getWorldTransform();
    pose.setOrigin(Bt(t->position()));
    _rb->setWorldTransform(pose);
    if (!_isKinematic) _rb->setInterpolationWorldTransform(pose);
    // Equal previous and current positions leave nothing to blend, and a matching _lastPos keeps
    // this from looking like a move made through the transform.
    _lastPos = _prevPos = _curPos = t->position();
    _rb->activate(true);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRot = rotation.normalized();
    _hasMoveRot = true;
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!_rb || _isKinematic || !Valid(f, "force")) return;
    _rb->activate(true);
    switch (mode) {
        case ForceMode::Force: _rb->applyCentralForce(Bt(f)); break;
        // Multiplying by the mass cancels Bullet's division by it: 3 on a mass of 2 becomes a
        // force of 6 and still accelerates by 3.
        case ForceMode::Acceleration: _rb->applyCentralForce(Bt(f * _mass)); break;
        case ForceMode::Impulse: _rb->applyCentralImpulse(Bt(f)); break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves, but setting a
            // velocity does not; without it a frozen axis would start to move.
            _rb->setLinearVelocity(_rb->getLinearVelocity() + Bt(f) * _rb->getLinearFactor());
            break;
    }
}

// Turns the force by the simulated rotation, since the transform may lag behind it.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!_rb || _isKinematic || !Valid(t, "torque")) return;
    _rb->activate(true);
    switch (mode) {
        case ForceMode::Force: _rb->applyTorque(Bt(t)); break;
        case ForceMode::Impulse: _rb->applyTorqueImpulse(Bt(t)); break;
        case ForceMode::VelocityChange:
            _rb->setAngularVelocity(_rb->getAngularVelocity() + Bt(t) * _rb->getAngularFactor());
            break;
        // Applied over the coming step, independent of the body's inertia.
        case ForceMode::Acceleration: _pendingAngularAccel += t; break;
    }
}

void Rigidbody::WakeUp() {
    if (_rb) _rb->activate(true);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject()->runtime()).AddBody(this); }

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(this);
}

// Inertia and the sweep sizes come from the compound shape, so this has to run again when the
// shape changes, not only after a setter.
void Rigidbody::ApplyFlags() {
    if (!_rb) return;
    if (_isKinematic) {
        _rb->setCollisionFlags(_rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _rb->setMassProps(0, btVector3(0, 0, 0));
        _rb->setLinearVelocity(btVector3(0, 0, 0));
        _rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        _rb->setCollisionFlags(_rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // With no child shapes the inertia stays zero, and Bullet then lets no torque turn the
        // body.
        if (_compound && _compound->getNumChildShapes() > 0) _compound->calculateLocalInertia(_mass, inertia);
        _rb->setMassProps(_mass, inertia);
    }
    _rb->updateInertiaTensor();
    // Keeps Bullet's world from overwriting the body's own gravity, which useGravity may have
    // turned off. The value set below is a copy, and it follows the mass because Bullet turns it
    // into a force with the current mass.
    _rb->setFlags(_rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    Vector3 g = _world ? _world->gravity() : Vector3(0, -9.81f, 0);
    _rb->setGravity(_useGravity && !_isKinematic ? Bt(g) : btVector3(0, 0, 0));
    using namespace RigidbodyConstraints;
    _rb->setLinearFactor(btVector3((_constraints & FreezePositionX) ? 0 : 1, (_constraints & FreezePositionY) ? 0 : 1,
                                   (_constraints & FreezePositionZ) ? 0 : 1));
    _rb->setAngularFactor(btVector3((_constraints & FreezeRotationX) ? 0 : 1, (_constraints & FreezeRotationY) ? 0 : 1,
                                    (_constraints & FreezeRotationZ) ? 0 : 1));
    _rb->setDamping(std::min(1.0f, _drag), std::min(1.0f, _angularDrag));
    if (_ccd == CollisionDetectionMode::Continuous && _compound && _compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        _compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // Extents of 1, 0.2 and 1 give a threshold of 0.1 and a sphere radius of 0.08. The lower
        // bound keeps a flat shape from reaching a threshold of 0, which switches the sweep off in
        // Bullet.
        float smallest = std::max(1e-3f, std::min({ext.x(), ext.y(), ext.z()}));
        _rb->setCcdMotionThreshold(smallest * 0.5f);
        _rb->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        _rb->setCcdMotionThreshold(0);
        _rb->setCcdSweptSphereRadius(0);
    }
    // Bodies never fall asleep. The forced call is needed to replace any current state, and
    // activate leaves this one in place.
    _rb->forceActivationState(DISABLE_DEACTIVATION);
    _rb->activate(true);
}

}  // namespace engine
