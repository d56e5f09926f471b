#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/IServiceListener.h"

class ShopManager;

// What the item and skin entries share: an ownership key bought for coins, changed locally
// first, uploaded with the owned lists, and given back when the upload fails.
class ShopEntry : public engine::Component, public Cloud::IServiceListener {
public:
    int price = 0;
    std::string tag;  // the ownership key ("sk3", "item7")
    bool isIncluded = false;
    engine::Ref<engine::Button> buttonPurchase;
    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<engine::GameObject> iconCoin;

    void Start() override;

    virtual void LoadStatus() = 0;
    virtual void OnButtonPurchasePressed() = 0;
    void StartPurchase();
    void OnPurchaseServerFailed();

    void OnUpdateShopUserDataSuccess() override;
    void OnUpdateShopUserDataFailed(const std::string& msg) override;
    void OnUserNotFound() override;
    void OnPasswordIncorrect() override;

protected:
    virtual engine::AudioSource* successSound() const = 0;
    bool IsOwnedKeySet() const;
    void SetPriceText(const std::string& text);
    void ShowCoin(bool shown);
    void SetButtonUsable(bool usable);

    engine::Ref<ShopManager> _shopManager;
};
