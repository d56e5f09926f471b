#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class Runtime;
struct PairFilter;

// How a collision object takes part: static colliders never meet each other.
enum class ProxyKind { Static, Kinematic, Dynamic };

// What the broadphase and queries know of one Bullet object.
struct PhysicsProxy {
    Collider* collider = nullptr;  // a collider standing alone
    Rigidbody* body = nullptr;     // a body's compound, or the body of a standing-alone trigger
    ProxyKind kind = ProxyKind::Static;
    bool trigger = false;
    int layer = 0;
};

// One runtime's simulation, kept in a runtime slot. It hooks itself into the fixed step on first
// use: transforms are pushed in before FixedUpdate and again before the step, then bodies write
// their poses back and trigger enter and exit are sent.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, created and hooked on first use.
    static PhysicsWorld& Current();
    static PhysicsWorld& Of(Runtime& rt);

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    // A collider's or body's classification or shape changed.
    void MarkDirty() { _dirty = true; }

    void SyncTransforms();
    void Simulate(float dt);

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);

    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    std::array<std::string, 32> layerNames;

    // Number of trigger pairs now overlapping (for tests and benchmarks).
    size_t overlapCount() const { return _overlaps.size(); }
    btDiscreteDynamicsWorld* bullet() const { return _world.get(); }
    // Whether a point in a collider's shape frame lies inside it.
    static bool ContainsPoint(const Collider& c, Vector3 shapePoint);

private:
    friend struct PairFilter;
    void Hook(Runtime& rt);
    void Resolve();
    void Attach(Collider* c);
    void Detach(Collider* c);
    void RebuildBody(Rigidbody* b);
    void Reinsert(btCollisionObject* obj, bool isBody);
    void WriteBack();
    void Interpolate();
    void DispatchTriggers();
    void ForgetPairsOf(const Collider* c);

    Runtime* _rt = nullptr;
    std::vector<int> _hooks;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    bool _dirty = false;
    Vector3 _gravity{0, -9.81f, 0};
    std::array<uint32_t, 32> _layerMatrix;

    // An overlapping pair, the older collider first; ordered by the colliders' ids so that
    // callbacks run in the same order on every run.
    struct Pair {
        uint64_t ida, idb;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return ida != o.ida ? ida < o.ida : idb < o.idb; }
        bool operator==(const Pair& o) const { return ida == o.ida && idb == o.idb; }
    };
    std::vector<Pair> _overlaps;  // sorted
    std::vector<Pair> _current;   // scratch, kept for its storage
    // The enters and exits of one step and the receivers of one object, kept for their storage
    // too, so a step with trigger contacts allocates nothing.
    struct TriggerEvent {
        Ref<Collider> a, b;
        bool enter;
    };
    std::vector<TriggerEvent> _events;
    std::vector<Ref<Component>> _receivers;
};

}  // namespace engine
