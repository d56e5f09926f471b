/*
 * Checks every frame whether the train has made a proper stop and, on the first such frame, pays a
 * random number of coins, shows and sounds the reward and tells the locomotive swap manager. The
 * _isReceivedHere flag then blocks further payment until no station is loaded.
 */
#include "game/world/StationStopMonitor.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/LocomotiveReplaceManager.h"

void StationStopMonitor::Start() {
    locationsLoadManager = engine::FindObjectOfType<LocationsLoadManager>();
    trainController = engine::FindObjectOfType<DefaultTrainController>();
    globalDoorController = engine::FindObjectOfType<GlobalDoorController>();
    advancedCarriageDoorData = engine::FindObjectOfType<AdvancedCarriageDoorData>();
    locomotiveReplaceManager = engine::FindObjectOfType<LocomotiveReplaceManager>();
}

// Each missing piece counts as not stopped: no loaded station, no door source reporting an open
// door, or no train controller. Either door source is enough. Both ends of the window are
// included, so with limits -5 and 5 a train at z = 5 still qualifies.
bool StationStopMonitor::IsProperToStop() const {
    if (!locationsLoadManager || !locationsLoadManager->IsStationLoaded()) return false;
    bool doorOpen = (globalDoorController && globalDoorController->isOpen) ||
                    (advancedCarriageDoorData && advancedCarriageDoorData->AtLeastOneDoorOpened());
    if (!doorOpen || !trainController) return false;
    float z = trainController->transform()->position().z;
    if (z < minDistOfStop || z > maxDistOfStop) return false;
    return trainController->speed == 0.0f;
}

void StationStopMonitor::Update() {
    if (IsProperToStop()) {
        // The conditions hold for many frames during one stop; without this return the player
        // would be paid on each of them.
        if (_isReceivedHere) return;
        int n = engine::Random::Range(11, 19);
        if (money) money->SetText("+" + std::to_string(n));
        if (moneyMessage) moneyMessage->SetActive(true);
        if (onSuccessAudio) onSuccessAudio->Play();
        ProgressCounter::Add(SettingsKeys::Coins, n);
        _isReceivedHere = true;
        if (locomotiveReplaceManager) locomotiveReplaceManager->UpdateConfigs();
        return;
    }
    // Closing the doors or moving off does not clear the flag, so reopening them at the same
    // station pays nothing more.
    if (locationsLoadManager && !locationsLoadManager->IsStationLoaded()) _isReceivedHere = false;
}
