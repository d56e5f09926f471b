#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "game/multiplayer/RoomLinks.h"

class DefaultTrainController;

// A road vehicle at a level crossing: a railway car that enters its trigger wrecks it once,
// slows the train and throws the vehicle aside by the train's speed.
class CarCrashBehaviour : public engine::Component {
public:
    // Set in the scene.
    float forceX = 0, forceY = 0, forceZ = 0;
    float torqueX = 0, torqueY = 0, torqueZ = 0;
    float speedSlowK = 1;
    engine::Ref<engine::GameObject> fireEffects;  // may be empty
    engine::Ref<engine::AudioSource> crashSound;  // may be empty

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Crash-sound pitch for an impact (the train's speed towards the vehicle).
    static float PitchForImpact(float impact);

private:
    engine::Routine ShowFire();

    engine::Ref<DefaultTrainController> _defaultTrain;
    engine::Ref<RoomLinks::IRoomTrainCollision> _multiPlayerTrain;
    engine::Ref<engine::Rigidbody> _rb;
    bool _hasCrashed = false;
};
