#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/train/sound/TrainSoundLinks.h"

class LocationsLoadManager;

// The train on the neighbouring track: it runs ahead of or towards the player's train, makes
// one station stop per appearance and is replaced by a random model once it falls out of range.
class BotGenerator : public engine::Component, public TrainSoundLinks::ITrafficTrainSpeed {
public:
    // Set in the scene. Speed is along the generator's own z per physics step.
    float speed = 0;
    float minSpawnDistance = 2500;
    float maxSpawnDistance = 8000;
    float trainsInterval = 30000;
    float despawnDistanceBehind = 2500;
    float stopPosZ = 0;
    float speedChange = 0;
    float stopTime = 0;
    std::vector<const engine::Template*> npcTrainPrefabs;

    float GetTrafficSpeed() const override { return speed; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Transform* PlayerTrain();
    void Spawn();
    engine::Routine StationStop();

    bool _hasStoppedHere = false;
    bool _isFirstSpawn = true;
    engine::Ref<LocationsLoadManager> _locationsLoadManager;
    engine::Ref<engine::GameObject> _currentLoadedTrainPrefab;
    engine::Ref<engine::Transform> _playerTrainTransform;
    float _lastPlayerZ = 0;

    // The stop in progress: a second stop must not run alongside it, and a stop cut short by
    // hiding the traffic gives the cruising speed back.
    bool _stopping = false;
    float _cruisingSpeed = 0;
    engine::Routine _stopRoutine;
};
