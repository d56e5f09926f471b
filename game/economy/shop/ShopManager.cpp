/*
 * Controls the coin shop: it sells distance for coins, and holds the lock and the start checks
 * that the skin and item entries use as well. The distance purchase changes the store, uploads the
 * stats and waits for one of the listener callbacks. Each callback brings the labels and buttons
 * in line with the store and releases the lock, and a failure first reverses both changes.
 */
#include "game/economy/shop/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/SkinData.h"

namespace {
std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }
int Stored(const char* key) { return engine::KeyValueStore::Current().GetInt(key, 0); }
void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}
}  // namespace

// The exit button follows the lock, so the player cannot use it to leave while an answer is still
// due.
void ShopManager::SetPurchaseProcessing(bool value) {
    _isPurchaseProcessing = value;
    if (auto* exit = exitStoreButton.get()) exit->SetInteractable(!value);
}

void ShopManager::Start() {
    if (auto* b = buyKmButton.get()) b->onClick.AddListener([this] { OnPurchaseKmPressed(); }, this);
    ConfigureAllProductsInShop();
}

bool ShopManager::MayStartPurchase(int price) {
    // Tested first and without a message: a second press during an upload is simply ignored.
    if (_isPurchaseProcessing) return false;
    // An exact balance is enough: 200 coins at a price of 200 pass and leave 0.
    if (Stored("coins") < price) {
        engine::Log::Warning("Not enough coins!");
        return false;
    }
    if (!Cloud::Service::IsInternetAvailable()) {
        OnNoInternetConnection();
        return false;
    }
    if (!Cloud::Service::IsLocalLoginSaved()) {
        OnNotLoggedIn();
        return false;
    }
    return true;
}

void ShopManager::OnPurchaseKmPressed() {
    if (!MayStartPurchase(kmPriceInCoins)) return;
    SetPurchaseProcessing(true);
    if (auto* b = buyKmButton.get()) b->SetInteractable(false);
    Show(buyKmButtonCoinIcon, false);
    SetLabel(kmPriceText, L("Processing"));
    // Both counters change before the upload line reads them back. With a price of 100 and a
    // reward of 50, 250 coins and 900 km are sent as 150 and 950.
    ProgressCounter::Add("coins", -kmPriceInCoins);
    ProgressCounter::Add("km", kmRewardAfterPurchase);
    Cloud::Service::StartUpdateUserStats(this, Stored("km"), Stored("coins"));
}

void ShopManager::ConfigureAllProductsInShop() {
    ConfigurePurchaseKmButton();
    auto& rt = engine::Runtime::Current();
    for (auto* skin : rt.FindObjectsOfType<SkinData>(true)) skin->LoadStatus();
    for (auto* item : rt.FindObjectsOfType<ItemData>(true)) item->LoadStatus();
}

// Also ends the "Processing" look of a purchase, since it writes the price again and brings the
// coin icon back.
void ShopManager::ConfigurePurchaseKmButton() {
    if (auto* b = buyKmButton.get()) b->SetInteractable(Stored("coins") >= kmPriceInCoins);
    SetLabel(totalKmDrivedInfo, std::to_string(Stored("km")));
    SetLabel(kmPriceText, std::to_string(kmPriceInCoins));
    SetLabel(kmRewardAfterPurchaseText, std::to_string(kmRewardAfterPurchase));
    Show(buyKmButtonCoinIcon, true);
}

void ShopManager::OnNoInternetConnection() { Show(noInternetConnectionWindow, true); }

void ShopManager::OnNotLoggedIn() { Show(notLoggedInWindow, true); }

void ShopManager::OnPurchaseFailed(const std::string& msg) {
    Show(onErrorOccured, true);
    SetLabel(errorOccuredText, msg);
}

// Reverses the two additions of OnPurchaseKmPressed by the same amounts, so progress made in the
// meantime stays. The labels are refreshed after that, because they are read from the store.
void ShopManager::OnPurchaseServerFailed() {
    ProgressCounter::Add("coins", kmPriceInCoins);
    ProgressCounter::Add("km", -kmRewardAfterPurchase);
    ConfigurePurchaseKmButton();
    SetPurchaseProcessing(false);
}

void ShopManager::OnUpdateUserStatsSuccess() {
    // Every entry is refreshed, not just this one, since the lower balance may put other entries
    // out of reach.
    ConfigureAllProductsInShop();
    if (auto* s = onPurchaseResultSound.get()) s->Play();
    SetPurchaseProcessing(false);
}

// Answers the distance purchase alone; skin and item entries listen to their own uploads and only
// call OnPurchaseFailed for the window.
void ShopManager::OnUpdateUserStatsFailed(const std::string& msg) {
    OnPurchaseServerFailed();
    OnPurchaseFailed(msg);
}

void ShopManager::OnUserNotFound() {
    OnPurchaseServerFailed();
    OnNotLoggedIn();
}

void ShopManager::OnPasswordIncorrect() {
    OnPurchaseServerFailed();
    OnPurchaseFailed("User password incorrect");
}
