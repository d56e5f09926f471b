#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/hud/TripText.h"

class DefaultTrainController;
class LocationsLoadManager;

// The driving display: speed, then the distance to the next city and the city last reached,
// or on a custom route its name and the kilometres left.
class DefaultTrainStatsOutput : public engine::Component {
public:
    static constexpr int MaxRouteNameLength = 18;

    engine::Ref<engine::TextLabel> tripStatsText;
    engine::Ref<LocationsLoadManager> locationsLoadManager;
    engine::Ref<DefaultTrainController> trainController;

    void Start() override;
    void Update() override;
    void PointerDown() { _showStatsButtonPressed = true; }
    void PointerUp() { _showStatsButtonPressed = false; }
    // The first MaxRouteNameLength characters (code points, never bytes) of the name.
    const std::string& GetTrimmedRouteName(const std::string& rawName) { return _trip.GetTrimmedRouteName(rawName); }

private:
    void BuildText();

    bool _showStatsButtonPressed = false;
    TripText _trip{MaxRouteNameLength};
    std::string _telegramHint, _locationPrefix;
};
