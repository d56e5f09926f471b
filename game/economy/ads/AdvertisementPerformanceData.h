#pragma once
#include <string>

namespace GlobalMonetization {

// The advert network's unit id for rewarded adverts, kept scrambled in the deployment
// settings ("adverts.rewardedUnitId").
struct AdvertisementPerformanceData {
    static std::string RewardedAdUnitId();
};

}  // namespace GlobalMonetization
