#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The scene's head-light state: the current lamp mode and the listeners that show it (the lamp
// switcher of every placed train model, and in a room the front-light sync). Not stored.
class FrontLightsData : public engine::Component {
public:
    enum class FrontLightsMode : int32_t {
        Off = 0,
        White2HeadlightOff = 1,
        White2HeadlightOn = 2,
        RedWhiteHeadlightOn = 3,
    };

    class IUpdateFrontLightsListener {
    public:
        virtual ~IUpdateFrontLightsListener() = default;
        virtual void OnFrontLightsModeChanged(FrontLightsMode frontLightsMode) = 0;
    };

    // Index into the mode table; set in the scene. The room's front-light sync writes it directly
    // and then calls ForceUpdateFrontLights.
    int32_t frontLightModeIndex = 0;

    // Appends the listener and tells it the current mode at once, whatever was pushed last, so a
    // train model placed later shows the lamps the others show.
    void RegisterUpdateFrontLightsListener(IUpdateFrontLightsListener* listener);
    // Removes the first occurrence only; a listener registered twice stays once.
    void UnregisterUpdateFrontLightsListener(IUpdateFrontLightsListener* listener);
    // The head-light button: the next mode, wrapping after the last.
    void SwitchFrontLights();
    // Pushes the mode to every listener when the index differs from the one pushed last.
    void ForceUpdateFrontLights();

    static constexpr int32_t ModeCount = 4;
    // Whether an index names a mode of the table (the index may come from a peer).
    static bool IsValidIndex(int32_t index) { return index >= 0 && index < ModeCount; }

private:
    const std::array<FrontLightsMode, ModeCount> _frontLightModes = {
        FrontLightsMode::Off, FrontLightsMode::White2HeadlightOff, FrontLightsMode::White2HeadlightOn,
        FrontLightsMode::RedWhiteHeadlightOn};
    int32_t _lastFrontLightModeIndex = -1;
    std::vector<engine::Ref<IUpdateFrontLightsListener>> _iUpdateFrontLightsListeners;
    bool _badIndexLogged = false;
    bool CheckIndex();
};
