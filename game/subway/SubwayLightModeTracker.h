#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace SubwayMode {

class SubwayCameraSwitcher;
class SubwayLightModeSwitcher;
class SubwayLocationLoader;
class SubwayTunnelPositionsData;

// Chooses the light mode from where the active camera is: tunnel light inside a tunnel
// stretch, outside light while the first chunk is present, station light otherwise.
class SubwayLightModeTracker : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void ConfigLightModes();
    void ReloadTunnelPositionsData(SubwayTunnelPositionsData* data);

    bool inTunnel() const { return _inTunnel; }

private:
    engine::Ref<SubwayCameraSwitcher> _cameraSwitcher;
    engine::Ref<SubwayTunnelPositionsData> _subwayTunnelPositionsData;
    engine::Ref<SubwayLightModeSwitcher> _subwayLightModeSwitcher;
    engine::Ref<SubwayLocationLoader> _subwayLocationLoader;
    bool _inTunnel = false;
};

}  // namespace SubwayMode
