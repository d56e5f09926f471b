#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
struct Template;
class Transform;
}  // namespace engine
namespace SO {
class TrainsDB;
}
class DefaultCamerasManager;
class DefaultTrainController;
class LocationsLoadManager;
class StationStopMonitor;

// The locomotive swap at a proper stop: uncouple and drive the locomotive out, choose a new one,
// back it onto the carriages and couple. The swap button acts only while no swap is under way.
class LocomotiveReplaceManager : public engine::Component {
public:
    enum class SwapState { Idle, DrivingOut, Choosing, BackingUp };

    // Set in the scene.
    engine::Ref<engine::Button> activator;
    float replaceDist = 0;
    engine::Ref<engine::GameObject> replacePanel;
    engine::Ref<engine::GameObject> controlCanv;
    engine::Ref<engine::GameObject> replaceBoard;
    engine::Ref<engine::GameObject> hitchControls;
    engine::Ref<engine::GameObject> customTrain;
    engine::Ref<engine::AudioSource> hitchSound;
    engine::Ref<engine::AudioSource> crashSound;
    SO::TrainsDB* trainData = nullptr;
    // Found when the manager starts.
    engine::Ref<DefaultTrainController> trainController;
    engine::Ref<StationStopMonitor> stationStopMonitor;
    engine::Ref<DefaultCamerasManager> camerasManager;  // may be absent
    engine::Ref<LocationsLoadManager> locationsLoadManager;  // may be absent

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnActivatorClicked();
    void SetNewLocomotive(int index);
    void OnSubmit();
    void Finish();
    void ReturnToTheStart();
    void UpdateConfigs();
    void OnImpact();
    bool IsRedactorAvailable() const;
    engine::GameObject* GetTrain() const;

    static std::vector<engine::Transform*> GetCarriagesFromTrain(engine::GameObject* train);
    static engine::Transform* GetLocomotiveFromTrain(engine::GameObject* train);
    static std::vector<engine::GameObject*> GetLightsInObject(engine::Transform* target);

    SwapState state() const { return _state; }
    engine::Transform* currentLocomotive() const { return _thisLocomotive.get(); }

private:
    engine::Routine Replace();
    // While the backing locomotive touches a carriage it stays where the contact began.
    void HoldAtContact();

    SwapState _state = SwapState::Idle;
    engine::Ref<engine::GameObject> _thisTrain;
    engine::Ref<engine::Transform> _thisLocomotive;
    std::vector<engine::Ref<engine::Transform>> _theseCarriages;
    bool _carriagesTaken = false;
    std::vector<const engine::Template*> _locs;
    std::vector<engine::Ref<engine::GameObject>> _locLights;
    engine::Vector3 _initPos;
    engine::Ref<engine::GameObject> _temporarilyHiddenUI;
    // The choice ends only through its own confirm, not through whoever shows the controls.
    bool _submitted = false;
    bool _holdingAtContact = false;
    float _contactZ = 0;
};
