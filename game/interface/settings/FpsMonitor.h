#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace UISettingsWindow {

// The frame-rate readout, averaged over two seconds of real time.
class FpsMonitor : public engine::Component {
public:
    engine::Ref<engine::TextLabel> outputText;

    void Update() override;

private:
    float _updateInterval = 2.0f;
    float _timer = 0;
    int _frameCount = 0;
};

}  // namespace UISettingsWindow
