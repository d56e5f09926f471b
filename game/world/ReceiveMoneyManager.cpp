#include "game/world/ReceiveMoneyManager.h"

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/world/LocationsLoadManager.h"

void ReceiveMoneyManager::Start() {
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    int reward = treadmill ? treadmill->GetRouteReward() : 0;
    auto& store = engine::KeyValueStore::Current();
    store.SetInt("coins", store.GetInt("coins", 0) + reward);
    if (outp) outp->SetText(std::to_string(reward));
}
