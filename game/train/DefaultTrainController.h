#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SO/TrainsDB.h"
#include "game/economy/ads/IAdEventHandler.h"

class LocationsLoadManager;

// The free-drive train controller: it carries the chosen train's model on its object and moves
// it once per fixed step by the speed model. The menu and drive start share this component.
class DefaultTrainController : public engine::Component, public GlobalMonetization::IAdEventHandler {
public:
    // Told when a drive starts.
    class IOnControllerListener {
    public:
        virtual ~IOnControllerListener() = default;
        virtual void OnGameStarted() = 0;
    };

    // World units per fixed step along the object's z; never above 0.
    float speed = 0;
    // Set in the scene.
    engine::Ref<engine::GameObject> aeroexpressIcon;
    engine::Ref<engine::GameObject> informatorButton;
    engine::Ref<engine::TextLabel> submitButtonText;
    engine::Ref<engine::TextLabel> logText;
    engine::Ref<engine::GameObject> trainSelectMenuCanvas;
    engine::Ref<engine::GameObject> trainControlCanvas;
    engine::Ref<engine::GameObject> onEndRewardCanvas;
    engine::Ref<engine::GameObject> npcMovable;
    engine::Ref<engine::GameObject> locker;
    SO::TrainsDB* trainData = nullptr;  // the run's catalogue (a runtime slot, not a scene object)
    engine::Ref<LocationsLoadManager> locationsLoadManager;
    bool gameStarted = false;
    bool speedLocked = false;

    void FixedUpdate() override;

    void EnginePointerDown() { _isAdd = true; }
    void EnginePointerUp() { _isAdd = false; }
    void BrakesPointerDown() { _isDis = true; }
    void BrakesPointerUp() { _isDis = false; }

    void LockTrainSpeed() { speedLocked = true; }
    void SetNewMovementDirection(bool reversed) { _reversedMovement = reversed; }
    void UpdateTrainMass(float totalMass);
    void UpdateTrainHolder(int32_t newIndex);

    SO::TrainData* GetActiveTrainData() const;
    bool IsRedactorUsedAndTrainPerformanceAndNull() const;
    int32_t GetDisplaySpeed() const;
    float GetRealSpeed() const { return _reversedMovement ? -speed : speed; }
    SO::TrainType GetTrainType() const;
    engine::GameObject* GetTrain() const { return _loadedTrain.get(); }
    bool IsTrainAccelerating() const { return _isAdd; }
    bool IsTrainBraking() const { return _isDis; }
    float GetActualCabinPosX() const;
    float GetActualCabinPosY() const;
    // No duplicate check: a listener registered twice hears the start twice.
    void RegisterListener(IOnControllerListener* newListener) { _onControllerListeners.Add(newListener); }
    // The treadmill has loaded the route's last city: the end-of-route screen takes over.
    void OnSuccessFinishRoute();

    // Train menu and drive start.
    void Start() override;
    void MainMenuSelectDefaultTrain(int32_t index);
    void MainMenuSubmitButtonPressed();
    void StartGame();
    // The drive is under way: the start event to the listeners, and the screen kept awake. Every
    // way into a drive ends here, the train editor's included, or the door controls stay dead.
    void NotifyGameStarted();
    bool IsRedactorAvailable() const;
    void PrepareControllerForRedactor();
    void UnlockAdsTrains();
    void ShowRewardedAd();
    void OnSuccess(std::optional<int> id) override;
    void OnFailure(std::optional<int> id, const std::string& message) override;

private:
    // The speed model of one fixed step: reads the pedals and the active record, moves the object.
    void MoveTrain();
    void PlaceTrain(int32_t index);
    void RefreshMenu();
    engine::Routine PlaceFirstTrainNextFrame();
    engine::Routine UnlockAdsTrainsNextFrame();

    bool _isAdd = false;
    bool _isDis = false;
    bool _redactorUsed = false;
    bool _reversedMovement = false;
    int32_t _selectedTrain = 0;
    int32_t _playerDriveDistanceKm = 0;
    float _trainMassKg = 0;
    engine::Ref<engine::GameObject> _loadedTrain;
    int32_t _adID = 0;
    engine::ListenerList<IOnControllerListener> _onControllerListeners;
    bool _faultLogged = false;  // a broken record is reported once, not every step
};
