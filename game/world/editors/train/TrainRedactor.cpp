/*
 * Runs the train editor from the menu press to the drive. The press, or an advert reward that
 * repeats it, opens the editor; the player then places a locomotive, adds carriages and slides or
 * deletes the last vehicle. Two lists, _createdTrain with the records and _spawnedCars with the
 * scene objects, grow and shrink together, while _loadedCar points at the last vehicle.
 * OnTrainCreated asks the route chooser for a route, and FinishUsingRedactorAndGoNext closes the
 * editor and starts the game. Both cameras hang on the locomotive meanwhile, so they are moved off
 * it on a reset or at the handover.
 */
#include "game/world/editors/train/TrainRedactor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/CatalogueRules.h"
#include "game/data/Localization/Localization.h"
#include "game/data/SO/TrainsDB.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/RouteChooserLink.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/editors/TrainSerializer.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Asks for the state in the hierarchy, so a canvas that is on but sits under a hidden parent
// counts as not shown.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one. With three entries 0 to 2 pass, while -1 and 3 fail.
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

void TrainRedactor::Start() {
    if (auto* ads = GlobalMonetization::GlobalAdvertisementManager::Instance()) ads->Init(this);
}

bool TrainRedactor::IsRedactorAvailable() const {
    // A player with no stored distance counts as 0 km. The limit itself is enough: if the
    // catalogue asks for 500, then 499 is refused and 500 passes.
    return trainData && engine::KeyValueStore::Current().GetInt("km", 0) >= SO::EditorUnlockKm(*trainData);
}

void TrainRedactor::MainMenuRedactorButtonPressed() {
    // The editor replaces the menu train, so it may open only while the player is still choosing:
    // a late or repeated advert reward must not tear down a train being driven or edited.
    if (_editing || !trainController || trainController->gameStarted) return;
    // The offer canvas counts too, because the menu is already hidden when the advert reward calls
    // this method again.
    if (!Shown(mainMenuCanvas) && !Shown(redactorNonAvailableProvideWatchingAdsCanvas)) return;
    if (IsRedactorAvailable() || _adHasBeenWatchedByPlayer) {
        trainController->PrepareControllerForRedactor();
        OpenRedactor();
    } else if (redactorNonAvailableProvideWatchingAdsCanvas) {
        Show(mainMenuCanvas, false);
        Show(redactorNonAvailableProvideWatchingAdsCanvas, true);
    }
}

void TrainRedactor::CancelWatchingAdsPressed() {
    Show(mainMenuCanvas, true);
    Show(redactorNonAvailableProvideWatchingAdsCanvas, false);
}

void TrainRedactor::ShowRewardedAd() {
    // The id sent here is the one OnSuccess and OnFailure compare with, so results of other
    // adverts are ignored.
    if (auto* ads = GlobalMonetization::GlobalAdvertisementManager::Instance()) ads->ShowRewardedAd(_adID);
}

void TrainRedactor::OnSuccess(std::optional<int> id) {
    if (!id || *id != _adID) return;
    // The flag must be set before the press is repeated, or the distance check would only show the
    // offer again. It stays set, so a later press also gets past that check.
    _adHasBeenWatchedByPlayer = true;
    MainMenuRedactorButtonPressed();
}

void TrainRedactor::OnFailure(std::optional<int> id, const std::string& message) {
    if (!id || *id != _adID) return;
    if (redactorNonAvailableProvideWatchingAdsCanvasLogText)
        redactorNonAvailableProvideWatchingAdsCanvasLogText->SetText(
            Localization::Localization::GetLocalizedText("AD is not ready, retry later"));
    Log::Info(message);
}

void TrainRedactor::OpenRedactor() {
    _editing = true;
    // The cameras' home parent and local position are taken now, before a locomotive becomes their
    // parent; ResetRedactor puts them back from these values.
    if (frontCam) {
        _frontCamDefaultParent = frontCam->transform()->parent();
        _frontCamDefaultLocalPos = frontCam->transform()->localPosition();
    }
    if (nearCam) {
        _nearCamDefaultParent = nearCam->transform()->parent();
        _nearCamDefaultLocalPos = nearCam->transform()->localPosition();
    }
    Show(mainMenuCanvas, false);
    Show(redactorNonAvailableProvideWatchingAdsCanvas, false);
    Show(redactorCanvas, true);
    if (camerasManager) camerasManager->SwitchCameraToNoclip();
    if (locationsLoadManager) locationsLoadManager->LoadRedactor();
    if (triggerTrain) triggerTrain->SetEnabled(false);
    Show(npcMovable, false);
    Show(openInventoryButton, false);
    Show(locomotivesSelectionPanel, true);
    Show(carriagesSelectionPanel, false);
    ShowCategory(nullptr);
}

void TrainRedactor::SetHint(const std::string& englishKey) {
    if (!hintText) return;
    // The English text doubles as the localization key. An empty key clears the hint without a
    // lookup.
    hintText->SetText(englishKey.empty() ? std::string() : Localization::Localization::GetLocalizedText(englishKey));
}

void TrainRedactor::ShowCategory(const Ref<GameObject>& panel) {
    // Turns on the panel that matches and turns off the others. With nullptr no existing panel
    // matches, so all of them close; an absent panel does match, but Show ignores it.
    for (auto* p : {&passengerCarriagesCategoryPanel, &freightCarriagesCategoryPanel, &specialCarriagesCategoryPanel,
                    &additionalCarriagesCategoryPanel})
        Show(*p, p->get() == panel.get());
}

void TrainRedactor::OnPassengerSelected() { ShowCategory(passengerCarriagesCategoryPanel); }
void TrainRedactor::OnFreightSelected() { ShowCategory(freightCarriagesCategoryPanel); }
void TrainRedactor::OnSpecialSelected() { ShowCategory(specialCarriagesCategoryPanel); }
void TrainRedactor::OnAdditionalSelected() { ShowCategory(additionalCarriagesCategoryPanel); }

void TrainRedactor::ShowCarriagePanels() {
    Show(theTrain, true);
    Show(locomotivesSelectionPanel, false);
    Show(carriagesSelectionPanel, true);
    OnPassengerSelected();
}

void TrainRedactor::SelectLocomotiveFromUI(int index) {
    if (_isReadyToDrive) {
        Log::Info("Locomotive already has been spawned");
        return;
    }
    // One index picks both the prefab and its performance holder, so it must fit both lists.
    // Everything is checked before anything is spawned, and a refused choice changes nothing.
    if (!trainData || !theTrain || !InRange(trainData->RedactorLocomotives, index) ||
        !InRange(trainData->LocomotiveOrderedHolders, index) || !trainData->RedactorLocomotives[index]) {
        Log::Error("Train editor: no locomotive at index " + std::to_string(index));
        return;
    }
    GameObject* loco = engine::Instantiate(*trainData->RedactorLocomotives[index], theTrain->transform(), true);
    _loadedCar = loco;
    trainData->CustomTrainPerformance = trainData->LocomotiveOrderedHolders[index];
    _isReadyToDrive = true;
    ShowCarriagePanels();
    SetHint("And now you can select carriages");
    // The world pose is kept, so the view does not jump when the cameras become children of the
    // locomotive.
    for (auto* cam : {&frontCam, &nearCam})
        if (*cam) (*cam)->transform()->SetParent(loco->transform(), true);
    // The record and the scene object are added as a pair; DeleteCarriage later pops both lists
    // together and relies on equal positions meaning the same vehicle.
    _createdTrain.emplace_back(true, index, loco->transform()->position().z);
    _spawnedCars.emplace_back(loco);
    if (deleteButton) deleteButton->SetInteractable(true);
}

// The common gate for the carriage buttons. It tells the player or the log about a missing
// locomotive or a full train; callers may use trainData and theTrain without a check once it
// returns true.
bool TrainRedactor::CanPlaceCarriage() {
    if (!_isReadyToDrive) {
        Log::Info("Locomotive has not been spawned");
        return false;
    }
    // A longer train could be neither saved nor sent to a room.
    if (_createdTrain.size() >= TrainSerializer::MaxVehicles) {
        SetHint("A train cannot have more than 256 vehicles");
        return false;
    }
    return trainData && theTrain;
}

void TrainRedactor::SelectDefaultCarriageFromUI(int index) {
    if (!CanPlaceCarriage()) return;
    // An index within the list can still hold no prefab, so the entry is tested as well.
    if (!InRange(trainData->RedactorCars, index) || !trainData->RedactorCars[index]) {
        Log::Error("Train editor: no carriage at index " + std::to_string(index));
        return;
    }
    PlaceCarriage(trainData->RedactorCars[index], index);
    SetHint("");
}

void TrainRedactor::SelectPostCarriageFromUI() {
    if (!CanPlaceCarriage() || !trainData->BaggageCar) return;
    PlaceCarriage(trainData->BaggageCar, trainData->BaggageCarGlobalIndex);
    SetHint("");
}

void TrainRedactor::SelectRestCarriageFromUI() {
    if (!CanPlaceCarriage() || !trainData->DiningCar) return;
    PlaceCarriage(trainData->DiningCar, trainData->DiningCarGlobalIndex);
    SetHint("");
}

void TrainRedactor::SelectAdditionalCarriageFromUI(int code) {
    if (!CanPlaceCarriage()) return;
    // The limit is exclusive: 2000 is refused here and 2001 goes on to the search.
    if (code <= 2000) {
        Log::Error("Train editor: wrong additional carriage code format " + std::to_string(code) +
                   " (codes of additional carriages are above 2000)");
        return;
    }
    const auto& codes = trainData->AdditionalCarIndexes;
    for (size_t i = 0; i < codes.size(); ++i) {
        // The code is looked up by value, and its position then selects the prefab in the parallel
        // AdditionalCars list. The first match decides: if it has no prefab, the loop ends and the
        // error below is logged.
        if (codes[i] != code) continue;
        if (i >= trainData->AdditionalCars.size() || !trainData->AdditionalCars[i]) break;
        SetHint("");
        PlaceCarriage(trainData->AdditionalCars[i], codes[i]);
        return;
    }
    Log::Error("Train editor: additional carriage " + std::to_string(code) + " not found");
}

void TrainRedactor::PlaceCarriage(const engine::Template* tpl, int32_t code) {
    float z = 0;
    if (_loadedCar) {
        auto* marker = _loadedCar->GetComponent<CarMoveManager>();
        // A carriage goes one length behind the previous one: with that one at local z 10 and a
        // carriageLength of 25, the new one stands at 35. Behind a locomotive, or a vehicle
        // without CarMoveManager, z stays 0. The offset starts from where the previous carriage is
        // now, so any sliding is included.
        if (marker && !marker->isLocomotive) z = _loadedCar->transform()->localPosition().z + marker->carriageLength;
    }
    GameObject* car = engine::Instantiate(*tpl, theTrain->transform(), true);
    car->transform()->SetLocalPosition({0, 0, z});
    car->SetName("clone" + std::to_string(_carOrderIndex));
    // Deleting a carriage does not take its number back: after clone0 and clone1, removing clone1
    // makes the next one clone2. Only a full reset starts again from 0.
    ++_carOrderIndex;
    _createdTrain.emplace_back(false, code, car->transform()->position().z);
    _spawnedCars.emplace_back(car);
    _loadedCar = car;
}

void TrainRedactor::FixedUpdate() {
    if (!_loadedCar || !(_onMoveLeftPressed || _onMoveRightPressed)) return;
    // Left wins while both buttons are held. The speed is a distance per fixed update, not per
    // second: 0.1 moves the vehicle by 0.1 on each call.
    const float step = _onMoveLeftPressed ? -carriageMoveSpeed : carriageMoveSpeed;
    _loadedCar->transform()->Translate({0, 0, step});
    // The record follows the vehicle on every step, so a save made after sliding stores the new
    // place. This relies on _loadedCar being the vehicle of the last record.
    if (!_createdTrain.empty()) _createdTrain.back().ChangeZPos(_loadedCar->transform()->position().z);
    SetHint("Select new carriages to create");
}

void TrainRedactor::DeleteCarriage() {
    if (_createdTrain.empty() || _spawnedCars.empty()) return;
    GameObject* removed = _spawnedCars.back().get();
    _spawnedCars.pop_back();
    _createdTrain.pop_back();
    // Removing the last remaining vehicle takes the editor back to choosing a locomotive. The
    // reset runs before the destroy because the cameras may still be children of that vehicle.
    if (_spawnedCars.empty() || _createdTrain.empty()) {
        _spawnedCars.clear();
        _createdTrain.clear();
        ResetRedactor();
        if (removed) engine::Destroy(removed);
        return;
    }
    GameObject* last = _spawnedCars.back().get();
    if (removed && last && !_createdTrain.back().CheckIsLoc()) {
        // The door panel travels with the train's last carriage.
        if (auto* panel = removed->GetComponentInChildren<AdvancedCarriageSettings>(true))
            panel->transform()->SetParent(last->transform(), false);
    }
    // Destroyed only after the door panel has moved, since a panel still attached would go with
    // the carriage.
    if (removed) engine::Destroy(removed);
    _loadedCar = last;
}

void TrainRedactor::ResetRedactor() {
    // The cameras go home before the locomotive they hang on is destroyed.
    if (frontCam) {
        frontCam->transform()->SetParent(_frontCamDefaultParent.get(), false);
        frontCam->transform()->SetLocalPosition(_frontCamDefaultLocalPos);
    }
    if (nearCam) {
        nearCam->transform()->SetParent(_nearCamDefaultParent.get(), false);
        nearCam->transform()->SetLocalPosition(_nearCamDefaultLocalPos);
    }
    _isReadyToDrive = false;
    _loadedCar = nullptr;
    _carOrderIndex = 0;
    Show(theTrain, false);
    if (trainData) trainData->CustomTrainPerformance = nullptr;
    if (deleteButton) deleteButton->SetInteractable(false);
    Show(locomotivesSelectionPanel, true);
    Show(carriagesSelectionPanel, false);
    ShowCategory(nullptr);
    SetHint("");
}

void TrainRedactor::OnTrainCreated() {
    // A loaded empty slot leaves the mark set with no vehicle; the drive needs a locomotive.
    const bool hasLocomotive = _isReadyToDrive && !_createdTrain.empty() && _createdTrain.front().CheckIsLoc();
    if (!hasLocomotive) {
        SetHint("Train must have locomotive!");
        return;
    }
    // The chooser is looked up at the moment of the press. It takes over from here and can call
    // back through ITrainRedactorLink; without one the train goes straight to the drive.
    if (auto* chooser = engine::FindObjectOfType<IRouteChooser>()) {
        chooser->OfferChooseRouteType(IRouteChooser::RouteRedactorMode::Redactor);
    } else {
        Log::Error("Train editor: the scene has no route chooser; driving the default route");
        FinishUsingRedactorAndGoNext();
    }
    Show(joystick, false);
}

void TrainRedactor::FinishUsingRedactorAndGoNext() {
    // Makes a second call harmless: the handover and the start event happen once per opened
    // editor.
    if (!_editing) return;
    _editing = false;
    Show(trainControlCanvas, true);
    if (locationsLoadManager) locationsLoadManager->ExitRedactor();
    if (triggerTrain) triggerTrain->SetEnabled(true);
    Show(joystick, true);
    Show(openInventoryButton, true);
    // The cameras leave the locomotive for the shared container and keep their world pose.
    for (auto* cam : {&frontCam, &nearCam})
        if (*cam && cameraContainer) (*cam)->transform()->SetParent(cameraContainer->transform(), true);
    Show(npcMovable, engine::KeyValueStore::Current().GetInt("trafficEnabled", 0) == 0);
    // The door controls and the screen's wake lock wait for the start event, as on a menu train.
    if (trainController) trainController->NotifyGameStarted();
    if (redactorCanvas) engine::Destroy(redactorCanvas.get());
    if (auto* offer = redactorNonAvailableProvideWatchingAdsCanvas.get()) engine::Destroy(offer);
    engine::Destroy(this);
}

// Takes over vehicles that already stand in the scene and spawns nothing. Both lists must have the
// same length and order, with lastTarget as their last vehicle, or sliding and deleting would act
// on the wrong one.
void TrainRedactor::ConfigureLoadedCustomTrain(GameObject* lastTarget, std::vector<RedactorCarriageData> train,
                                               std::vector<Ref<GameObject>> spawnedCars) {
    _isReadyToDrive = true;
    ShowCarriagePanels();
    SetHint("Your train has been successfully loaded");
    // Read before the move below, which leaves the parameter without its records.
    if (deleteButton) deleteButton->SetInteractable(!train.empty());
    _loadedCar = lastTarget;
    _createdTrain = std::move(train);
    _spawnedCars = std::move(spawnedCars);
}
