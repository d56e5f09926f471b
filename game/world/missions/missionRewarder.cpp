/*
 * Reads the mission's flag, pays on it and only then sets it, so the read has to stay ahead of the
 * write.
 */
#include "game/world/missions/missionRewarder.h"

#include "engine/storage/KeyValueStore.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/interface/settings/SettingsKeys.h"

void missionRewarder::Start() {
    auto& store = engine::KeyValueStore::Current();
    int32_t reward = store.GetInt(missionId, 0) == 1 ? 0 : rewardCoins;
    if (auto* label = coinsText.get()) label->SetText(std::to_string(reward));
    // An unpaid mission worth 0 adds nothing but is still marked.
    if (reward != 0) ProgressCounter::Add(SettingsKeys::Coins, reward);
    store.SetInt(missionId, 1);
}
