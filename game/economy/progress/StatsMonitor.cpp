/*
 * Runs an endless routine that copies the stored "coins" and "km" into their labels, then waits
 * before reading again; a null label is skipped without stopping the loop.
 */
#include "game/economy/progress/StatsMonitor.h"

#include <string>

#include "engine/storage/KeyValueStore.h"

void StatsMonitor::Start() { StartRoutine(Refresh()); }

engine::Routine StatsMonitor::Refresh() {
    while (true) {
        auto& store = engine::KeyValueStore::Current();
        if (auto* label = coins.get()) label->SetText(std::to_string(store.GetInt("coins", 0)));
        if (auto* label = km.get()) label->SetText(std::to_string(store.GetInt("km", 0)));
        co_await engine::Seconds(RefreshSeconds);
    }
}
