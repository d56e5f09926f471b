#pragma once
#include "game/economy/shop/ShopEntry.h"

// A character skin of the shop: bought for coins, then selected with the same button.
class SkinData : public ShopEntry {
public:
    int id = 0;  // the skin's model among the avatar's skins
    engine::Ref<engine::AudioSource> onPurchaseSuccessfulSound;

    void LoadStatus() override;
    void OnButtonPurchasePressed() override;

    bool isOwned() const { return _owned; }

protected:
    engine::AudioSource* successSound() const override { return onPurchaseSuccessfulSound.get(); }

private:
    bool _owned = false;
};
