#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/interface/cameras/TouchLook.h"

namespace SubwayMode {

// The subway walker: a rigid body that walks with the floating joystick, looks and pinches
// through the shared touch look, jumps, slides off ground that is too steep, and rides inside a
// carriage as its child while it stands in one of the carriages' volumes.
class SubwayPhysicalFpc : public engine::Component {
public:
    float moveSpeed = 5;
    float jumpHeight = 1.2f;
    engine::Ref<CustomJoystick::CustomDynamicJoystick> joystick;
    engine::Ref<engine::Transform> cameraPivot;
    engine::Ref<engine::RectTransform> touchZone;
    float groundCheckDistance = 0.15f;
    float maxSlopeAngle = 50;
    float airControl = 0.6f;
    float downForce = 10;
    int groundMask = ~0;
    float zoomSpeed = 15;
    float minFOV = 15;
    float maxFOV = 100;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void StartJump() { _jumpInput = true; }
    bool InTrain() const { return _inTrain; }

    bool isGrounded() const { return _isGrounded; }
    engine::Vector3 groundNormal() const { return _groundNormal; }
    float rotX() const { return _rotX; }
    float localRotY() const { return _localRotY; }
    const TouchLook& look() const { return _look; }

private:
    void Look();
    void CheckGround();
    void Walk();
    void Jump();
    void SlideOffSlope();
    void Board(engine::Transform* carriage);
    void LeaveTrain();
    // The carriage whose volume the walker entered last and still stands in; null when none.
    engine::Transform* CarriageStillAround();

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::CapsuleCollider> _capsule;
    engine::Vector3 _groundNormal = engine::Vector3::up();
    bool _isGrounded = false;
    float _rotX = 0;
    float _localRotY = 0;
    float _camSensitivity = 1;
    engine::Vector2 _moveInput;
    bool _jumpInput = false;
    bool _inTrain = false;
    // Every carriage volume the walker stands in, in the order it entered them: walking from
    // one carriage into the next enters the second before it leaves the first.
    std::vector<engine::Ref<engine::Collider>> _trainVolumes;
    TouchLook _look;
};

}  // namespace SubwayMode
