/*
 * Declares a component that receives both the advert's outcome and the answer to the stats upload
 * that follows it, so a single object carries the exchange from the button press to the unlocked
 * shop.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ads/IAdEventHandler.h"
#include "game/economy/cloud/IServiceListener.h"

class ShopManager;

// The shop entry that grants distance for a watched rewarded advert, a few times per visit.
class GetRewardForAdWatch : public engine::Component,
                            public GlobalMonetization::IAdEventHandler,
                            public Cloud::IServiceListener {
public:
    // Checked against _adWatchCount, which is a plain member and not stored, so a new component
    // starts again from 0.
    static constexpr int ADWatchLimit = 3;
    static constexpr int RewardKm = 15;

    engine::Ref<engine::TextLabel> logT;
    engine::Ref<engine::TextLabel> km;
    engine::Ref<engine::AudioSource> onPur;

    void Start() override;

    void GetMore();
    void ResetToDefault();

    void OnSuccess(std::optional<int> id) override;
    void OnFailure(std::optional<int> id, const std::string& message) override;

    // These four answers end alike: the reward is already in the local store, so even a failed
    // upload finishes the run and releases the lock.
    void OnUpdateUserStatsSuccess() override { ResetToDefault(); }
    void OnUpdateUserStatsFailed(const std::string&) override { ResetToDefault(); }
    void OnUserNotFound() override { ResetToDefault(); }
    void OnPasswordIncorrect() override { ResetToDefault(); }

    int adWatchCount() const { return _adWatchCount; }

private:
    void SetLog(const std::string& key);
    void SetProcessing(bool value);

    engine::Ref<ShopManager> _shopManager;
    // Sent with the advert request and compared with the id in each answer.
    int _adID = 1;
    int _adWatchCount = 0;
};
