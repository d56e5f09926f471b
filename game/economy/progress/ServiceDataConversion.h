#pragma once
#include <string>

#include "game/economy/cloud/IServiceListener.h"

namespace Cloud {

// Moves the player's progress between the stored settings ("km", "coins", sk1.., item1..,
// mission1..) and the account record (kms, coins, skins text, items text, mission count).
class ServiceDataConversion {
public:
    static constexpr const char* SkinPrefix = "sk";
    static constexpr const char* ItemPrefix = "item";
    static constexpr const char* MissionPrefix = "mission";
    static constexpr int MaxDownloadedMissions = 1000;
    // Owned keys written per list of a downloaded record.
    static constexpr int MaxDownloadedOwned = 1000;

    // The download: overwrites the stored progress with the record and writes the store out.
    // Every skin and item key in range is cleared first, so ownership the record does not list
    // is lost locally. Only pieces that are owned keys of the list's prefix are written (sk25
    // is, "km" or "sk4x" is not), at most MaxDownloadedOwned per list; the rest are dropped
    // with a warning.
    static void ParseAndSaveCloudDataToPrefs(int kms, int coins, const std::string& skins, const std::string& items,
                                             int missions);
    // Uploads the whole stored progress; the outcome reaches listener.
    static void GetLocalDataAndUploadToCloud(IServiceListener* listener);
    // Uploads distance, coins and the owned lists (after a purchase); the outcome reaches listener.
    static void GetLocalShopDataAndUploadToCloud(IServiceListener* listener);

    // The stored side of the record, read now.
    static int LocalMissionCount();
};

}  // namespace Cloud
