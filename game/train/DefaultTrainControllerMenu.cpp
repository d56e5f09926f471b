// The menu side of DefaultTrainController: set-up, train choice with its unlock rule, the start
// button, the drive start and the advert unlock.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/CatalogueRules.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/RouteChooserLink.h"
#include "game/world/LocationsLoadManager.h"

namespace {
std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }
// An empty slot is skipped, so a scene may leave such an object unset.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Only the model of train 0 is placed here, one frame later. RefreshMenu is not called, so caption
// and status keep their scene texts until a train is chosen or an advert result arrives.
void DefaultTrainController::Start() {
    if (auto* ads = GlobalMonetization::GlobalAdvertisementManager::Instance()) ads->Init(this);
    if (trainData)
        for (SO::TrainData* t : trainData->AllTrains) t->available = false;
    StartRoutine(PlaceFirstTrainNextFrame());
    Show(trainSelectMenuCanvas, true);
    Show(trainControlCanvas, false);
    Show(npcMovable, false);
    Show(aeroexpressIcon, false);
    Show(locker, false);
    UnlockAdsTrains();
}

engine::Routine DefaultTrainController::PlaceFirstTrainNextFrame() {
    co_await engine::NextFrame();
    PlaceTrain(0);
}

// The old model goes first, even when the index turns out bad or the record has no model;
// _loadedTrain is then null, and so is GetTrain().
void DefaultTrainController::PlaceTrain(int32_t index) {
    if (_loadedTrain) engine::Destroy(_loadedTrain.get());
    _loadedTrain = nullptr;
    if (!trainData || index < 0 || static_cast<size_t>(index) >= trainData->AllTrains.size()) {
        engine::Log::Error("Train menu: no train at index " + std::to_string(index));
        return;
    }
    const SO::TrainData* t = trainData->AllTrains[static_cast<size_t>(index)];
    if (!t->Prefab) {
        engine::Log::Warning("Train menu: train \"" + t->name + "\" has no model");
        return;
    }
    // Parented under this object, so the model moves with it and its TrainHitboxAndMassMonitor
    // finds this controller through its parents.
    _loadedTrain = engine::Instantiate(*t->Prefab, transform());
}

// Works in two steps: every train's flag drops to false now, and the records with MinKm below 0
// get Unlock() one frame later. Code that reads the flags in between sees the cleared state.
void DefaultTrainController::UnlockAdsTrains() {
    if (trainData)
        for (SO::TrainData* t : trainData->AllTrains) t->available = false;
    StartRoutine(UnlockAdsTrainsNextFrame());
}

engine::Routine DefaultTrainController::UnlockAdsTrainsNextFrame() {
    co_await engine::NextFrame();
    if (!trainData) co_return;
    for (SO::TrainData* t : trainData->AllTrains)
        if (t->MinKm < 0) t->Unlock();
}

void DefaultTrainController::MainMenuSelectDefaultTrain(int32_t index) {
    Show(locker, false);
    // Cached here for RefreshMenu and the submit button; before the first choice the cached value
    // is 0.
    _playerDriveDistanceKm = engine::KeyValueStore::Current().GetInt("km", 0);
    // Menu buttons pass scene-set indexes; a wrong one must not select a train that is not there.
    if (!trainData || index < 0 || static_cast<size_t>(index) >= trainData->AllTrains.size()) {
        engine::Log::Error("Train menu: no train at index " + std::to_string(index));
        return;
    }
    PlaceTrain(index);
    Show(aeroexpressIcon, index == trainData->AeroTrainIndex);
    // Set only after the range check, as RefreshMenu indexes AllTrains with it unchecked.
    _selectedTrain = index;
    RefreshMenu();
}

void DefaultTrainController::RefreshMenu() {
    const SO::TrainData& t = *trainData->AllTrains[static_cast<size_t>(_selectedTrain)];
    const int km = _playerDriveDistanceKm;
    std::string caption, status;
    bool repaintLine = false;
    // MinKm below 0 marks a train unlocked by advert. It must be tested first, because any
    // distance from 0 up would pass km >= MinKm.
    if (t.MinKm < 0) {
        if (t.available) {
            caption = "GO";
            status = L("This train is available");
            repaintLine = true;
        } else {
            caption = "AD";
            status = L("Watch AD to unlock");
        }
    } else if (km >= t.MinKm || t.available) {
        caption = "GO";
        status = L("This train is available");
        repaintLine = true;
        Show(locker, false);
    } else {
        caption = "-";
        // With MinKm 120 and km 45 the untranslated text is "Drive 75 KM to unlock". The spaces
        // around the number are part of the lookup keys.
        status = L("Drive ") + std::to_string(t.MinKm - km) + L(" KM to unlock");
        Show(locker, true);
    }
    if (repaintLine && t.Repaintable) status += L("\nYou can repaint the train in the store.");
    if (submitButtonText) submitButtonText->SetText(caption);
    if (logText) logText->SetText(status);
}

// Reads the store afresh instead of the distance cached at train choice; without a catalogue the
// answer is no.
bool DefaultTrainController::IsRedactorAvailable() const {
    return trainData && engine::KeyValueStore::Current().GetInt("km", 0) >= SO::EditorUnlockKm(*trainData);
}

void DefaultTrainController::MainMenuSubmitButtonPressed() {
    if (!trainData || _selectedTrain < 0 || static_cast<size_t>(_selectedTrain) >= trainData->AllTrains.size()) return;
    const SO::TrainData& t = *trainData->AllTrains[static_cast<size_t>(_selectedTrain)];
    // The same rule that RefreshMenu shows as GO. The MinKm >= 0 test keeps advert trains from
    // passing on distance alone. A train locked by distance meets neither branch, so the press
    // does nothing.
    if ((t.MinKm >= 0 && _playerDriveDistanceKm >= t.MinKm) || t.available) {
        if (IsRedactorAvailable()) {
            if (auto* chooser = engine::FindObjectOfType<IRouteChooser>()) {
                chooser->OfferChooseRouteType(IRouteChooser::RouteRedactorMode::Default);
            } else {
                // The chooser would start the drive later; without one the press would do nothing.
                engine::Log::Error("Train menu: the scene has no route chooser; starting the default route");
                StartGame();
            }
        } else {
            StartGame();
        }
    } else if (t.MinKm < 0) {
        ShowRewardedAd();
    }
}

void DefaultTrainController::StartGame() {
    gameStarted = true;
    if (locationsLoadManager) locationsLoadManager->LoadInitialDepoLocation();
    Show(trainSelectMenuCanvas, false);
    Show(trainControlCanvas, true);
    // A missing key reads as 0, so npcMovable is shown by default and a nonzero stored value hides
    // it.
    Show(npcMovable, engine::KeyValueStore::Current().GetInt("trafficEnabled", 0) == 0);
    if (trainData && _selectedTrain == trainData->AeroTrainIndex && locationsLoadManager)
        locationsLoadManager->SetAirportRoute();
    if (trainData && _selectedTrain >= 0 && static_cast<size_t>(_selectedTrain) < trainData->AllTrains.size() &&
        !trainData->AllTrains[static_cast<size_t>(_selectedTrain)]->RequiresInformator && informatorButton)
        engine::Destroy(informatorButton.get());
    // Last, so that listeners hear of the start after gameStarted is set and the canvases are
    // switched.
    NotifyGameStarted();
}

void DefaultTrainController::NotifyGameStarted() {
    _onControllerListeners.ForEach([](IOnControllerListener& l) { l.OnGameStarted(); });
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

// Marks the drive as started without raising the start event, which needs a separate call to
// NotifyGameStarted. The menu's model is removed, so GetTrain() returns null afterwards.
void DefaultTrainController::PrepareControllerForRedactor() {
    if (_loadedTrain) engine::Destroy(_loadedTrain.get());
    _loadedTrain = nullptr;
    if (informatorButton) engine::Destroy(informatorButton.get());
    gameStarted = true;
    _redactorUsed = true;
}

void DefaultTrainController::ShowRewardedAd() {
    if (auto* ads = GlobalMonetization::GlobalAdvertisementManager::Instance()) ads->ShowRewardedAd(_adID);
}

void DefaultTrainController::OnSuccess(std::optional<int> id) {
    // The answer must carry the id that ShowRewardedAd sent; one without an id is ignored too.
    if (!id || *id != _adID) return;
    UnlockAdsTrains();
    // Written directly, not through RefreshMenu: the flags were just cleared and Unlock() runs
    // next frame, so an advert train would still be shown as AD.
    if (submitButtonText) submitButtonText->SetText(L("GO"));
    if (logText) logText->SetText(L("This train is available"));
}

void DefaultTrainController::OnFailure(std::optional<int> id, const std::string& message) {
    if (!id || *id != _adID) return;
    if (logText) logText->SetText(L("AD is not ready, retry later"));
    engine::Log::Info(message);
}
