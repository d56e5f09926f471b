#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/RoomLinks.h"

namespace engine {
class GameObject;
struct Template;
class Transform;
}  // namespace engine
namespace SO {
class TrainsDB;
class TrainData;
}  // namespace SO
class RedactorCarriageData;
class MultiPlayerGlobalSync;
class GlobalDoorController;

// The shared train as this client shows it: the model under its holders, the speed it moves
// with (smoothed toward the admin's on the other clients) and its movement per physics step.
class MultiPlayerTrainReceiver : public engine::Component, public RoomLinks::IRoomTrainSpeed {
public:
    static constexpr float kSnapDifference = 1.0f;
    static constexpr float kLandingDistance = 0.005f;

    int32_t _trainID = -1;
    std::string _customTrainData = "none";
    float _trainSpeed = 0;
    float _targetSpeed = 0;
    engine::Ref<engine::Transform> trainTransform;
    engine::Ref<engine::Transform> customTrainTransform;
    engine::Ref<engine::Transform> defaultTrainTransform;
    SO::TrainsDB* trainData = nullptr;
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<GlobalDoorController> globalDoorController;

    void FixedUpdate() override { ManageActualTrainMovement(); }
    void ManageActualTrainMovement();

    void LoadTrainPropertiesDataToReceiver(float speed, bool doorsAreOpen, bool isSpeedLocked);
    void LoadTrainPositionDataToReceiver(float positionZ);
    int32_t GetDisplaySpeed() const;
    bool GetDoorsState() const;
    SO::TrainData* GetTrainCurrentHolder() const;
    float GetTrainSpeed() const override { return _trainSpeed; }

    void LoadTrainTypeDataToReceiver(int32_t newTrainIndex, const std::string& customData);
    void UpdateWithDefaultTrain(int32_t trainID);
    // False, with the shown train left as it is, when the record does not decode.
    bool UpdateWithCustomTrain(const std::string& customTrainData);
    void PrepareForDefaultTrain();
    void PrepareForCustomTrain();
    void LoadRedactorPrefabToCustomTrain(const engine::Template* prefab, const RedactorCarriageData& entry);
    static void ClearChildren(engine::Transform* holder);
    static std::vector<engine::GameObject*> GetDirectChildrenArray(engine::Transform* holder);

private:
    bool IsAdmin() const;
};
