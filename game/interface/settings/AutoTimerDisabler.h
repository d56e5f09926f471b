#pragma once
#include "engine/core/Component.h"

namespace UISettingsWindow {

// Hides its object a while after each time it is shown (a "saved" tick, a toast).
class AutoTimerDisabler : public engine::Component {
public:
    float disableTimeSeconds = 2;

    void OnEnable() override;
    void OnDisable() override;
    void DisableObject();
};

}  // namespace UISettingsWindow
