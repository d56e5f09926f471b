#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace SubwayMode {

class SubwayLightModeTracker;

// Keeps one location present: the scene's own first chunk, then each underground location in
// turn, the last of which stays for good.
class SubwayLocationLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> currentLoadedChunk;
    std::vector<const engine::Template*> locations;

    void Start() override;

    void LoadNewLocation();
    bool IsUndergroundStationLocation() const { return _currentLocationIndex != -1; }
    int currentLocationIndex() const { return _currentLocationIndex; }

private:
    int _currentLocationIndex = -1;
    engine::Ref<SubwayLightModeTracker> _lightModeTracker;
};

}  // namespace SubwayMode
