#pragma once
#include "game/multiplayer/InitialPlayerData.h"
#include "game/multiplayer/PlayerData.h"

// What the room-wide components need of a room avatar (the multiplayer walker): the spawner's
// hand-off and the look that arrives in "ConfigPlayerData". The avatar lives on an object with
// its own NetworkView.
class IRoomAvatar {
public:
    virtual ~IRoomAvatar() = default;
    virtual void InitializeFromSpawner(const InitialPlayerData& data) = 0;
    virtual void LoadPlayerDataFromServer(const PlayerData& data) = 0;
};
