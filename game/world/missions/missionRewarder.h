#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// Pays a mission's coins the first time it starts for a mission key; later starts show 0.
class missionRewarder : public engine::Component {
public:
    std::string missionId;
    int32_t rewardCoins = 0;
    engine::Ref<engine::TextLabel> coinsText;

    void Start() override;
};
