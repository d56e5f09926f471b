/*
 * Handles one collision between a road vehicle and a train. OnTriggerEnter takes the impact from
 * whichever train Start found, the local one first and the room's otherwise, and slows that train.
 * The impact then sets the sound's pitch and the push on the body, while ShowFire lights the fire
 * later.
 */
#include "game/world/traffic/CarCrashBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"

namespace {
// The train moves towards negative z; a standing or reversing train hits with nothing.
float ImpactOf(float trainSpeed) { return trainSpeed <= 0 ? -trainSpeed : 0.0f; }
constexpr float kFireDelaySeconds = 2.0f;
}  // namespace

void CarCrashBehaviour::Awake() { _rb = GetComponent<engine::Rigidbody>(); }

void CarCrashBehaviour::OnEnable() { _hasCrashed = false; }

void CarCrashBehaviour::Start() {
    _defaultTrain = engine::FindObjectOfType<DefaultTrainController>();
    _multiPlayerTrain = engine::FindObjectOfType<RoomLinks::IRoomTrainCollision>();
}

float CarCrashBehaviour::PitchForImpact(float impact) {
    if (impact >= 2) return 1.0f;
    if (impact <= 1) return 0.5f;
    // Between the limits an impact of 1.5 gives 0.875, and at 2 the line reaches the upper value
    // of 1.
    return 0.25f * impact + 0.5f;
}

void CarCrashBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (_hasCrashed || !other.gameObject()->GetComponent<CarMoveManager>()) return;
    // Set at once so that further colliders of the train do nothing; only OnEnable arms the
    // vehicle again.
    _hasCrashed = true;

    float impact = 0;
    if (DefaultTrainController* train = _defaultTrain.get()) {
        // Read before the slowdown, or the push would follow the reduced speed.
        impact = ImpactOf(train->speed);
        train->speed = train->speed * speedSlowK;
    } else if (RoomLinks::IRoomTrainCollision* room = _multiPlayerTrain.get()) {
        impact = ImpactOf(room->GetCurrentSpeed());
        room->ApplyCollisionSlowdown(speedSlowK);
    }

    StartRoutine(ShowFire());

    if (engine::AudioSource* sound = crashSound.get()) {
        sound->SetPitch(PitchForImpact(impact));
        sound->Play();
    }

    if (engine::Rigidbody* rb = _rb.get()) {
        rb->AddForce({impact * forceX, impact * forceY, impact * forceZ}, engine::ForceMode::Force);
        rb->AddTorque({impact * torqueX, impact * torqueY, impact * torqueZ}, engine::ForceMode::Force);
    }
}

engine::Routine CarCrashBehaviour::ShowFire() {
    co_await engine::Seconds(kFireDelaySeconds);
    if (engine::GameObject* fire = fireEffects.get()) fire->SetActive(true);
}
