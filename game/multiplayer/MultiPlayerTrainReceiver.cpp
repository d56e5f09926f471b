/*
 * Shows the shared train on this client by moving trainTransform with _trainSpeed on each physics
 * step and by swapping models under the two holders. On a client that is not the admin, a received
 * speed becomes _targetSpeed, which the movement step then eases _trainSpeed toward; on the admin,
 * received speeds and positions are ignored. A train choice replaces the model first and is then
 * recorded in _trainID and _customTrainData, which later messages are compared with and
 * GetTrainCurrentHolder reads.
 */
#include "game/multiplayer/MultiPlayerTrainReceiver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/SO/TrainsDB.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/train/TrainSpeedModel.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/world/editors/RedactorCarriageResolver.h"
#include "game/world/editors/TrainSerializer.h"

namespace {
// Negative because the speed itself is negative while the train moves forward.
constexpr float kDisplayScale = -30.0f;
}

// Without a global sync this client counts as not the admin, so it follows received values.
bool MultiPlayerTrainReceiver::IsAdmin() const {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    return sync && sync->minePlayerAdmin;
}

void MultiPlayerTrainReceiver::ManageActualTrainMovement() {
    if (!IsAdmin()) {
        // With a step of 0.02 s the share is 0.06, so a speed of 0 with a target of -0.5 goes to
        // -0.03 first. The clamp keeps a long step from overshooting.
        const float c = engine::Mathf::Clamp01(3.0f * engine::Time::fixedDeltaTime());
        _trainSpeed = _trainSpeed + (_targetSpeed - _trainSpeed) * c;
        // Easing alone only creeps closer, so the last 0.005 is jumped and a stopping train really
        // reaches 0.
        if (std::fabs(_trainSpeed - _targetSpeed) < kLandingDistance) _trainSpeed = _targetSpeed;
    }
    // The speed is in units per physics step, so it is not multiplied by the step time.
    if (engine::Transform* t = trainTransform.get()) t->Translate(engine::Vector3(0, 0, _trainSpeed), engine::Space::Self);
}

void MultiPlayerTrainReceiver::LoadTrainPropertiesDataToReceiver(float speed, bool doorsAreOpen, bool isSpeedLocked) {
    if (!IsAdmin()) {
        _targetSpeed = speed;
        // A locked speed or a gap above 1 is taken at once: from -0.2, a received -1.5 snaps while
        // -0.9 is eased.
        if (isSpeedLocked || std::fabs(_trainSpeed - speed) > kSnapDifference) _trainSpeed = speed;
    }
    // Outside the admin check, so the doors follow the message on the admin too.
    if (GlobalDoorController* doors = globalDoorController.get()) doors->isOpen = doorsAreOpen;
}

void MultiPlayerTrainReceiver::LoadTrainPositionDataToReceiver(float positionZ) {
    if (IsAdmin()) return;
    if (engine::Transform* t = trainTransform.get()) {
        engine::Vector3 p = t->position();
        t->SetPosition(engine::Vector3(p.x, p.y, positionZ));
    }
}

int32_t MultiPlayerTrainReceiver::GetDisplaySpeed() const { return TrainSpeedModel::DisplaySpeed(_trainSpeed, kDisplayScale); }

bool MultiPlayerTrainReceiver::GetDoorsState() const {
    const GlobalDoorController* doors = globalDoorController.get();
    return doors && doors->isOpen;
}

// The custom index is tested before the list, since it need not be a valid list position. The
// initial -1 falls back to the first train; an empty list or an unknown id gives null, which
// callers must handle.
SO::TrainData* MultiPlayerTrainReceiver::GetTrainCurrentHolder() const {
    if (!trainData) return nullptr;
    if (_trainID == trainData->MultiplayerCustomTrainIndex()) return trainData->CustomTrainPerformance;
    const auto& all = trainData->AllTrains;
    if (_trainID == -1) return all.empty() ? nullptr : all[0];
    if (_trainID >= 0 && static_cast<size_t>(_trainID) < all.size()) return all[_trainID];
    return nullptr;
}

void MultiPlayerTrainReceiver::LoadTrainTypeDataToReceiver(int32_t newTrainIndex, const std::string& customData) {
    if (!trainData) return;
    // Turns away negative indexes other than the custom one, so the cast to size_t further down
    // gets no negative value.
    if (newTrainIndex < 0 && newTrainIndex != trainData->MultiplayerCustomTrainIndex()) return;
    if (newTrainIndex == trainData->MultiplayerCustomTrainIndex()) {
        // A repeat of the record already shown must not rebuild the train.
        if (customData == _customTrainData || customData == "none") return;
        // On failure both fields keep describing the train still shown.
        if (!UpdateWithCustomTrain(customData)) return;
        _customTrainData = customData;
        _trainID = newTrainIndex;
        return;
    }
    if (static_cast<size_t>(newTrainIndex) >= trainData->AllTrains.size()) return;
    if (newTrainIndex == _trainID) return;
    UpdateWithDefaultTrain(newTrainIndex);
    // Forgetting the record lets the same custom train be chosen again later; otherwise the
    // comparison above would drop it as a repeat.
    _customTrainData = "none";
    _trainID = newTrainIndex;
}

// Needs a non-null trainData and an index inside AllTrains, both checked by
// LoadTrainTypeDataToReceiver. The old model goes first, so a train without a prefab leaves the
// holders empty.
void MultiPlayerTrainReceiver::UpdateWithDefaultTrain(int32_t trainID) {
    PrepareForDefaultTrain();
    const SO::TrainData* record = trainData->AllTrains[trainID];
    engine::Transform* holder = defaultTrainTransform.get();
    if (!record || !record->Prefab || !holder) {
        engine::Log::Warning("Room train " + std::to_string(trainID) + " has no model");
        return;
    }
    engine::Instantiate(*record->Prefab, holder);
}

bool MultiPlayerTrainReceiver::UpdateWithCustomTrain(const std::string& customTrainData) {
    // Decoded and resolved before anything is taken down: a record that does not decode must
    // leave the train that is shown now.
    std::string why;
    auto entries = TrainSerializer::Deserialize(customTrainData, &why);
    if (!entries) {
        engine::Log::Warning("Room custom train record refused, the train shown stays: " + why);
        return false;
    }
    struct Placed {
        ResolvedCarriage vehicle;
        RedactorCarriageData entry;
    };
    // Entries that do not resolve are left out, and the remaining carriages still load.
    std::vector<Placed> placed;
    placed.reserve(entries->size());
    for (const RedactorCarriageData& e : *entries)
        if (auto r = RedactorCarriageResolver::Resolve(*trainData, e)) placed.push_back({*r, e});

    PrepareForCustomTrain();
    for (const Placed& p : placed) {
        // When several carriages carry performance data the last one wins. It is stored in the
        // shared trainData, where GetTrainCurrentHolder finds it.
        if (p.vehicle.performance) trainData->CustomTrainPerformance = p.vehicle.performance;
        LoadRedactorPrefabToCustomTrain(p.vehicle.prefab, p.entry);
    }
    return true;
}

// Both holders are emptied, so whichever kind of train was shown before cannot remain beside the
// new one.
void MultiPlayerTrainReceiver::PrepareForDefaultTrain() {
    ClearChildren(customTrainTransform.get());
    ClearChildren(defaultTrainTransform.get());
    if (engine::Transform* custom = customTrainTransform.get()) custom->gameObject()->SetActive(false);
}

void MultiPlayerTrainReceiver::PrepareForCustomTrain() {
    ClearChildren(customTrainTransform.get());
    ClearChildren(defaultTrainTransform.get());
    if (engine::Transform* custom = customTrainTransform.get()) custom->gameObject()->SetActive(true);
}

void MultiPlayerTrainReceiver::LoadRedactorPrefabToCustomTrain(const engine::Template* prefab,
                                                               const RedactorCarriageData& entry) {
    engine::Transform* holder = customTrainTransform.get();
    if (!prefab || !holder) return;
    engine::GameObject* car = engine::Instantiate(*prefab, holder);
    engine::Transform* t = car->transform();
    // The prefab keeps its own x and y; only the place along the train comes from the record.
    engine::Vector3 local = t->localPosition();
    t->SetLocalPosition(engine::Vector3(local.x, local.y, entry.GetZPos()));
}

void MultiPlayerTrainReceiver::ClearChildren(engine::Transform* holder) {
    // Walks a copied list, so destroying a child cannot disturb the iteration. A null holder
    // yields an empty list.
    for (engine::GameObject* child : GetDirectChildrenArray(holder)) engine::Destroy(child);
}

std::vector<engine::GameObject*> MultiPlayerTrainReceiver::GetDirectChildrenArray(engine::Transform* holder) {
    std::vector<engine::GameObject*> out;
    if (!holder) return out;
    out.reserve(holder->children().size());
    for (engine::Transform* child : holder->children()) out.push_back(child->gameObject());
    return out;
}
