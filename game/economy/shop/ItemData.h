#pragma once
#include "game/economy/shop/ShopEntry.h"

// An item of the shop: bought once, then shown as owned; included items are owned by all.
class ItemData : public ShopEntry {
public:
    engine::Ref<engine::AudioSource> onPur;

    void LoadStatus() override;
    void OnButtonPurchasePressed() override;

protected:
    engine::AudioSource* successSound() const override { return onPur.get(); }
};
