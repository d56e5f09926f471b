/*
 * Mirrors colliders and rigidbodies into a Bullet world, steps it and carries the results back to
 * transforms and trigger callbacks. Changes mark objects dirty, and Resolve later rebuilds what is
 * marked. A fixed step pushes moved transforms in, simulates, writes poses back and then compares
 * trigger overlaps with those of the step before. Solid colliders under a body become children of
 * its compound shape; triggers and colliders without a body get a collision object of their own.
 * Bullet user pointers lead back from its objects to proxies, and from shapes to colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Exact equality is enough to detect a move, because the remembered pose is a copy of what the
// transform itself returned.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

// The collider behind child `index` of a body's compound.
Collider* ChildCollider(const Rigidbody* body, const btCompoundShape* compound, int index) {
    // The index comes from Bullet's contact or ray data and may be -1 when no child was reported,
    // so it is checked before use.
    if (!body || !compound || index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// The collider's shape frame in the world: its transform's pose moved by the scaled centre.
btTransform ShapePose(const Collider* c, Vector3 pos, Quaternion rot, Vector3 scale) {
    // The centre is scaled per axis before it is rotated: centre (0, 1, 0) under scale (2, 3, 2)
    // lies 3 units along the object's own y axis.
    Vector3 origin = pos + rot * Vector3::Scale(c->center(), scale);
    return btTransform(Bt(rot), Bt(origin));
}

// Bullet sweeps only convex bodies for continuous detection; every body of ours is a compound,
// so the sweep of the body's guard sphere is done here for all of them.
class SweptWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Finds the nearest obstacle on one body's path. It leaves out the body itself and objects
    // without contact response, such as triggers, which must not stop a body.
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* me;
        btOverlapFilterCallback* filter;
        btScalar allowedPenetration;
        Sweep(const btCollisionObject* self, btOverlapFilterCallback* f, const btVector3& from, const btVector3& to,
              btScalar allowed)
            : ClosestConvexResultCallback(from, to), me(self), filter(f), allowedPenetration(allowed) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (obj == me || !obj->hasContactResponse()) return false;
            // Asks the same filter as the broadphase, so a body is not halted by something on a
            // layer it passes through.
            return !filter ||
                   filter->needBroadphaseCollision(proxy, const_cast<btCollisionObject*>(me)->getBroadphaseHandle());
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse()) return 1;
            // A contact the body is already leaving is no impact.
            if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    // Takes the place of Bullet's own integration step. Each active dynamic body is moved to its
    // predicted pose, or to the point of impact if it is fast enough to need a sweep.
    void integrateTransforms(btScalar timeStep) override {
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            body->predictIntegratedTransform(timeStep, predicted);
            // Kept squared to match the squared threshold and spare a root.
            btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
            if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() > 0 &&
                body->getCcdSquareMotionThreshold() < motion2) {
                btSphereShape guard(body->getCcdSweptSphereRadius());
                Sweep sweep(body, getPairCache()->getOverlapFilterCallback(), body->getWorldTransform().getOrigin(),
                            predicted.getOrigin(), getDispatchInfo().m_allowedCcdPenetration);
                btTransform to = predicted;
                // Start and end share one rotation, so the sweep is a pure translation; a sphere
                // loses nothing by that.
                to.setBasis(body->getWorldTransform().getBasis());
                convexSweepTest(&guard, body->getWorldTransform(), to, sweep);
                if (sweep.hasHit() && sweep.m_closestHitFraction < 1) {
                    body->setHitFraction(sweep.m_closestHitFraction);
                    // The body is integrated again for just the part of the step before impact.
                    // With a step of 0.02 and a hit fraction of 0.4 it moves for 0.008, and the
                    // rest of its motion in this step is dropped.
                    body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
                    body->setHitFraction(0);
                }
            }
            body->proceedToTransform(predicted);
        }
    }
};
}  // namespace

// Decides which pairs the broadphase keeps: static colliders never meet each other, triggers
// meet anything that is not static, solid shapes meet only where a dynamic body can respond.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld* world;
    explicit PairFilter(PhysicsWorld* w) : world(w) {}
    // With this callback installed Bullet's own group and mask test is not used, so the whole
    // decision falls here. Objects without a proxy and parts of one body never pair. A kinematic
    // platform and a static floor are dropped when both are solid, but kept when one of them is a
    // trigger.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!world->LayersCollide(a->layer, b->layer)) return false;
        if (a->trigger || b->trigger) return a->kind != ProxyKind::Static || b->kind != ProxyKind::Static;
        return a->kind == ProxyKind::Dynamic || b->kind == ProxyKind::Dynamic;
    }
};

PhysicsWorld::PhysicsWorld() {
    // All bits set: at the start every layer collides with every other.
    _layerMatrix.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<SweptWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _world->setGravity(Bt(_gravity));
    _filter = std::make_unique<PairFilter>(this);
    // Installed before any object joins, so no pair can enter the cache unfiltered.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The hooks capture this world, so they must be gone before it is.
    if (_rt)
        for (int id : _hooks) _rt->RemoveFrameHook(id);
    for (Collider* c : _colliders) {
        if (c->_object) _world->removeCollisionObject(c->_object.get());
        // Clearing the back pointers keeps a collider that outlives the world from calling into it
        // when disabled or destroyed.
        c->_world = nullptr;
        c->_body = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        if (b->_rb) _world->removeRigidBody(b->_rb.get());
        b->_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Runtime::Current()); }

PhysicsWorld& PhysicsWorld::Of(Runtime& rt) {
    auto& w = rt.Get<PhysicsWorld>();
    // The first use ties the world to its runtime. The set pointer then marks it as hooked, so the
    // hooks are not added twice.
    if (!w._rt) w.Hook(rt);
    return w;
}

void PhysicsWorld::Hook(Runtime& rt) {
    _rt = &rt;
    _hooks.push_back(rt.AddFrameHook(FramePhase::FixedSync, [this] { SyncTransforms(); }));
    // Simulate syncs transforms again itself, which picks up moves made between the two fixed
    // phases.
    _hooks.push_back(rt.AddFrameHook(FramePhase::FixedSimulate, [this] { Simulate(_rt->time().fixedDeltaTime); }));
    _hooks.push_back(rt.AddFrameHook(FramePhase::Input, [this] { Interpolate(); }));
}

// ---- membership ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_world == this) return;
    c->_world = this;
    if (!c->_proxy) c->_proxy = std::make_unique<PhysicsProxy>();
    c->_attachDirty = true;
    // Starts the settling anew, so that placing a collider right after it is enabled does not yet
    // count as movement.
    c->_settled = false;
    _colliders.push_back(c);
    _dirty = true;
    // A collider is usable by queries at once, not only after the next step.
    Resolve();
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->_world != this) return;
    // Must come before the world pointer and list entry go, while the Bullet object can still be
    // unregistered.
    Detach(c);
    c->_world = nullptr;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), c), _colliders.end());
    // A collider that leaves the simulation drops its pairs without an exit.
    ForgetPairsOf(c);
}

// Creates the Bullet body with an empty compound at the transform's pose, then lets Resolve fill
// it. The last, previous and current poses start out equal, so the first sync sees no move and
// interpolation has nothing to blend.
void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->_world == this) return;
    b->_world = this;
    if (!b->_proxy) b->_proxy = std::make_unique<PhysicsProxy>();
    b->_proxy->body = b;
    b->_compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(b->_mass, nullptr, b->_compound.get(), btVector3(0, 0, 0));
    b->_rb = std::make_unique<btRigidBody>(info);
    b->_rb->setUserPointer(b->_proxy.get());
    Vector3 pos = b->transform()->position();
    Quaternion rot = b->transform()->rotation();
    btTransform t(Bt(rot), Bt(pos));
    b->_rb->setWorldTransform(t);
    b->_rb->setInterpolationWorldTransform(t);
    b->_lastPos = b->_prevPos = b->_curPos = pos;
    b->_lastRot = b->_prevRot = b->_curRot = rot;
    // Set before Resolve runs, so that it does not take the new body for one whose kind has
    // changed.
    b->_proxy->kind = b->_isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
    b->_proxy->layer = b->gameObject()->layer();
    b->ApplyFlags();
    _world->addRigidBody(b->_rb.get());
    _bodies.push_back(b);
    b->_shapeDirty = true;
    // Colliders already present below it now belong to this body.
    for (Collider* c : _colliders)
        if (c->transform()->IsChildOf(b->transform())) c->_attachDirty = true;
    _dirty = true;
    Resolve();
}

// Detaches the body's colliders while its compound still exists, then frees the Bullet side. The
// colliders are attached again at the next Resolve, to a body higher up or standing alone.
void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->_world != this) return;
    for (Collider* c : _colliders)
        if (c->_body == b) {
            Detach(c);
            c->_attachDirty = true;
        }
    // Bullet holds raw pointers, so the body leaves the world before it is freed, and it is freed
    // before the compound it points to.
    if (b->_rb) _world->removeRigidBody(b->_rb.get());
    b->_rb.reset();
    b->_compound.reset();
    b->_world = nullptr;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), b), _bodies.end());
    _dirty = true;
}

// Undoes either form of attachment: an own collision object or a place in a body's compound. The
// shape itself stays alive until Attach replaces it, so it must be out of the compound by then or
// the compound would keep a dangling pointer.
void PhysicsWorld::Detach(Collider* c) {
    if (c->_object) {
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
    }
    if (c->_body && c->_body->_compound && c->_shape) {
        c->_body->_compound->removeChildShape(c->_shape.get());
        c->_body->_shapeDirty = true;
    }
    c->_body = nullptr;
}

// Finds the nearest body, bakes a new shape at the present scale and registers it. Call Detach
// first, since the old shape is freed here.
void PhysicsWorld::Attach(Collider* c) {
    Transform* t = c->transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    Vector3 scale = t->lossyScale();
    Rigidbody* body = nullptr;
    for (Transform* p = t; p && !body; p = p->parent())
        for (Rigidbody* rb : p->gameObject()->GetComponents<Rigidbody>())
            if (rb->_world == this) {
                body = rb;
                break;
            }
    c->_shapeScale = scale;
    c->_shape = c->MakeShape(scale);
    // Lets contacts and rays that hit a compound find their way from the child shape to this
    // collider.
    c->_shape->setUserPointer(c);
    c->_shapeDirty = false;
    c->_attachDirty = false;
    c->_lastPos = pos;
    c->_lastRot = rot;
    c->_body = body;
    PhysicsProxy& px = *c->_proxy;
    px.collider = c;
    px.body = body;
    px.trigger = c->_isTrigger;
    px.layer = c->gameObject()->layer();
    if (body && !c->_isTrigger) {
        body->_shapeDirty = true;  // joins the body's compound at the rebuild
        return;
    }
    // A trigger under a body takes the body's kind for the pair filter. Alone, a collider is
    // static unless it has been seen to move before, and that survives being disabled and enabled
    // again.
    px.kind = body ? (body->_isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic)
                   : (c->_moved ? ProxyKind::Kinematic : ProxyKind::Static);
    c->_object = std::make_unique<btCollisionObject>();
    c->_object->setCollisionShape(c->_shape.get());
    c->_object->setUserPointer(&px);
    c->_object->setWorldTransform(ShapePose(c, pos, rot, scale));
    int flags =
        px.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c->_object->setCollisionFlags(flags);
    // Keeps the object from falling asleep, as Bullet stops updating contacts between two inactive
    // objects.
    c->_object->forceActivationState(DISABLE_DEACTIVATION);
    _world->addCollisionObject(c->_object.get());
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    b->_shapeDirty = false;
    // Out of the world while its shape changes, so that no cached pairs or bounds from the old
    // compound remain.
    _world->removeRigidBody(b->_rb.get());
    auto compound = std::make_unique<btCompoundShape>(false);
    Vector3 bpos = b->transform()->position();
    // Child poses are relative to the body's position and rotation alone. Its scale is left out
    // because each child shape already has world scale baked in.
    Quaternion inv = Quaternion::Inverse(b->transform()->rotation());
    for (Collider* c : _colliders) {
        if (c->_body != b || c->_isTrigger || !c->_shape) continue;
        Transform* t = c->transform();
        Quaternion rot = t->rotation();
        Vector3 origin = t->position() + rot * Vector3::Scale(c->center(), t->lossyScale());
        compound->addChildShape(btTransform(Bt(inv * rot), Bt(inv * (origin - bpos))), c->_shape.get());
    }
    b->_rb->setCollisionShape(compound.get());
    // The old compound is freed here, so the body has to point to the new one already.
    b->_compound = std::move(compound);
    b->ApplyFlags();
    _world->addRigidBody(b->_rb.get());
}

void PhysicsWorld::Reinsert(btCollisionObject* obj, bool isBody) {
    // Re-adding drops the broadphase's cached pairs, so the filter judges them again.
    if (isBody) {
        auto* rb = static_cast<btRigidBody*>(obj);
        _world->removeRigidBody(rb);
        _world->addRigidBody(rb);
    } else {
        _world->removeCollisionObject(obj);
        _world->addCollisionObject(obj);
    }
}

// Brings Bullet in line with all pending changes, and returns at once when there are none.
// Colliders come first because attaching and detaching mark bodies for a rebuild, which the second
// loop then does once per body however many colliders changed.
void PhysicsWorld::Resolve() {
    if (!_dirty) return;
    _dirty = false;
    for (Collider* c : _colliders) {
        if (!c->_attachDirty && !c->_shapeDirty) continue;
        Detach(c);
        Attach(c);
    }
    for (Rigidbody* b : _bodies) {
        ProxyKind kind = b->_isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
        // The filter judged the cached pairs by the old kind, so the body and its triggers have to
        // be inserted again.
        if (b->_proxy->kind != kind) {
            b->_proxy->kind = kind;
            // Standing-alone triggers of the body share its kind.
            for (Collider* c : _colliders)
                if (c->_body == b && c->_object) {
                    c->_proxy->kind = kind;
                    Reinsert(c->_object.get(), false);
                }
            Reinsert(b->_rb.get(), true);
        }
        if (b->_shapeDirty) RebuildBody(b);
    }
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    Resolve();
    for (Rigidbody* b : _bodies) {
        Transform* t = b->transform();
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        int layer = b->gameObject()->layer();
        if (layer != b->_proxy->layer) {
            b->_proxy->layer = layer;
            Reinsert(b->_rb.get(), true);
        }
        if (Same(pos, b->_lastPos) && Same(rot, b->_lastRot)) continue;
        // Code moved the transform: the body follows (a kinematic one sweeps, a dynamic one jumps).
        btTransform bt(Bt(rot), Bt(pos));
        b->_rb->setWorldTransform(bt);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation pose
        // and world pose, so that gap is left open. For a dynamic body it is closed, and the jump
        // does not count as speed.
        if (!b->_isKinematic) b->_rb->setInterpolationWorldTransform(bt);
        // Setting both interpolation ends to the new pose stops Interpolate from drawing a slide
        // across the jump.
        b->_lastPos = b->_prevPos = b->_curPos = pos;
        b->_lastRot = b->_prevRot = b->_curRot = rot;
    }
    for (Collider* c : _colliders) {
        Transform* t = c->transform();
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        Vector3 scale = t->lossyScale();
        // Scale is part of the shape, so a change needs a new one. The pose can be skipped here
        // because Attach reads it afresh in the final Resolve.
        if (!Same(scale, c->_shapeScale)) {
            c->_shapeDirty = true;
            _dirty = true;
            continue;
        }
        int layer = c->gameObject()->layer();
        bool moved = !Same(pos, c->_lastPos) || !Same(rot, c->_lastRot);
        if (c->_object) {
            if (layer != c->_proxy->layer) {
                c->_proxy->layer = layer;
                Reinsert(c->_object.get(), false);
            }
            if (moved) {
                c->_object->setWorldTransform(ShapePose(c, pos, rot, scale));
                // The first sync just records the pose, so a collider placed during setup stays
                // static. A later move turns it kinematic for good, and inserting it again lets
                // the filter allow pairs that two static objects could not have.
                if (!c->_body && c->_settled && !c->_moved) {
                    c->_moved = true;
                    c->_proxy->kind = ProxyKind::Kinematic;
                    c->_object->setCollisionFlags(
                        (c->_object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
                    Reinsert(c->_object.get(), false);
                }
            }
        } else if (c->_body && moved) {
            // A solid child of a body: keep its place in the compound.
            btCompoundShape* compound = c->_body->_compound.get();
            Transform* bt = c->_body->transform();
            Quaternion inv = Quaternion::Inverse(bt->rotation());
            Vector3 origin = pos + rot * Vector3::Scale(c->center(), scale);
            btTransform rel(Bt(inv * rot), Bt(inv * (origin - bt->position())));
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (compound->getChildShape(i) == c->_shape.get()) {
                    const btTransform& old = compound->getChildTransform(i);
                    // A child's world pose also changes when its body moves, while its relative
                    // pose stays the same. The tolerance is squared: 1e-12 stands for a distance
                    // of 1e-6, below which an offset counts as rounding.
                    if ((old.getOrigin() - rel.getOrigin()).length2() > 1e-12f ||
                        !(old.getRotation() == rel.getRotation()))
                        compound->updateChildTransform(i, rel, true);
                    break;
                }
        }
        c->_lastPos = pos;
        c->_lastRot = rot;
        c->_settled = true;
    }
    Resolve();
}

// Runs one whole step. The order matters: requested moves and angular changes must be in Bullet
// before it steps, and triggers are read from the contacts that step produced.
void PhysicsWorld::Simulate(float dt) {
    SyncTransforms();
    for (Rigidbody* b : _bodies) {
        if (b->_hasMovePos || b->_hasMoveRot) {
            btTransform t = b->_rb->getWorldTransform();
            if (b->_hasMovePos) t.setOrigin(Bt(b->_movePos));
            if (b->_hasMoveRot) t.setRotation(Bt(b->_moveRot));
            b->_rb->setWorldTransform(t);
            if (!b->_isKinematic) b->_rb->setInterpolationWorldTransform(t);
            b->_hasMovePos = b->_hasMoveRot = false;
            // A sleeping body would otherwise ignore its new pose until something else woke it.
            b->_rb->activate(true);
        }
        if (b->_pendingAngularAccel.sqrMagnitude() > 0) {
            // The pending value is applied as a velocity change over this step: 10 with a dt of
            // 0.02 adds 0.2, and the angular factor removes locked axes. It is then cleared, so it
            // lasts for one step.
            b->_rb->setAngularVelocity(b->_rb->getAngularVelocity() +
                                       Bt(b->_pendingAngularAccel * dt) * b->_rb->getAngularFactor());
            b->_pendingAngularAccel = Vector3();
        }
    }
    // Zero substeps makes Bullet take a single step of exactly dt, with no splitting or time
    // accumulator of its own, since the runtime already supplies fixed steps.
    if (dt > 0) _world->stepSimulation(dt, 0);
    WriteBack();
    DispatchTriggers();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        const btTransform& t = b->_rb->getWorldTransform();
        Vector3 pos = Ours(t.getOrigin());
        Quaternion rot = Ours(t.getRotation());
        // Done before the early exit below, so that the two ends become equal once a body rests.
        // Otherwise Interpolate would keep replaying its last movement.
        b->_prevPos = b->_curPos;
        b->_prevRot = b->_curRot;
        b->_curPos = pos;
        b->_curRot = rot;
        Transform* tr = b->transform();
        if (Same(pos, b->_lastPos) && Same(rot, b->_lastRot)) continue;
        tr->SetPositionAndRotation(pos, rot);
        // Read back what the transform holds, so that our own write never looks like a code move.
        b->_lastPos = tr->position();
        b->_lastRot = tr->rotation();
    }
}

// Places interpolated dynamic bodies between their last two simulated poses. With fixed time 1.00,
// time 1.015 and a fixed delta of 0.02, alpha is 0.75. The Bullet pose is left alone, so what is
// shown trails the simulation by up to one step.
void PhysicsWorld::Interpolate() {
    if (!_rt) return;
    const TimeState& ts = _rt->time();
    if (ts.fixedDeltaTime <= 0) return;
    float alpha = static_cast<float>((ts.time - ts.fixedTime) / ts.fixedDeltaTime);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* b : _bodies) {
        if (b->_interpolation != RigidbodyInterpolation::Interpolate || b->_isKinematic) continue;
        Vector3 pos = Vector3::Lerp(b->_prevPos, b->_curPos, alpha);
        Quaternion rot = Quaternion::Slerp(b->_prevRot, b->_curRot, alpha);
        Transform* tr = b->transform();
        tr->SetPositionAndRotation(pos, rot);
        // Recording the blended pose keeps the next sync from taking it for a move by code and
        // pushing it into the body.
        b->_lastPos = tr->position();
        b->_lastRot = tr->rotation();
    }
}

// Collects the trigger pairs touching now, compares them with the pairs of the last step and
// reports the differences as enter and exit events. Pairs found in both steps cause no call.
void PhysicsWorld::DispatchTriggers() {
    _current.clear();
    int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        PhysicsProxy* p0 = ProxyOf(m->getBody0());
        PhysicsProxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1 || (!p0->trigger && !p1->trigger)) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet also keeps contact points for shapes that are near but still apart; a
            // positive distance marks those.
            if (pt.getDistance() > 0) continue;
            // A proxy made for a body names no collider, so the child index in the contact tells
            // which part of the compound touched.
            Collider* a = p0->collider
                              ? p0->collider
                              : ChildCollider(p0->body, p0->body ? p0->body->_compound.get() : nullptr, pt.m_index0);
            Collider* b = p1->collider
                              ? p1->collider
                              : ChildCollider(p1->body, p1->body ? p1->body->_compound.get() : nullptr, pt.m_index1);
            if (!a || !b || a == b) break;
            // One fixed order inside a pair makes ids (7, 3) and (3, 7) the same entry. Without
            // it, a swap of Bullet's two bodies between steps would look like an exit and an
            // enter.
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            _current.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b});
            break;
        }
    }
    std::sort(_current.begin(), _current.end());
    // Sorting puts duplicates side by side for this call and gives the merge below its order.
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

    // Differences first, callbacks after: a callback may change the world. Callbacks never
    // dispatch triggers themselves, so the kept buffers are not in use twice at once.
    std::vector<TriggerEvent>& events = _events;
    events.clear();
    auto oi = _overlaps.begin();
    auto ci = _current.begin();
    // Walks both sorted lists together. If (1,2) and (3,4) overlapped before and (3,4) and (5,6)
    // do now, the result is an exit for (1,2) and an enter for (5,6).
    while (oi != _overlaps.end() || ci != _current.end()) {
        if (ci == _current.end() || (oi != _overlaps.end() && *oi < *ci)) {
            events.push_back({oi->a, oi->b, false});
            ++oi;
        } else if (oi == _overlaps.end() || *ci < *oi) {
            events.push_back({ci->a, ci->b, true});
            ++ci;
        } else {
            ++oi;
            ++ci;
        }
    }
    // Swapped before any callback runs, so a collider removed inside a callback is dropped from
    // the list that the next step will compare against.
    _overlaps.swap(_current);
    if (events.empty()) return;

    auto deliver = [this](Collider& self, Collider& other, bool enter) {
        GameObject* targets[2] = {self.gameObject(), nullptr};
        // The body's object hears of the event as well, unless the collider sits on that same
        // object, which would then be told twice.
        if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject())
            targets[1] = rb->gameObject();
        for (GameObject* go : targets) {
            if (!go) continue;
            std::vector<Ref<Component>>& receivers = _receivers;
            receivers.clear();
            // Works on a copied list of references, because a callback may add or remove
            // components while the loop runs.
            for (const auto& comp : go->components()) receivers.emplace_back(comp.get());
            // A stable insertion sort: an object has a handful of components, and a library
            // stable sort would allocate its buffer every time.
            for (size_t i = 1; i < receivers.size(); ++i)
                for (size_t j = i; j > 0 && receivers[j]->ExecutionOrder() < receivers[j - 1]->ExecutionOrder(); --j)
                    std::swap(receivers[j], receivers[j - 1]);
            for (auto& r : receivers) {
                Component* comp = r.get();
                if (!comp) continue;
                if (enter)
                    _rt->Guard(comp, "OnTriggerEnter", [comp, &other] { comp->OnTriggerEnter(other); });
                else
                    _rt->Guard(comp, "OnTriggerExit", [comp, &other] { comp->OnTriggerExit(other); });
            }
        }
    };
    for (auto& e : events) {
        if (!e.a || !e.b) continue;
        deliver(*e.a, *e.b, e.enter);
        // Tested again because the first delivery may have destroyed either collider.
        if (!e.a || !e.b) continue;
        deliver(*e.b, *e.a, e.enter);
    }
    events.clear();
    _receivers.clear();
}

// Without this the next step would miss the pair and report an exit for a collider that has
// already left.
void PhysicsWorld::ForgetPairsOf(const Collider* c) {
    auto gone = [c](const Pair& p) { return p.a == c || p.b == c; };
    _overlaps.erase(std::remove_if(_overlaps.begin(), _overlaps.end(), gone), _overlaps.end());
}

// ---- queries and settings -----------------------------------------------------------------------

namespace {
// Keeps the nearest acceptable collider along a ray, applying the layer mask, the trigger setting
// and the rule about rays that start inside a shape.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    int layerMask;
    bool hitTriggers;
    btVector3 origin;
    Collider* best = nullptr;
    btVector3 normal;

    bool Accept(const Collider* c) const {
        if (!(layerMask & (1 << (c->gameObject()->layer() & 31)))) return false;
        return hitTriggers || !c->isTrigger();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* px = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!px) return false;
        return px->collider ? Accept(px->collider) : true;  // a compound is judged child by child
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};
}  // namespace

// Casts against the world as last synced. Pending shape and attachment changes are applied, but a
// transform moved since the last sync still counts at its old place until SyncTransforms runs.
// Invalid input, a zero direction or a distance of zero or less gives false and an empty hit.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(maxDistance) || maxDistance <= 0) return false;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return false;
    Resolve();
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    auto cast = [&](float length, ClosestRay& cb) {
        cb.layerMask = layerMask;
        cb.hitTriggers = hitTriggers;
        cb.origin = Bt(origin);
        _world->rayTest(Bt(origin), Bt(origin + dir * length), cb);
        return cb.best != nullptr;
    };
    // A float fraction of a very long ray is coarse: find the hit, then measure it again up close.
    float length = std::min(maxDistance, 1e6f);
    ClosestRay first;
    if (!cast(length, first)) return false;
    float distance = first.m_closestHitFraction * length;
    ClosestRay* best = &first;
    ClosestRay close;
    if (length > 100.0f) {
        // One extra unit leaves room for the error in the first result. A hit found at about 50 on
        // a ray of 1e6 is measured again with a ray of 51; should that one miss, the first result
        // stands.
        float shortLength = std::min(length, distance + 1.0f);
        if (cast(shortLength, close)) {
            best = &close;
            distance = close.m_closestHitFraction * shortLength;
        }
    }
    hit.collider = best->best;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = Ours(best->normal).normalized();
    return true;
}

namespace {
// Returning the current closest fraction rejects a hit without shortening the ray, so shapes
// behind a rejected one can still be found.
btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const btCollisionObject* obj = r.m_collisionObject;
    PhysicsProxy* px = ProxyOf(obj);
    if (!px) return m_closestHitFraction;
    Collider* c = px->collider;
    btTransform shapePose = obj->getWorldTransform();
    if (!c && px->body) {
        // For a compound, Bullet passes the child's index in the triangle field.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCompoundShape* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
        c = ChildCollider(px->body, compound, index);
        // The inside test works in the shape's own frame, so the child's offset within the body
        // has to be added.
        if (c) shapePose = shapePose * compound->getChildTransform(index);
    }
    if (!c || !Accept(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // A ray never hits a collider it starts inside (the caster's own capsule among them).
    btVector3 local = shapePose.invXform(origin);
    if (PhysicsWorld::ContainsPoint(*c, Ours(local))) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = obj;
    best = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}
}  // namespace

bool PhysicsWorld::ContainsPoint(const Collider& c, Vector3 shapePoint) {
    // Takes the scale the shape was built with, not the transform's present one, so the answer
    // fits the shape the ray was tested against.
    return c.ContainsShapePoint(shapePoint, c._shapeScale);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!g.IsFinite()) {
        Log::Error("Gravity must be finite; the old gravity stays");
        return;
    }
    _gravity = g;
    _world->setGravity(Bt(g));
    // Bullet stores gravity per body, so those already in the world have their flags applied again
    // after the change.
    for (Rigidbody* b : _bodies) b->ApplyFlags();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Layer numbers must be between 0 and 31");
        return;
    }
    if (ignore) {
        // Both halves of the matrix are kept equal, so the order of the layers does not matter:
        // for 2 and 5, bit 5 of row 2 and bit 2 of row 5 are cleared.
        _layerMatrix[a] &= ~(1u << b);
        _layerMatrix[b] &= ~(1u << a);
    } else {
        _layerMatrix[a] |= 1u << b;
        _layerMatrix[b] |= 1u << a;
    }
    // Every object is judged again under the new matrix.
    for (Collider* c : _colliders)
        if (c->_object) Reinsert(c->_object.get(), false);
    for (Rigidbody* r : _bodies) Reinsert(r->_rb.get(), true);
}

// Masking keeps the index and the shift in range for any layer number; 33, for example, is read as
// 1.
bool PhysicsWorld::LayersCollide(int a, int b) const { return (_layerMatrix[a & 31] & (1u << (b & 31))) != 0; }

}  // namespace engine
