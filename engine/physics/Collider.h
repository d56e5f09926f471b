#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsProxy;

// Base of the collision shapes. A collider takes part in physics while it is enabled and its
// object is active. Without a rigidbody above it, it is static until its transform first moves,
// and from then on a kinematic object that follows the transform.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's own (scaled) axes.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);

    // The rigidbody this collider belongs to (nearest one above it), if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape with the object's world scale baked in (Bullet shapes carry no scale of ours).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const = 0;
    // Whether a point in the shape's own frame (centre at the origin, scale applied) is inside.
    virtual bool ContainsShapePoint(Vector3 p, Vector3 worldScale) const = 0;
    // Shape parameters changed: the world rebuilds the shape before its next use.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    Vector3 _center;

    // World-side state, owned here so that it dies with the component.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<PhysicsProxy> _proxy;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // only while standing alone (no body, or a trigger)
    Rigidbody* _body = nullptr;                  // resolved by the world
    int _childIndex = -1;                        // index in the body's compound shape
    Vector3 _shapeScale{1, 1, 1};
    Vector3 _lastPos;
    Quaternion _lastRot;
    bool _shapeDirty = true;
    bool _attachDirty = true;
    bool _settled = false;  // seen by one sync: moves from then on make it kinematic
    bool _moved = false;    // latched: it follows its transform as a kinematic object
};

}  // namespace engine
