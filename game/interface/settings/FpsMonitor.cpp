#include "game/interface/settings/FpsMonitor.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace UISettingsWindow {

void FpsMonitor::Update() {
    ++_frameCount;
    _timer += engine::Time::unscaledDeltaTime();
    if (_timer < _updateInterval) return;
    if (auto* label = outputText.get()) {
        // The summed frame times carry float noise: a steady 60 frames can come out as 60.000004,
        // which must not read as 61.
        float rate = static_cast<float>(_frameCount) / _timer;
        int fps = static_cast<int>(std::ceil(rate - 0.001f));
        label->SetText("FPS: " + std::to_string(fps));
    }
    _frameCount = 0;
    // The surplus carries over, so the readout keeps its two-second beat.
    _timer -= _updateInterval;
}

}  // namespace UISettingsWindow
