/*
 * Looks up the route's reward through the LocationsLoadManager in the scene, adds it to the stored
 * coins and shows it. Without a manager the reward is 0.
 */
#include "game/world/ReceiveMoneyManager.h"

#include "engine/core/Runtime.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/world/LocationsLoadManager.h"

void ReceiveMoneyManager::Start() {
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    int reward = treadmill ? treadmill->GetRouteReward() : 0;
    ProgressCounter::Add(SettingsKeys::Coins, reward);
    if (outp) outp->SetText(std::to_string(reward));
}
