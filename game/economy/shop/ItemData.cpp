/*
 * Shows an item as owned or for sale and starts its purchase. LoadStatus works from the store each
 * time, so it can be repeated after coins or ownership change.
 */
#include "game/economy/shop/ItemData.h"

#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"

void ItemData::LoadStatus() {
    if (isIncluded || IsOwnedKeySet()) {
        SetButtonUsable(false);
        ShowCoin(false);
        SetPriceText(Localization::Localization::GetLocalizedText("Have it"));
        return;
    }
    SetPriceText(std::to_string(price));
    SetButtonUsable(engine::KeyValueStore::Current().GetInt("coins", 0) >= price);
}

void ItemData::OnButtonPurchasePressed() {
    if (!isIncluded) StartPurchase();
}
