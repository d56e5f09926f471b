/*
 * Stores editor trains under slot keys and rebuilds them as objects in the scene. A load goes from
 * the stored text through the serializer and the catalogue lookup, and only then replaces the
 * standing train and hands the new one to the editor. The two cameras ride on a locomotive, so
 * they are detached before the old cars are destroyed and attached again during the build.
 */
#include "game/world/editors/train/TrainSaveManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SO/TrainsDB.h"
#include "game/world/editors/RedactorCarriageResolver.h"
#include "game/world/editors/TrainSerializer.h"
#include "game/world/editors/train/TrainRedactor.h"

using engine::GameObject;
using engine::Ref;

namespace {
// A stored train that cannot be read is lost work, not a passing condition.
void Refuse(const std::string& slotName, const std::string& why) {
    engine::Log::Error("[TrainSaveManager] Slot '" + slotName + "' not loaded: " + why);
}
}  // namespace

// The cameras are the editor's own; with no editor these references stay empty and every camera
// step below is skipped.
void TrainSaveManager::Start() {
    if (redactor) {
        _frontCam = redactor->frontCam;
        _nearCam = redactor->nearCam;
    }
}

void TrainSaveManager::OpenSaveWindow() {
    if (saveLoadCanvas) saveLoadCanvas->SetActive(true);
}

void TrainSaveManager::CloseSaveWindow() {
    if (saveLoadCanvas) saveLoadCanvas->SetActive(false);
}

std::vector<TrainSaveManager::Vehicle> TrainSaveManager::Resolve(const std::vector<RedactorCarriageData>& train) const {
    std::vector<Vehicle> kept;
    // Without a catalogue nothing resolves, so LoadAndApplyTrain refuses the slot as holding no
    // known vehicle.
    if (!trainData) return kept;
    kept.reserve(train.size());
    for (const RedactorCarriageData& entry : train) {
        // An entry the catalogue lacks is left out of the rebuilt train and of the record list
        // alike, so the editor's two lists stay in step.
        auto resolved = RedactorCarriageResolver::Resolve(*trainData, entry);
        if (!resolved) continue;
        // The flag follows what the entry turned out to be: a baggage car flagged as a
        // locomotive is a carriage to the editor and to the next save.
        kept.push_back({RedactorCarriageData(resolved->performance != nullptr, entry.GetID(), entry.GetZPos()),
                        *resolved});
    }
    return kept;
}

void TrainSaveManager::LoadAndApplyTrain(const std::string& slotName) {
    const std::string record = engine::KeyValueStore::Current().GetString(slotName, "");
    std::string why;
    const auto train = TrainSerializer::Deserialize(record, &why);
    if (!train) return Refuse(slotName, why);
    std::vector<Vehicle> vehicles = Resolve(*train);
    if (vehicles.empty()) return Refuse(slotName, "it holds no vehicle this game has");
    // This looks at the first vehicle kept, not the first one stored: if entry 0 is unknown and
    // entry 1 is a locomotive, the train is accepted. All refusals come before ClearCustomTrain,
    // so a bad slot leaves the standing train in place.
    if (!vehicles.front().resolved.performance) return Refuse(slotName, "the train does not start with a locomotive");
    ClearCustomTrain();
    Build(vehicles);
    CloseSaveWindow();
}

// The cameras leave first because they may be children of a locomotive and would be destroyed
// along with it.
void TrainSaveManager::ClearCustomTrain() {
    for (auto* cam : {&_frontCam, &_nearCam})
        if (*cam) (*cam)->transform()->SetParent(nullptr, true);
    if (!customTrain) return;
    // The loop walks its own copy of the list, so destroying a child cannot disturb the iteration.
    const std::vector<engine::Transform*> children = customTrain->transform()->children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

// Skips the locomotive check and the clearing that LoadAndApplyTrain does; cars already standing
// stay where they are.
void TrainSaveManager::ApplyTrain(const std::vector<RedactorCarriageData>& train) { Build(Resolve(train)); }

// Cars and adopted records are filled in the same order, so index i means the same vehicle in both
// lists the editor receives. An empty list gives the editor a null last car.
void TrainSaveManager::Build(const std::vector<Vehicle>& vehicles) {
    _spawnedCars.clear();
    std::vector<RedactorCarriageData> adopted;
    adopted.reserve(vehicles.size());
    GameObject* last = nullptr;
    for (const Vehicle& v : vehicles) {
        // With several locomotives each one overwrites this, so the last in the train sets the
        // performance.
        if (v.resolved.performance && trainData) trainData->CustomTrainPerformance = v.resolved.performance;
        last = ApplyCarriage(*v.resolved.prefab, v.record);
        adopted.push_back(v.record);
    }
    if (redactor) redactor->ConfigureLoadedCustomTrain(last, std::move(adopted), _spawnedCars);
}

GameObject* TrainSaveManager::ApplyCarriage(const engine::Template& prefab, const RedactorCarriageData& vag) {
    GameObject* car = engine::Instantiate(prefab, nullptr);
    // Resolve has already corrected this flag, so a mislabelled carriage never takes the cameras.
    // They are attached before the car is moved and so travel with it; with several locomotives
    // they end on the last.
    if (vag.CheckIsLoc())
        for (auto* cam : {&_frontCam, &_nearCam})
            if (*cam) (*cam)->transform()->SetParent(car->transform(), true);
    const engine::Vector3 p = car->transform()->position();
    // Only z is stored in a record; x and y come from the prefab.
    car->transform()->SetPosition({p.x, p.y, vag.GetZPos()});
    car->SetActive(true);
    // The counter is not reset between builds: after a first train of three cars, clone0 to
    // clone2, the next starts at clone3.
    car->SetName("clone" + std::to_string(_num));
    ++_num;
    if (customTrain) car->transform()->SetParent(customTrain->transform(), true);
    _spawnedCars.emplace_back(car);
    return car;
}

void TrainSaveManager::SaveCreatedTrain(const std::string& slotName, const std::vector<RedactorCarriageData>& train) {
    std::string why;
    const auto record = TrainSerializer::Serialize(train, &why);
    // A refused train leaves the slot's earlier record as it was.
    if (!record) {
        engine::Log::Warning("[TrainSaveManager] Train not saved in '" + slotName + "': " + why);
        return;
    }
    engine::KeyValueStore::Current().SetString(slotName, *record);
}

void TrainSaveManager::DeleteTrain(const std::string& slotName) {
    engine::KeyValueStore::Current().SetString(slotName, "");
}
