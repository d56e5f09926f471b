#pragma once
#include "engine/core/Component.h"
#include "game/economy/cloud/IServiceListener.h"

namespace Cloud {

// Pushes the stored distance and coins to the account when the scene asks (bound to an
// interface event); the answer is not used.
class CloudGameStatsUpdater : public engine::Component, public IServiceListener {
public:
    void UpdateStatsFromPrefs();
};

}  // namespace Cloud
