/*
 * Reads a stored integer, adds to it within the int range and writes it back; saving the store is
 * left to the caller.
 */
#include "game/economy/progress/ProgressCounter.h"

#include <cstdint>
#include <limits>

#include "engine/storage/KeyValueStore.h"

namespace ProgressCounter {

int SaturatingAdd(int value, int amount) {
    // Summed in 64 bits because the int sum could overflow: 2147483647 + 15 is 2147483662 here and
    // comes back as 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void Add(const std::string& key, int amount) {
    auto& store = engine::KeyValueStore::Current();
    store.SetInt(key, SaturatingAdd(store.GetInt(key, 0), amount));
}

}  // namespace ProgressCounter
