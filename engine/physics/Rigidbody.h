#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class PhysicsWorld;
struct PhysicsProxy;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };
enum class CollisionDetectionMode { Discrete, Continuous };

// Bit flags of Rigidbody::constraints, on the world axes.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A simulated body. The colliders on its object and below it (down to another body) that are
// not triggers form its shape. A dynamic body writes its pose into the transform after each
// step; a kinematic one follows its transform or MovePosition/MoveRotation.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    int constraints() const { return _constraints; }
    void SetConstraints(int flags);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    RigidbodyInterpolation interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
    CollisionDetectionMode collisionDetectionMode() const { return _ccd; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    // The body's pose in the simulation (the transform may lag or be interpolated); a pending
    // MovePosition shows here after the step.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body at the next step: a kinematic body sweeps there, a dynamic one is placed.
    void MovePosition(Vector3 position);
    // Puts the body there now, transform and simulation alike, with nothing interpolated from
    // the old pose: the way to teleport an interpolated body, whose transform the next frame
    // would otherwise overwrite with the pose it had.
    void SetPosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyFlags();
    bool Valid(Vector3 v, const char* what) const;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode _ccd = CollisionDetectionMode::Discrete;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<PhysicsProxy> _proxy;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _rb;
    bool _shapeDirty = true;
    bool _hasMovePos = false, _hasMoveRot = false;
    Vector3 _movePos;
    Quaternion _moveRot;
    Vector3 _pendingAngularAccel;
    // The pose last written to (or read from) the transform, to tell code moves from ours.
    Vector3 _lastPos;
    Quaternion _lastRot;
    Vector3 _prevPos, _curPos;
    Quaternion _prevRot, _curRot;
};

}  // namespace engine
