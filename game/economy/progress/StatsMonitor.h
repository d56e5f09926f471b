#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// The coin and distance labels, refreshed from the stored settings twice a second, so that
// any writer of "coins" or "km" shows up without telling them.
class StatsMonitor : public engine::Component {
public:
    engine::Ref<engine::TextLabel> coins;
    engine::Ref<engine::TextLabel> km;

    static constexpr float RefreshSeconds = 0.5f;

    void Start() override;

private:
    engine::Routine Refresh();
};
