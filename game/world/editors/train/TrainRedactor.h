/*
 * Holds the train editor's scene links, its button handlers and the state they share. The button
 * handlers change the train through the private helpers, the advert callbacks can open the editor,
 * and the route chooser reaches it through ITrainRedactorLink. The created records and the spawned
 * objects describe the same vehicles in the same order, and every method that changes one list
 * changes the other.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/economy/ads/IAdEventHandler.h"
#include "game/world/editors/RedactorCarriageData.h"
#include "game/world/editors/route/TrainRedactorLink.h"

namespace engine {
class BoxCollider;
class Button;
class TextLabel;
struct Template;
class Transform;
}  // namespace engine
namespace SO {
class TrainsDB;
}
class DefaultCamerasManager;
class DefaultTrainController;
class LocationsLoadManager;

// The train editor: one locomotive, then carriages coupled one behind the other in the editor
// yard; the last vehicle slides and can be deleted. Once the player has chosen a route it hands
// the train to the drive and removes itself.
class TrainRedactor : public engine::Component,
                      public GlobalMonetization::IAdEventHandler,
                      public ITrainRedactorLink {
public:
    // Set in the scene.
    SO::TrainsDB* trainData = nullptr;
    // Distance the last vehicle moves in one fixed update while a slide button is held.
    float carriageMoveSpeed = 0;
    engine::Ref<engine::TextLabel> hintText;
    engine::Ref<engine::GameObject> locomotivesSelectionPanel;
    engine::Ref<engine::GameObject> carriagesSelectionPanel;
    engine::Ref<engine::GameObject> passengerCarriagesCategoryPanel;
    engine::Ref<engine::GameObject> freightCarriagesCategoryPanel;
    engine::Ref<engine::GameObject> specialCarriagesCategoryPanel;
    engine::Ref<engine::GameObject> additionalCarriagesCategoryPanel;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> openInventoryButton;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::TextLabel> redactorNonAvailableProvideWatchingAdsCanvasLogText;
    engine::Ref<engine::GameObject> redactorCanvas;
    engine::Ref<engine::GameObject> redactorNonAvailableProvideWatchingAdsCanvas;  // may be absent
    engine::Ref<engine::GameObject> trainControlCanvas;
    engine::Ref<engine::GameObject> mainMenuCanvas;
    engine::Ref<engine::BoxCollider> triggerTrain;
    // Parent of the vehicles placed here. It is hidden again when the last one is deleted.
    engine::Ref<engine::GameObject> theTrain;
    engine::Ref<engine::GameObject> cameraContainer;
    engine::Ref<engine::GameObject> frontCam;  // may be absent
    engine::Ref<engine::GameObject> nearCam;   // may be absent
    engine::Ref<engine::GameObject> npcMovable;
    engine::Ref<LocationsLoadManager> locationsLoadManager;
    engine::Ref<DefaultCamerasManager> camerasManager;
    // Required for opening: without it, or once its game has started, the menu press does nothing.
    engine::Ref<DefaultTrainController> trainController;

    void Start() override;
    void FixedUpdate() override;

    void MainMenuRedactorButtonPressed();
    bool IsRedactorAvailable() const;
    void CancelWatchingAdsPressed();
    void ShowRewardedAd();
    // Repeats the menu press when the id is this editor's own; an empty or different id is
    // ignored.
    void OnSuccess(std::optional<int> id) override;
    void OnFailure(std::optional<int> id, const std::string& message) override;

    // Works once per train; another locomotive can be chosen only after a reset.
    void SelectLocomotiveFromUI(int index);
    void SelectDefaultCarriageFromUI(int index);
    void SelectPostCarriageFromUI();
    void SelectRestCarriageFromUI();
    // Takes a catalogue code above 2000, not a position in a list.
    void SelectAdditionalCarriageFromUI(int code);
    void OnPassengerSelected();
    void OnFreightSelected();
    void OnSpecialSelected();
    void OnAdditionalSelected();
    // The buttons only set flags; the movement itself happens in FixedUpdate for as long as a flag
    // stays set.
    void OnLeftDown() { _onMoveLeftPressed = true; }
    void OnLeftUp() { _onMoveLeftPressed = false; }
    void OnRightDown() { _onMoveRightPressed = true; }
    void OnRightUp() { _onMoveRightPressed = false; }
    // Removes the last vehicle only. When none is left, the editor returns to the locomotive
    // panel.
    void DeleteCarriage();
    void OnTrainCreated();
    void FinishUsingRedactorAndGoNext() override;

    // Records in train order, locomotive first when the train was built here. The reference shows
    // later edits too, so copy it to keep a snapshot.
    const std::vector<RedactorCarriageData>& GetCreatedTrain() const { return _createdTrain; }
    // Adopts a train the slots have rebuilt: the editor goes on from its last vehicle.
    void ConfigureLoadedCustomTrain(engine::GameObject* lastTarget, std::vector<RedactorCarriageData> train,
                                    std::vector<engine::Ref<engine::GameObject>> spawnedCars);

    const std::vector<engine::Ref<engine::GameObject>>& spawnedCars() const { return _spawnedCars; }
    engine::GameObject* loadedCar() const { return _loadedCar.get(); }
    bool isReadyToDrive() const { return _isReadyToDrive; }
    bool isEditing() const { return _editing; }

private:
    void OpenRedactor();
    // The caller must have passed CanPlaceCarriage and checked the template, as neither is tested
    // again here.
    void PlaceCarriage(const engine::Template* tpl, int32_t code);
    bool CanPlaceCarriage();
    void ResetRedactor();
    void ShowCategory(const engine::Ref<engine::GameObject>& panel);
    void ShowCarriagePanels();
    void SetHint(const std::string& englishKey);

    int32_t _carOrderIndex = 0;
    bool _onMoveLeftPressed = false;
    bool _onMoveRightPressed = false;
    // Set by placing a locomotive or adopting a loaded train. It blocks a second locomotive and
    // lets carriages be added.
    bool _isReadyToDrive = false;
    // The vehicle that slides, and the one the next carriage is measured from. Deleting moves it
    // back to the previous vehicle.
    engine::Ref<engine::GameObject> _loadedCar;
    int32_t _adID = 1;
    bool _adHasBeenWatchedByPlayer = false;
    // Parallel to _spawnedCars: entry i in both is the same vehicle, so push and pop them
    // together.
    std::vector<RedactorCarriageData> _createdTrain;
    std::vector<engine::Ref<engine::GameObject>> _spawnedCars;
    // The cameras' place before editing, filled in by OpenRedactor and valid for a reset only
    // after it has run.
    engine::Ref<engine::Transform> _frontCamDefaultParent;
    engine::Ref<engine::Transform> _nearCamDefaultParent;
    engine::Vector3 _frontCamDefaultLocalPos;
    engine::Vector3 _nearCamDefaultLocalPos;
    bool _editing = false;  // the editor screen is open; a late advert reward must not reopen it
};
