#pragma once
#include <cstdint>

// One avatar's look as "ConfigPlayerData" carries it, in wire order.
struct PlayerData {
    int32_t playerID = 0;  // the avatar's view id
    int32_t skinIndex = 0;
    int32_t itemIndex = 0;
    bool inTrain = false;
};
