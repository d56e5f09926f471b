#include "game/interface/hud/DefaultTrainStatsOutput.h"

#include <algorithm>

#include "engine/text/Utf8.h"
#include "game/data/Localization/Localization.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"

namespace {
std::string L(const char* key) { return Localization::Localization::GetLocalizedText(key); }
}  // namespace

void DefaultTrainStatsOutput::Start() {
    _telegramHint = L("Subscribe Telegram\n@Tarnwickhub");
    _speedPrefix = L("Speed: ");
    _kmhSuffix = L(" km/h");
    _ownRoutePrefix = L("Route: ");
    _kmLeftSuffix = L(" km left");
    _nextCityPrefix = L("Next city in: ");
    _kmSuffix = L(" km");
    _locationPrefix = L("Location: ");
}

std::string DefaultTrainStatsOutput::GetTrimmedRouteName(const std::string& rawName) {
    if (rawName.empty()) return "";
    if (rawName != _lastRawRouteName) {
        _lastRawRouteName = rawName;
        _formattedRouteName = engine::utf8::Truncate(rawName, MaxRouteNameLength);
    }
    return _formattedRouteName;
}

std::string DefaultTrainStatsOutput::BuildText() {
    if (_showStatsButtonPressed) return _telegramHint;
    int speed = trainController ? trainController->GetDisplaySpeed() : 0;
    std::string speedLine = _speedPrefix + std::to_string(speed) + _kmhSuffix;
    if (!locationsLoadManager) return speedLine;
    const LocationsLoadManager& t = *locationsLoadManager;
    if (t.IsCustomRouteApplied) {
        int left = std::max(0, t.GetCustomRouteLength() - t.CurrentCustomRouteLoadedLocation - 1);
        return speedLine + "\n" + _ownRoutePrefix + GetTrimmedRouteName(t.CustomRouteName) + "\n" +
               std::to_string(left) + _kmLeftSuffix;
    }
    int toNext = t.TargetLocationsBetweenStations - t.CurrentLocationsDrivedBetweenStations;
    return speedLine + "\n" + _nextCityPrefix + std::to_string(toNext) + _kmSuffix + "\n" + _locationPrefix +
           t.CurrentCityLoadedName;
}

void DefaultTrainStatsOutput::Update() {
    if (!tripStatsText) return;
    std::string text = BuildText();
    if (text == _lastStatsText) return;
    _lastStatsText = text;
    tripStatsText->SetText(text);
}
