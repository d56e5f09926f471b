#include "game/train/lights/FrontLightsData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

bool FrontLightsData::CheckIndex() {
    if (IsValidIndex(frontLightModeIndex)) {
        _badIndexLogged = false;
        return true;
    }
    // Said once per bad value: a broken index arriving every frame must not flood the log.
    if (!_badIndexLogged)
        engine::Log::Warning("Front lights mode index " + std::to_string(frontLightModeIndex) +
                             " is outside the mode table; lamps left as they are");
    _badIndexLogged = true;
    return false;
}

void FrontLightsData::RegisterUpdateFrontLightsListener(IUpdateFrontLightsListener* listener) {
    if (!listener) return;
    _iUpdateFrontLightsListeners.emplace_back(listener);
    if (CheckIndex()) listener->OnFrontLightsModeChanged(_frontLightModes[frontLightModeIndex]);
}

void FrontLightsData::UnregisterUpdateFrontLightsListener(IUpdateFrontLightsListener* listener) {
    auto it = std::find_if(_iUpdateFrontLightsListeners.begin(), _iUpdateFrontLightsListeners.end(),
                           [&](const engine::Ref<IUpdateFrontLightsListener>& r) { return r.address() == listener; });
    if (it != _iUpdateFrontLightsListeners.end()) _iUpdateFrontLightsListeners.erase(it);
}

void FrontLightsData::SwitchFrontLights() {
    int32_t next = frontLightModeIndex + 1;
    // An index outside the table (written by a peer) starts the cycle again from Off.
    if (next >= ModeCount || next < 0) next = 0;
    frontLightModeIndex = next;
    ForceUpdateFrontLights();
}

void FrontLightsData::ForceUpdateFrontLights() {
    if (frontLightModeIndex == _lastFrontLightModeIndex) return;
    if (!CheckIndex()) return;
    _lastFrontLightModeIndex = frontLightModeIndex;
    const FrontLightsMode mode = _frontLightModes[frontLightModeIndex];
    // A snapshot, so a listener may register or unregister from inside its callback.
    auto snapshot = _iUpdateFrontLightsListeners;
    for (auto& r : snapshot)
        if (auto* l = r.get()) l->OnFrontLightsModeChanged(mode);
}
