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
        int fps = static_cast<int>(std::ceil(static_cast<float>(_frameCount) / _timer));
        label->SetText("FPS: " + std::to_string(fps));
    }
    _frameCount = 0;
    // The surplus carries over, so the readout keeps its two-second beat.
    _timer -= _updateInterval;
}

}  // namespace UISettingsWindow
