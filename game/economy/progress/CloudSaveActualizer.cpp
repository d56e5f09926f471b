/*
 * Reconciles local progress with the account through a chain of service callbacks. Start asks for
 * the ban status, a clear answer leads to the account request, and that answer is compared with
 * the local store. A difference opens the conflict window, where the player's pick is only
 * recorded until Next is pressed; then either the local data is uploaded or the cloud data is
 * written locally. The cloud values wait in the _temp members between the answer and that press.
 */
#include "game/economy/progress/CloudSaveActualizer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/progress/OwnedList.h"
#include "game/economy/progress/ServiceDataConversion.h"

namespace Cloud {

namespace {

// Looks the translation up by the English text itself, so changing a literal here also changes its
// lookup key.
std::string L(const std::string& english) { return Localization::Localization::GetLocalizedText(english); }

}  // namespace

bool CloudSaveActualizer::HasCheckedSavesThisSession() {
    return engine::Runtime::Current().Get<Session>()._hasCheckedSavesThisSession;
}

// Builds both columns of the window, so the local and cloud figures line up row by row.
std::string CloudSaveActualizer::FormatStats(int kms, int coins, int skins, int items, int missions) {
    return "KM: " + std::to_string(kms) + "\n" + L("Coins:") + " " + std::to_string(coins) + "\n" + L("Skins:") +
           " " + std::to_string(skins) + "\n" + L("Items:") + " " + std::to_string(items) + "\n" + L("Missions:") +
           " " + std::to_string(missions);
}

void CloudSaveActualizer::Show(const std::string& text) {
    if (auto* label = messageText.get()) label->SetText(text);
}

void CloudSaveActualizer::Start() {
    if (!Service::IsInternetAvailable()) {
        // The run's mark stays unset, so a later scene start with a connection still reconciles.
        if (Service::IsLocalLoginSaved()) Show(L("Network error"));
        return;
    }
    // The buttons are wired before the once-per-run check, so they also respond in instances that
    // skip the reconciliation.
    if (auto* b = selectLocal.get()) b->onClick.AddListener([this] { OnLocalSaveSelect(); }, this);
    if (auto* b = selectCloud.get()) b->onClick.AddListener([this] { OnCloudSaveSelect(); }, this);
    if (auto* b = buttonNext.get()) b->onClick.AddListener([this] { OnNextButtonClicked(); }, this);

    auto& session = engine::Runtime::Current().Get<Session>();
    if (session._hasCheckedSavesThisSession) return;
    // Set before any answer: whatever the outcome, the run reconciles only once.
    session._hasCheckedSavesThisSession = true;
    Service::StartGetBanStatus(this);
}

// A ban stops the chain before any account data is requested. The ban check itself runs without a
// log-in; only the steps after it need one.
void CloudSaveActualizer::OnGetBanStatusSuccess(bool isBanned) {
    if (isBanned) {
        if (auto* ban = banLoader.get()) ban->SetActive(true);
        return;
    }
    if (!Service::IsLocalLoginSaved()) return;
    Show(L("Welcome back, ") + Service::GetUsername() + "!");
    Service::StartGetAllUserData(this);
}

// Only logged: the account request is not made, and since the run's mark is already set, a later
// scene start does not try again.
void CloudSaveActualizer::OnGetBanStatusFailed(const std::string& msg) { engine::Log::Error(msg); }

void CloudSaveActualizer::OnGetAllUserDataSuccess(int kms, int coins, const std::string& skins,
                                                  const std::string& items, int missions) {
    auto& store = engine::KeyValueStore::Current();
    // The account sends owned things as list texts, while the local side counts stored entries by
    // prefix up to a fixed amount; both are brought down to counts here.
    const int cloudItems = static_cast<int>(OwnedList::Split(items).size());
    const int cloudSkins = static_cast<int>(OwnedList::Split(skins).size());
    const int localKms = store.GetInt("km", 0);
    const int localCoins = store.GetInt("coins", 0);
    const int localItems = OwnedList::CountOwned(ServiceDataConversion::ItemPrefix, Service::ItemsAmount);
    const int localSkins = OwnedList::CountOwned(ServiceDataConversion::SkinPrefix, Service::SkinsAmount);
    const int localMissions = ServiceDataConversion::LocalMissionCount();
    // Owned sets compare by size only: the window lists counts, not which skins.
    const bool differ = kms != localKms || coins != localCoins || cloudItems != localItems ||
                        cloudSkins != localSkins || missions != localMissions;
    // One differing figure is enough: equal distance but 500 coins against 450 opens the window.
    // When all are equal it is not opened and nothing is written.
    if (differ) {
        if (auto* window = saveConflictWindow.get()) window->SetActive(true);
        if (auto* label = cloudSaveStats.get())
            label->SetText(FormatStats(kms, coins, cloudSkins, cloudItems, missions));
        if (auto* label = localSaveStats.get())
            label->SetText(FormatStats(localKms, localCoins, localSkins, localItems, localMissions));
    }
    // Kept past this callback because the player chooses later. The full skin and item texts are
    // stored, not the counts, since writing the cloud copy locally needs the lists.
    _tempKms = kms;
    _tempCoins = coins;
    _tempSkins = skins;
    _tempItems = items;
    _tempMissions = missions;
}

void CloudSaveActualizer::OnGetAllUserDataFailed(const std::string& msg) { Show(msg); }
void CloudSaveActualizer::OnUserNotFound() { Show(L("User not found, try log in again")); }
void CloudSaveActualizer::OnPasswordIncorrect() { Show(L("Access denied, try log in again")); }
void CloudSaveActualizer::OnUpdateAllUserDataSuccess() { Show(L("Data synchronized")); }
void CloudSaveActualizer::OnUpdateAllUserDataFailed(const std::string& msg) { Show(msg); }

// Marks the pick and reveals Next; no data moves yet, so the player can still switch to the other
// copy.
void CloudSaveActualizer::OnLocalSaveSelect() {
    if (auto* o = selectLocalOutline.get()) o->SetActive(true);
    if (auto* o = selectCloudOutline.get()) o->SetActive(false);
    if (auto* b = buttonNext.get()) b->gameObject()->SetActive(true);
    _userChoice = UserChoice::LocalSave;
}

void CloudSaveActualizer::OnCloudSaveSelect() {
    if (auto* o = selectCloudOutline.get()) o->SetActive(true);
    if (auto* o = selectLocalOutline.get()) o->SetActive(false);
    if (auto* b = buttonNext.get()) b->gameObject()->SetActive(true);
    _userChoice = UserChoice::CloudSave;
}

void CloudSaveActualizer::OnNextButtonClicked() {
    // Its listeners no longer run once it is non-interactable, so the pick is acted on once.
    if (auto* b = buttonNext.get()) b->SetInteractable(false);
    if (auto* window = saveConflictWindow.get()) window->SetActive(false);
    Show(L("Processing"));
    // The upload reports back through OnUpdateAllUserDataSuccess or OnUpdateAllUserDataFailed,
    // which replace the "Processing" text.
    if (_userChoice == UserChoice::LocalSave) {
        ServiceDataConversion::GetLocalDataAndUploadToCloud(this);
    } else {
        // This branch waits for no service answer, so it shows the closing message itself.
        ServiceDataConversion::ParseAndSaveCloudDataToPrefs(_tempKms, _tempCoins, _tempSkins, _tempItems,
                                                            _tempMissions);
        Show(L("Data synchronized"));
    }
}

}  // namespace Cloud
