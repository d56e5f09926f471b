#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/editors/RedactorCarriageData.h"
#include "game/world/editors/RedactorCarriageResolver.h"

namespace engine {
struct Template;
}
namespace SO {
class TrainsDB;
}
class TrainRedactor;

// The train editor's save window and the rebuild of a saved train: the vehicles stand where
// they were saved, and the editor goes on from the last of them.
class TrainSaveManager : public engine::Component {
public:
    // Set in the scene.
    SO::TrainsDB* trainData = nullptr;
    engine::Ref<engine::GameObject> customTrain;
    engine::Ref<TrainRedactor> redactor;
    engine::Ref<engine::GameObject> saveLoadCanvas;

    void Start() override;

    void OpenSaveWindow();
    void CloseSaveWindow();
    // Refuses (with a warning, the editor untouched) a record that does not read, is empty or
    // does not start with a locomotive; entries the catalogue lacks are left out.
    void LoadAndApplyTrain(const std::string& slotName);
    void ClearCustomTrain();
    void ApplyTrain(const std::vector<RedactorCarriageData>& train);
    engine::GameObject* ApplyCarriage(const engine::Template& prefab, const RedactorCarriageData& vag);
    // Both refuse with a warning a train the record cannot hold.
    void SaveCreatedTrain(const std::string& slotName, const std::vector<RedactorCarriageData>& train);
    void DeleteTrain(const std::string& slotName);

private:
    struct Vehicle {
        RedactorCarriageData record;
        ResolvedCarriage resolved;
    };
    std::vector<Vehicle> Resolve(const std::vector<RedactorCarriageData>& train) const;
    void Build(const std::vector<Vehicle>& vehicles);

    engine::Ref<engine::GameObject> _frontCam;
    engine::Ref<engine::GameObject> _nearCam;
    int32_t _num = 0;
    std::vector<engine::Ref<engine::GameObject>> _spawnedCars;
};
