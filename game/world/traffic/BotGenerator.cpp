/*
 * Moves one traffic train along a track beside the player's and recycles it endlessly. Spawn picks
 * a model and puts the generator ahead of the player, towards negative z; FixedUpdate then drives
 * it, follows the player's wrap-around and calls Spawn again when the gap leaves its range. Update
 * watches for a loaded station and starts StationStop, which works by changing the same speed
 * field that FixedUpdate applies.
 */
#include "game/world/traffic/BotGenerator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"

namespace {
// The treadmill sets the player's train back by a whole chunk; ordinary driving never moves it
// this far up in one physics step.
constexpr float kWrapJump = 500.0f;
// Beyond the farthest spawn point by this much the train is taken as lost ahead.
constexpr float kAheadSlack = 1500.0f;
constexpr float kStopWindow = 100.0f;
}  // namespace

engine::Transform* BotGenerator::PlayerTrain() {
    if (engine::Transform* t = _playerTrainTransform.get()) return t;
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    if (!controller) return nullptr;
    _playerTrainTransform = controller->transform();
    // Taken together with the reference, so the next FixedUpdate sees no false jump: a player
    // first found at z 800 would otherwise differ by 800 from the initial 0 and shift the traffic.
    _lastPlayerZ = controller->transform()->position().z;
    return controller->transform();
}

void BotGenerator::Start() {
    _locationsLoadManager = engine::FindObjectOfType<LocationsLoadManager>();
    Spawn();
}

void BotGenerator::Spawn() {
    engine::Transform* player = PlayerTrain();
    if (!player) return;
    if (!npcTrainPrefabs.empty()) {
        if (engine::GameObject* old = _currentLoadedTrainPrefab.get()) engine::Destroy(old);
        _currentLoadedTrainPrefab.reset();
        int i = engine::Random::Range(0, static_cast<int>(npcTrainPrefabs.size()));
        // An empty entry leaves the generator without a model, yet it still moves and respawns.
        if (const engine::Template* tpl = npcTrainPrefabs[static_cast<size_t>(i)]) {
            engine::GameObject* model = engine::Instantiate(*tpl, transform());
            model->transform()->SetLocalPosition(engine::Vector3::zero());
            _currentLoadedTrainPrefab = model;
        }
    }
    _hasStoppedHere = false;
    // With the header's defaults the first train appears 2500 to 8000 ahead, later ones 32500 to
    // 38000.
    const float interval = _isFirstSpawn ? 0.0f : trainsInterval;
    const float d = engine::Random::Range(minSpawnDistance, maxSpawnDistance);
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, player->position().z - (interval + d)});
    _isFirstSpawn = false;
}

void BotGenerator::FixedUpdate() {
    engine::Transform* player = PlayerTrain();
    if (!player) return;
    const float playerZ = player->position().z;
    const float diff = playerZ - _lastPlayerZ;
    if (diff > kWrapJump) {
        engine::Vector3 p = transform()->position();
        transform()->SetPosition({p.x, p.y, p.z + diff});
    }
    _lastPlayerZ = playerZ;
    transform()->Translate({0, 0, speed}, engine::Space::Self);
    const float rel = transform()->position().z - playerZ;
    // With the defaults the limits are 2500 behind and 39500 ahead, so even the farthest spawn,
    // 38000 ahead, is not respawned at once.
    if (rel > despawnDistanceBehind || rel < -(maxSpawnDistance + trainsInterval + kAheadSlack)) Spawn();
}

void BotGenerator::Update() {
    if (!PlayerTrain()) return;
    LocationsLoadManager* treadmill = _locationsLoadManager.get();
    // _stopping is tested too because a respawn during a stop clears _hasStoppedHere while the
    // routine still runs.
    if (!treadmill || !treadmill->IsStationLoaded() || _hasStoppedHere || _stopping) return;
    if (std::fabs(transform()->position().z - stopPosZ) >= kStopWindow) return;
    _hasStoppedHere = true;
    // Neither braking nor pulling away could ever end without a positive step.
    if (!(speedChange > 0) || !std::isfinite(speedChange)) {
        engine::Log::Warning("BotGenerator '" + name() + "' skips its station stop: speedChange must be above 0");
        return;
    }
    _stopRoutine = StartRoutine(StationStop());
}

engine::Routine BotGenerator::StationStop() {
    _stopping = true;
    // Saved before braking changes speed, since OnDisable restores from it.
    _cruisingSpeed = speed;
    while (speed < 0) {
        speed += speedChange;
        co_await engine::NextFixedStep();
    }
    // Braking from -1 in steps of 0.4 runs -0.6, -0.2, 0.2; the overshoot is cut to a standstill.
    if (speed > 0) speed = 0;
    co_await engine::Seconds(stopTime);
    while (speed > _cruisingSpeed) {
        speed -= speedChange;
        co_await engine::NextFixedStep();
    }
    _stopping = false;
}

void BotGenerator::OnDisable() {
    // Hiding the traffic stops the routine; without this the train would stand for good.
    if (!_stopping) return;
    _stopping = false;
    StopRoutine(_stopRoutine);
    speed = _cruisingSpeed;
}
