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

const std::string& DefaultTrainStatsOutput::GetTrimmedRouteName(const std::string& rawName) {
    static const std::string empty;
    if (rawName.empty()) return empty;
    if (rawName != _lastRawRouteName) {
        _lastRawRouteName = rawName;
        _formattedRouteName = engine::utf8::Truncate(rawName, MaxRouteNameLength);
    }
    return _formattedRouteName;
}

void DefaultTrainStatsOutput::BuildText(std::string& out) {
    // Appends into a kept buffer: the display is rebuilt every frame, and a steady frame must
    // not allocate. Short numbers fit the strings' own storage.
    out.clear();
    if (_showStatsButtonPressed) {
        out += _telegramHint;
        return;
    }
    int speed = trainController ? trainController->GetDisplaySpeed() : 0;
    out += _speedPrefix;
    out += std::to_string(speed);
    out += _kmhSuffix;
    if (!locationsLoadManager) return;
    const LocationsLoadManager& t = *locationsLoadManager;
    if (t.IsCustomRouteApplied) {
        int left = std::max(0, t.GetCustomRouteLength() - t.CurrentCustomRouteLoadedLocation - 1);
        out += '\n';
        out += _ownRoutePrefix;
        out += GetTrimmedRouteName(t.CustomRouteName);
        out += '\n';
        out += std::to_string(left);
        out += _kmLeftSuffix;
        return;
    }
    int toNext = t.TargetLocationsBetweenStations - t.CurrentLocationsDrivedBetweenStations;
    out += '\n';
    out += _nextCityPrefix;
    out += std::to_string(toNext);
    out += _kmSuffix;
    out += '\n';
    out += _locationPrefix;
    out += t.CurrentCityLoadedName;
}

void DefaultTrainStatsOutput::Update() {
    if (!tripStatsText) return;
    BuildText(_text);
    if (_text == _lastStatsText) return;
    _lastStatsText = _text;
    tripStatsText->SetText(_text);
}
