/*
 * Trades a watched advert for stored distance. GetMore takes the shop's purchase lock and requests
 * an advert; OnSuccess or OnFailure then answers with an id. A success stores the reward first and
 * uploads the stats only when there is a connection and a saved log-in. ResetToDefault finishes a
 * rewarded run, with or without an upload, and releases the lock.
 */
#include "game/economy/shop/GetRewardForAdWatch.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/economy/shop/ShopManager.h"

using GlobalMonetization::GlobalAdvertisementManager;

void GetRewardForAdWatch::Start() {
    if (auto* ads = GlobalAdvertisementManager::Instance()) ads->Init(this);
    _shopManager = engine::Ref<ShopManager>(engine::FindObjectOfType<ShopManager>(true));
    if (auto* label = km.get()) label->SetText(std::to_string(engine::KeyValueStore::Current().GetInt("km", 0)));
}

void GetRewardForAdWatch::SetLog(const std::string& key) {
    if (auto* label = logT.get()) label->SetText(Localization::Localization::GetLocalizedText(key));
}

void GetRewardForAdWatch::SetProcessing(bool value) {
    if (auto* shop = _shopManager.get()) shop->SetPurchaseProcessing(value);
}

void GetRewardForAdWatch::GetMore() {
    if (auto* shop = _shopManager.get(); shop && shop->IsPurchaseProcessing()) return;
    // The count grows in OnSuccess only, so an advert that failed does not use up one of the
    // three.
    if (_adWatchCount >= ADWatchLimit) {
        SetLog("Ad limit reached");
        return;
    }
    auto* ads = GlobalAdvertisementManager::Instance();
    if (!ads) {
        // Nothing could ever answer the request, so the lock would never clear.
        engine::Log::Warning("GetRewardForAdWatch: no advert manager in this run");
        SetLog("Retry later");
        return;
    }
    // Locked before the request: if an answer came within the call itself, locking afterwards
    // would leave the shop locked.
    SetProcessing(true);
    SetLog("Processing");
    ads->ShowRewardedAd(_adID);
}

void GetRewardForAdWatch::OnSuccess(std::optional<int> id) {
    // An empty id compares unequal to any number, so an answer without an id is ignored like one
    // meant for another request.
    if (id != _adID) return;
    ++_adWatchCount;
    ProgressCounter::Add("km", RewardKm);
    auto& store = engine::KeyValueStore::Current();
    // Saved before the upload, so the reward is kept locally whatever the server answers.
    store.Save();
    if (Cloud::Service::IsInternetAvailable() && Cloud::Service::IsLocalLoginSaved()) {
        Cloud::Service::StartUpdateUserStats(this, store.GetInt("km", 0), store.GetInt("coins", 0));
        return;
    }
    ResetToDefault();
}

void GetRewardForAdWatch::ResetToDefault() {
    SetLog("Success!");
    if (auto* label = km.get()) label->SetText(std::to_string(engine::KeyValueStore::Current().GetInt("km", 0)));
    if (auto* s = onPur.get()) s->Play();
    SetProcessing(false);
}

// Neither the count nor the distance changes here; releasing the lock lets the player try again.
void GetRewardForAdWatch::OnFailure(std::optional<int> id, const std::string& message) {
    if (id != _adID) return;
    SetLog("Retry later");
    engine::Log::Info(message);
    SetProcessing(false);
}
