/*
 * Watches whether the active camera is inside a tunnel and has the light switcher change records
 * when that changes. Update detects the crossing, and ConfigLightModes picks the record from the
 * tunnel flag and the loader's location index.
 */
#include "game/subway/SubwayLightModeTracker.h"

#include "engine/core/Runtime.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayLightModeSwitcher.h"
#include "game/subway/SubwayLocationLoader.h"
#include "game/subway/SubwayTunnelPositionsData.h"

namespace SubwayMode {

void SubwayLightModeTracker::Start() {
    _cameraSwitcher = engine::FindObjectOfType<SubwayCameraSwitcher>();
    _subwayTunnelPositionsData = engine::FindObjectOfType<SubwayTunnelPositionsData>();
    _subwayLightModeSwitcher = GetComponent<SubwayLightModeSwitcher>();
    _subwayLocationLoader = engine::FindObjectOfType<SubwayLocationLoader>();
    if (SubwayLightModeSwitcher* lights = _subwayLightModeSwitcher.get())
        lights->ApplyMode(lights->externalLightMode, true);
}

void SubwayLightModeTracker::Update() {
    const SubwayTunnelPositionsData* tunnels = _subwayTunnelPositionsData.get();
    const SubwayCameraSwitcher* ring = _cameraSwitcher.get();
    if (!tunnels || !ring) return;
    const bool in = tunnels->IsTransformInTunnel(ring->GetActiveCameraTransform());
    // Acts only on a crossing, so the record isn't applied again every frame.
    if (in == _inTunnel) return;
    _inTunnel = in;
    ConfigLightModes();
}

// SubwayLocationLoader also calls this after a swap, because the new index can change the choice
// while _inTunnel stays the same.
void SubwayLightModeTracker::ConfigLightModes() {
    SubwayLightModeSwitcher* lights = _subwayLightModeSwitcher.get();
    if (!lights) return;
    const SubwayLocationLoader* loader = _subwayLocationLoader.get();
    // The tunnel outranks the location. Index -1 means no location has been swapped in yet, and a
    // missing loader is treated the same way.
    if (_inTunnel) lights->ApplyMode(lights->internalLightMode, false);
    else if (!loader || loader->currentLocationIndex() == -1) lights->ApplyMode(lights->externalLightMode, true);
    else lights->ApplyMode(lights->stationLightMode, false);
}

void SubwayLightModeTracker::ReloadTunnelPositionsData(SubwayTunnelPositionsData* data) {
    // The new data takes effect at the next Update, which compares it with the present _inTunnel.
    _subwayTunnelPositionsData = data;
}

}  // namespace SubwayMode
