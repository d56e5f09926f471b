/*
 * Reads the unit id as stored, still scrambled; UnitId in the advert manager unscrambles it.
 */
#include "game/economy/ads/AdvertisementPerformanceData.h"

#include "engine/platform/Settings.h"

namespace GlobalMonetization {

std::string AdvertisementPerformanceData::RewardedAdUnitId() {
    return engine::Settings::Current().GetString("adverts.rewardedUnitId");
}

}  // namespace GlobalMonetization
