/*
 * Rebuilds the trip text in each Update and lets TripText decide whether the label needs
 * rewriting. Start fetches the localised words first, since BuildText only joins them with the
 * current figures. The text takes one of three forms: the hint while the button is held, the
 * custom route, or the free drive between cities.
 */
#include "game/interface/hud/DefaultTrainStatsOutput.h"

#include <algorithm>

#include "game/data/Localization/Localization.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"

void DefaultTrainStatsOutput::Start() {
    _telegramHint = Localization::Localization::GetLocalizedText("Subscribe Telegram\n@Tarnwickhub");
    _trip.LoadWords();
    _locationPrefix = Localization::Localization::GetLocalizedText("Location: ");
}

void DefaultTrainStatsOutput::BuildText() {
    _trip.Clear();
    if (_showStatsButtonPressed) {
        _trip.Append(_telegramHint);
        return;
    }
    // Without a controller the speed reads 0; without a location manager the speed line is the
    // whole text.
    _trip.AppendSpeed(trainController ? trainController->GetDisplaySpeed() : 0);
    if (!locationsLoadManager) return;
    const LocationsLoadManager& t = *locationsLoadManager;
    if (t.IsCustomRouteApplied) {
        _trip.Append('\n');
        _trip.AppendRoute(t.CustomRouteName);
        _trip.Append('\n');
        // The loaded location is an index from 0: with length 10 and index 3, 10 - 3 - 1 = 6 are
        // left, and index 9 gives 0. The floor keeps an index past the end from showing a negative
        // distance.
        _trip.AppendKmLeft(std::max(0, t.GetCustomRouteLength() - t.CurrentCustomRouteLoadedLocation - 1));
        return;
    }
    _trip.Append('\n');
    _trip.AppendNextCity(t.TargetLocationsBetweenStations - t.CurrentLocationsDrivedBetweenStations);
    _trip.Append('\n');
    _trip.Append(_locationPrefix);
    _trip.Append(t.CurrentCityLoadedName);
}

void DefaultTrainStatsOutput::Update() {
    if (!tripStatsText) return;
    BuildText();
    _trip.Publish(*tripStatsText);
}
