/*
 * Sends the locally stored distance and coins to the account, and does nothing without a
 * connection or a saved log-in.
 */
#include "game/economy/progress/CloudGameStatsUpdater.h"

#include "engine/storage/KeyValueStore.h"
#include "game/economy/cloud/Service.h"

namespace Cloud {

void CloudGameStatsUpdater::UpdateStatsFromPrefs() {
    if (!Service::IsInternetAvailable() || !Service::IsLocalLoginSaved()) return;
    auto& store = engine::KeyValueStore::Current();
    Service::StartUpdateUserStats(this, store.GetInt("km", 0), store.GetInt("coins", 0));
}

}  // namespace Cloud
