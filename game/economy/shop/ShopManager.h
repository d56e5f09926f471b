#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/IServiceListener.h"

// The coin shop's controller: the distance purchase, the one purchase-in-progress lock of the
// scene, the message windows and the refresh of every entry.
class ShopManager : public engine::Component, public Cloud::IServiceListener {
public:
    engine::Ref<engine::Button> buyKmButton;
    engine::Ref<engine::GameObject> buyKmButtonCoinIcon;
    engine::Ref<engine::TextLabel> totalKmDrivedInfo;
    engine::Ref<engine::TextLabel> kmPriceText;
    engine::Ref<engine::TextLabel> kmRewardAfterPurchaseText;
    int kmPriceInCoins = 0;
    int kmRewardAfterPurchase = 0;
    engine::Ref<engine::AudioSource> onPurchaseResultSound;
    engine::Ref<engine::GameObject> notLoggedInWindow;
    engine::Ref<engine::GameObject> noInternetConnectionWindow;
    engine::Ref<engine::GameObject> onErrorOccured;
    engine::Ref<engine::Button> exitStoreButton;
    engine::Ref<engine::TextLabel> errorOccuredText;

    bool IsPurchaseProcessing() const { return _isPurchaseProcessing; }
    void SetPurchaseProcessing(bool value);

    void Start() override;

    void OnPurchaseKmPressed();
    // Refreshes the distance entry and every skin and item entry, shown or not: an entry on a
    // hidden tab would otherwise keep the state of before a purchase.
    void ConfigureAllProductsInShop();
    void ConfigurePurchaseKmButton();
    void OnNoInternetConnection();
    void OnNotLoggedIn();
    void OnPurchaseFailed(const std::string& msg);
    void OnPurchaseServerFailed();

    void OnUpdateUserStatsSuccess() override;
    void OnUpdateUserStatsFailed(const std::string& msg) override;
    void OnUserNotFound() override;
    void OnPasswordIncorrect() override;

    // The checks every coin purchase makes before it changes anything, in order; false when the
    // purchase must not start (the reason is already shown or logged).
    bool MayStartPurchase(int price);

private:
    bool _isPurchaseProcessing = false;
};
