/*
 * Each frame the look state becomes yaw on the walker and pitch on the camera pivot; each fixed
 * step a downward ray sets the ground flag and normal, which the walk, jump and slide steps then
 * read, so the probe must run first. Trigger callbacks keep a list of carriage volumes and
 * reparent the walker by it. The stored yaw is relative to the parent, so it is read again at
 * every boarding and leaving.
 */
#include "game/subway/SubwayPhysicalFpc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"

using engine::Quaternion;
using engine::Vector3;
using RailroadEngine::Scripts::CarriagePathController;

namespace SubwayMode {

namespace {
constexpr float kPitchLimit = 75;

// The controller must sit on the collider's own object; colliders on a carriage's children do not
// count.
bool IsCarriage(const engine::Collider& c) { return c.gameObject()->GetComponent<CarriagePathController>() != nullptr; }
}  // namespace

void SubwayPhysicalFpc::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    _capsule = GetComponent<engine::CapsuleCollider>();
    _cam = GetComponentInChildren<engine::Camera>(true);
    if (engine::Rigidbody* rb = _rb.get()) {
        rb->SetFreezeRotation(true);
        rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
    // Starting from the placed yaw keeps the first touch from snapping the view to 0.
    _localRotY = transform()->localEulerAngles().y;
    _camSensitivity =
        engine::KeyValueStore::Current().GetFloat(SettingsKeys::CamSensitivity, SettingsKeys::CamSensitivityAbsent);
}

void SubwayPhysicalFpc::Update() {
    Look();
    _look.UpdateFieldOfView(_cam.get(), zoomSpeed, minFOV, maxFOV);
}

void SubwayPhysicalFpc::Look() {
    if (engine::Input::touches().empty()) return;
    _look.HandleTouchRotation(touchZone.get(), _camSensitivity, -kPitchLimit, kPitchLimit, _rotX, _localRotY);
    _rotX = engine::Mathf::Clamp(_rotX, -kPitchLimit, kPitchLimit);
    const Quaternion yaw = Quaternion::Euler(0, _localRotY, 0);
    // As a carriage's child the walker turns relative to it; MoveRotation takes a world rotation,
    // which would ignore the carriage's heading.
    if (_inTrain) transform()->SetLocalRotation(yaw);
    else if (engine::Rigidbody* rb = _rb.get()) rb->MoveRotation(yaw);
    if (engine::Transform* pivot = cameraPivot.get()) pivot->SetLocalRotation(Quaternion::Euler(_rotX, 0, 0));
}

void SubwayPhysicalFpc::FixedUpdate() {
    if (!_rb || !_capsule) return;
    CheckGround();
    Walk();
    Jump();
    SlideOffSlope();
}

void SubwayPhysicalFpc::CheckGround() {
    const engine::CapsuleCollider* capsule = _capsule.get();
    // From the body's simulated pose: the interpolated transform lags it, and in a fast fall the
    // ray would start above the capsule and find it as ground.
    const engine::Rigidbody* rb = _rb.get();
    const Vector3 origin =
        rb->position() + rb->rotation() * Vector3::Scale(capsule->center(), transform()->lossyScale());
    // Measured from the capsule's centre: height 2 at scale 1 gives 1 + 0.15 = 1.15, just past its
    // foot.
    const float reach = groundCheckDistance + capsule->height() * 0.5f * transform()->localScale().y;
    engine::RaycastHit hit;
    // Triggers are ignored, or a carriage's own volume could count as ground.
    if (!engine::Physics::Raycast(origin, Vector3::down(), hit, reach, groundMask,
                                  engine::QueryTriggerInteraction::Ignore)) {
        _isGrounded = false;
        _groundNormal = Vector3::up();
        return;
    }
    _groundNormal = hit.normal;
    // Ground that is too steep keeps its normal but not the flag, the combination SlideOffSlope
    // acts on.
    _isGrounded = Vector3::Angle(_groundNormal, Vector3::up()) <= maxSlopeAngle;
}

void SubwayPhysicalFpc::Walk() {
    engine::Rigidbody* rb = _rb.get();
    engine::Vector2 input;
    if (const auto* stick = joystick.get()) input = {stick->Horizontal(), stick->Vertical()};
    // Caps a diagonal such as (1, 1) at length 1, while a half-pushed stick still walks slower.
    if (input.magnitude() > 1.0f) input = input.normalized();
    _moveInput = input;
    const Vector3 wish = transform()->forward() * input.y + transform()->right() * input.x;
    const Vector3 d = Vector3::ProjectOnPlane(wish, _groundNormal).normalized();
    const float s = moveSpeed * (_isGrounded ? 1.0f : airControl) * input.magnitude();
    const Vector3 v = rb->velocity();
    const Vector3 vn = _groundNormal * Vector3::Dot(v, _groundNormal);
    // Reaches the wanted velocity in one step and keeps the part along the normal: at 3 along d
    // with a target of 5 and mass 70, the impulse is 140. With the stick released it brakes.
    Vector3 impulse = (d * s + vn - v) * rb->mass();
    // Off the ground, vertical speed is left to gravity and the jump.
    if (!_isGrounded) impulse.y = 0;
    rb->AddForce(impulse, engine::ForceMode::Impulse);
    if (_isGrounded && input.magnitude() > 0.01f)
        rb->AddForce(-_groundNormal.normalized() * downForce, engine::ForceMode::Acceleration);
}

void SubwayPhysicalFpc::Jump() {
    if (!_jumpInput) return;
    // Consumed even in the air, so an early press does not fire on landing.
    _jumpInput = false;
    if (!_isGrounded) return;
    engine::Rigidbody* rb = _rb.get();
    Vector3 v = rb->velocity();
    // Leftover rise or fall would otherwise change the jump's height.
    v.y = 0;
    rb->SetVelocity(v);
    const float g = engine::Physics::gravity().magnitude();
    // Take-off speed for the height, whatever the mass: with gravity 9.81 and height 1.2, about
    // 4.85.
    rb->AddForce(Vector3::up() * std::sqrt(2.0f * g * jumpHeight), engine::ForceMode::VelocityChange);
}

void SubwayPhysicalFpc::SlideOffSlope() {
    // An upright normal, also set when the ray misses, has no downhill direction.
    if (_isGrounded || (_groundNormal - Vector3::up()).sqrMagnitude() < 1e-10f) return;
    const Vector3 downhill = Vector3::ProjectOnPlane(Vector3::down(), _groundNormal).normalized();
    _rb->AddForce(downhill * (downForce * 0.5f), engine::ForceMode::Acceleration);
}

void SubwayPhysicalFpc::OnTriggerEnter(engine::Collider& other) {
    if (!IsCarriage(other)) return;
    if (std::none_of(_trainVolumes.begin(), _trainVolumes.end(), [&](const auto& r) { return r == &other; }))
        _trainVolumes.emplace_back(&other);
    Board(other.transform());
}

void SubwayPhysicalFpc::OnTriggerExit(engine::Collider& other) {
    if (!IsCarriage(other)) return;
    std::erase_if(_trainVolumes, [&](const auto& r) { return r.address() == &other; });
    // Entering B from A lists A, B; stepping back out of B leaves A, so the walker returns to A
    // instead of leaving the train.
    if (engine::Transform* carriage = CarriageStillAround()) Board(carriage);
    else if (_inTrain) LeaveTrain();
}

engine::Transform* SubwayPhysicalFpc::CarriageStillAround() {
    // Volumes destroyed while occupied are dropped here, so back() is a live one.
    std::erase_if(_trainVolumes, [](const auto& r) { return !r; });
    return _trainVolumes.empty() ? nullptr : _trainVolumes.back()->transform();
}

void SubwayPhysicalFpc::Board(engine::Transform* carriage) {
    _inTrain = true;
    if (transform()->parent() != carriage) transform()->SetParent(carriage, true);
    // The world pose is kept, so the local yaw changes: facing 90 in a carriage turned 30 gives
    // 60. A stale value would swing the view at the next touch.
    _localRotY = transform()->localEulerAngles().y;
    if (engine::Rigidbody* rb = _rb.get()) rb->SetInterpolation(engine::RigidbodyInterpolation::None);
}

void SubwayPhysicalFpc::LeaveTrain() {
    _inTrain = false;
    transform()->SetParent(nullptr, true);
    _localRotY = transform()->eulerAngles().y;
    if (engine::Rigidbody* rb = _rb.get()) rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
}

}  // namespace SubwayMode
