/*
 * Lets one button buy a skin and, once it is owned, select it. LoadStatus derives the text and
 * button state from the store, and the press handler relies on the _owned flag it leaves behind.
 */
#include "game/economy/shop/SkinData.h"

#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/shop/ShopManager.h"

namespace {
std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }
}  // namespace

void SkinData::LoadStatus() {
    auto& store = engine::KeyValueStore::Current();
    if (isIncluded) {
        _owned = true;
        SetPriceText(L("Select"));
    } else {
        _owned = IsOwnedKeySet();
        SetButtonUsable(_owned || store.GetInt("coins", 0) >= price);
        SetPriceText(_owned ? L("Select") : std::to_string(price));
        ShowCoin(!_owned);
    }
    // Comes last so that it replaces the "Select" or price text set above.
    if (store.GetInt("skin", 0) == id) SetPriceText(L("Selected"));
}

void SkinData::OnButtonPurchasePressed() {
    // Covers selecting too: the refresh below would redraw an entry whose purchase is still
    // waiting for its answer.
    if (auto* shop = _shopManager.get(); shop && shop->IsPurchaseProcessing()) return;
    if (!_owned) {
        StartPurchase();
        return;
    }
    engine::KeyValueStore::Current().SetInt("skin", id);
    SetPriceText(L("Selected"));
    // Redraws the previously selected skin, which goes back to "Select".
    if (auto* shop = _shopManager.get()) shop->ConfigureAllProductsInShop();
}
