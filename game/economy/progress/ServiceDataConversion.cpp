/*
 * Copies progress both ways between the local store and the account record. A download clears the
 * known ownership and mission keys, writes the record's values over them and saves once at the
 * end. The uploads read the store at the moment of the call, so a caller must have written its
 * changes before it asks for one. OwnedList does the conversion between keys and texts in both
 * directions.
 */
#include "game/economy/progress/ServiceDataConversion.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/progress/OwnedList.h"

namespace Cloud {

namespace {

// Writes 0 instead of removing the keys; readers test for exactly 1, so 0 and an absent key both
// mean not owned.
void ClearRange(const std::string& prefix, int amount) {
    auto& store = engine::KeyValueStore::Current();
    for (int i = 1; i <= amount; ++i) store.SetInt(prefix + std::to_string(i), 0);
}

// The record is outside input: a piece naming any other key ("km", "password", "fpsLimit")
// would overwrite progress, a setting or the stored log-in, and an endless list would fill the
// store. Only owned keys of this list's prefix are written, and only so many.
void MarkOwned(const std::string& text, const std::string& prefix, const char* list) {
    auto& store = engine::KeyValueStore::Current();
    // Counts writes, not distinct keys, so a key repeated in the text uses up the cap each time.
    int written = 0;
    int notKeys = 0;
    int overCap = 0;
    for (const auto& key : OwnedList::Split(text)) {
        if (!OwnedList::IsOwnedKey(key, prefix)) ++notKeys;
        else if (written >= ServiceDataConversion::MaxDownloadedOwned) ++overCap;
        else {
            store.SetInt(key, 1);
            ++written;
        }
    }
    // One summary line for the whole list, so a long bad text cannot flood the log with a warning
    // per piece.
    if (notKeys + overCap > 0)
        engine::Log::Warning("[Cloud] Account record " + std::string(list) + ": dropped " + std::to_string(notKeys) +
                             " pieces that are not " + prefix + " keys and " + std::to_string(overCap) +
                             " beyond the first " + std::to_string(ServiceDataConversion::MaxDownloadedOwned));
}

}  // namespace

void ServiceDataConversion::ParseAndSaveCloudDataToPrefs(int kms, int coins, const std::string& skins,
                                                         const std::string& items, int missions) {
    auto& store = engine::KeyValueStore::Current();
    // Clearing has to come before the marking below, which would otherwise be wiped out again.
    ClearRange(SkinPrefix, Service::SkinsAmount);
    ClearRange(ItemPrefix, Service::ItemsAmount);
    ClearRange(MissionPrefix, Service::MissionsAmount);
    store.SetInt("coins", coins);
    store.SetInt("km", kms);
    MarkOwned(skins, SkinPrefix, "skins");
    MarkOwned(items, ItemPrefix, "items");
    // A corrupt record must not fill the store with millions of keys.
    if (missions > MaxDownloadedMissions) {
        engine::Log::Warning("[Cloud] Account record mission count " + std::to_string(missions) + " capped at " +
                             std::to_string(MaxDownloadedMissions));
        missions = MaxDownloadedMissions;
    }
    // The record holds a count and not which missions were done, so the first ones are marked: 3
    // sets mission1, mission2 and mission3. Zero or a negative count marks none.
    for (int i = 1; i <= missions; ++i) store.SetInt(MissionPrefix + std::to_string(i), 1);
    store.Save();
}

int ServiceDataConversion::LocalMissionCount() { return OwnedList::CountOwned(MissionPrefix, Service::MissionsAmount); }

void ServiceDataConversion::GetLocalDataAndUploadToCloud(IServiceListener* listener) {
    auto& store = engine::KeyValueStore::Current();
    int kms = store.GetInt("km", 0);
    int coins = store.GetInt("coins", 0);
    std::string skins = OwnedList::Build(SkinPrefix, Service::SkinsAmount);
    std::string items = OwnedList::Build(ItemPrefix, Service::ItemsAmount);
    Service::StartUpdateAllUserData(listener, kms, coins, skins, items, LocalMissionCount());
}

// Leaves the mission count out of the upload. ShopEntry calls this right after it has changed
// coins and ownership in the store, and receives the answer as listener.
void ServiceDataConversion::GetLocalShopDataAndUploadToCloud(IServiceListener* listener) {
    auto& store = engine::KeyValueStore::Current();
    int kms = store.GetInt("km", 0);
    int coins = store.GetInt("coins", 0);
    std::string skins = OwnedList::Build(SkinPrefix, Service::SkinsAmount);
    std::string items = OwnedList::Build(ItemPrefix, Service::ItemsAmount);
    Service::StartUpdateShopUserData(listener, kms, coins, skins, items);
}

}  // namespace Cloud
