/*
 * Carries out a coin purchase shared by the shop's entries. StartPurchase changes the store first,
 * then uploads with itself as listener; a success refreshes the whole shop, and a failure takes
 * the change back. The ShopManager lock is held from StartPurchase until one of the answers
 * arrives.
 */
#include "game/economy/shop/ShopEntry.h"

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/economy/progress/ServiceDataConversion.h"
#include "game/economy/shop/ShopManager.h"

void ShopEntry::Start() {
    _shopManager = engine::Ref<ShopManager>(engine::FindObjectOfType<ShopManager>(true));
    if (auto* b = buttonPurchase.get()) b->onClick.AddListener([this] { OnButtonPurchasePressed(); }, this);
}

bool ShopEntry::IsOwnedKeySet() const { return engine::KeyValueStore::Current().GetInt(tag, 0) == 1; }

void ShopEntry::SetPriceText(const std::string& text) {
    if (auto* l = priceText.get()) l->SetText(text);
}

void ShopEntry::ShowCoin(bool shown) {
    if (auto* icon = iconCoin.get()) icon->SetActive(shown);
}

void ShopEntry::SetButtonUsable(bool usable) {
    if (auto* b = buttonPurchase.get()) b->SetInteractable(usable);
}

void ShopEntry::StartPurchase() {
    auto* shop = _shopManager.get();
    // Without a shop manager there is no lock to hold, so the purchase does not start.
    if (!shop || !shop->MayStartPurchase(price)) return;
    shop->SetPurchaseProcessing(true);
    ShowCoin(false);
    SetButtonUsable(false);
    SetPriceText(Localization::Localization::GetLocalizedText("Processing"));
    // Coins and ownership must both be in the store before the upload, which reads them from
    // there: 500 coins at a price of 200 go out as 300.
    ProgressCounter::Add("coins", -price);
    engine::KeyValueStore::Current().SetInt(tag, 1);
    Cloud::ServiceDataConversion::GetLocalShopDataAndUploadToCloud(this);
}

void ShopEntry::OnPurchaseServerFailed() {
    engine::KeyValueStore::Current().SetInt(tag, 0);
    // Added back instead of restoring a remembered balance, so coins gained while the upload ran
    // are kept.
    ProgressCounter::Add("coins", price);
    ShowCoin(true);
    // Runs after the key and coins are restored, because it works out the button and text from
    // them.
    LoadStatus();
    if (auto* shop = _shopManager.get()) shop->SetPurchaseProcessing(false);
}

void ShopEntry::OnUpdateShopUserDataSuccess() {
    auto* shop = _shopManager.get();
    // The refresh covers this entry too and replaces its "Processing" text.
    if (shop) shop->ConfigureAllProductsInShop();
    if (auto* s = successSound()) s->Play();
    if (shop) shop->SetPurchaseProcessing(false);
}

void ShopEntry::OnUpdateShopUserDataFailed(const std::string& msg) {
    OnPurchaseServerFailed();
    if (auto* shop = _shopManager.get()) shop->OnPurchaseFailed(msg);
}

// Undoes the purchase first, then opens the log-in window where the other failures show an error
// text.
void ShopEntry::OnUserNotFound() {
    OnPurchaseServerFailed();
    if (auto* shop = _shopManager.get()) shop->OnNotLoggedIn();
}

void ShopEntry::OnPasswordIncorrect() {
    OnPurchaseServerFailed();
    if (auto* shop = _shopManager.get()) shop->OnPurchaseFailed("User password incorrect");
}
