/*
 * Turns an endless drive into one short stretch of track used over and over. Start takes the saved
 * route and traffic setting; from then on Update notices the train reaching the bound and calls
 * ChangeChunk, which draws on the custom route, the start station after the depot, or the default
 * route. All three end in LoadLocation, where the old chunk gives way to the new one. Progress on
 * the default route lives in two counters, chunks since the last station and cities reached, so
 * the order in which they are read and advanced matters.
 */
#include "game/world/LocationsLoadManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/CatalogueRules.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/progress/ProgressCounter.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/StationLoader.h"
#include "game/world/editors/RedactorRouteData.h"

using engine::KeyValueStore;
using engine::Log;

void LocationsLoadManager::Start() {
    int saved = KeyValueStore::Current().GetInt("savedRoute", 0);
    if (!routesDB || saved < 0 || static_cast<size_t>(saved) >= routesDB->Routes.size()) {
        Log::Error("бля проверь базу данных маршрутов");
        // Without a route the drive still has its menu chunk and traffic setting; stopping here
        // would leave the menu chunk in place for good and the traffic root unmanaged.
    } else {
        SetDefaultRoute(routesDB->Routes[static_cast<size_t>(saved)]);
    }
    // Taken over as the current chunk, so the first LoadLocation destroys the menu scenery like
    // any other chunk.
    _currentOnLoad = menuChunk;
    // Stored the other way round: 0, also the default for a missing key, means traffic on.
    _npcEnabledLastValue = KeyValueStore::Current().GetInt("trafficEnabled", 0) == 0;
}

void LocationsLoadManager::Update() {
    if (!train) return;
    engine::Transform* t = train->transform();
    engine::Vector3 p = t->position();
    // The train drives towards lower z. restartZPos must lie above maxZPos, or the next frame
    // would count another kilometre and change the chunk again.
    if (p.z > maxZPos) return;
    t->SetPosition({p.x, p.y, restartZPos});
    // Restored before the chunk changes, so a new chunk that wants no traffic records this state
    // and switches it off afresh.
    if (npcMovable) npcMovable->SetActive(_npcEnabledLastValue);
    _npcSwitchedOffHere = false;
    ChangeChunk();
}

void LocationsLoadManager::ChangeChunk() {
    ProgressCounter::Add(SettingsKeys::Km, 1);
    _stationLoaded = false;
    if (IsCustomRouteApplied) {
        LoadCustomRouteLocation();
        return;
    }
    if (_inDepo) {
        _stationLoaded = true;
        LoadLocation(startStationChunk);
        _inDepo = false;
        return;
    }
    LoadNextDefaultChunk();
    // The city counter starts at 1, so without the test for an empty list a route with no cities
    // would count as finished at once. The condition still holds on later changes; _moneyGave
    // keeps the finish to one call.
    if (_activeRoute && !_routePointCities.empty() &&
        static_cast<size_t>(_currentRoutePointsDrived) >= _routePointCities.size() && !_moneyGave) {
        _moneyGave = true;
        if (trainController) trainController->OnSuccessFinishRoute();
    }
}

void LocationsLoadManager::LoadCustomRouteLocation() {
    size_t pos = static_cast<size_t>(CurrentCustomRouteLoadedLocation);
    if (pos >= _customRouteLocationIndexes.size()) return;
    int32_t i = _customRouteLocationIndexes[pos];
    if (!routesDB || i < 0 || static_cast<size_t>(i) >= routesDB->AllLocations.size()) {
        Log::Error("[LocationsLoadManager] Индекс локации " + std::to_string(i) + " вне диапазона RoutesDB!");
        return;
    }
    LoadLocation(routesDB->AllLocations[static_cast<size_t>(i)]);
    ConfigStationGen();
    // The last location repeats: indexes {4, 7} load 4, then 7, then 7 again at each further
    // change, and the name turns to the completed text with the first 7.
    if (CurrentCustomRouteLoadedLocation < static_cast<int32_t>(_customRouteLocationIndexes.size()) - 1)
        ++CurrentCustomRouteLoadedLocation;
    else
        CustomRouteName = Localization::Localization::GetLocalizedText("completed");
}

void LocationsLoadManager::LoadNextDefaultChunk() {
    const auto* locations = routesDB ? &routesDB->DefaultLocations : nullptr;
    // With a target of 3, three changes load filler chunks and the fourth loads the station.
    if (CurrentLocationsDrivedBetweenStations != TargetLocationsBetweenStations) {
        ++CurrentLocationsDrivedBetweenStations;
        // Entry 0 is the station chunk used below, so the draw starts at 1 and needs two entries.
        // With fewer, the chunk stays but still counts towards the leg.
        if (locations && locations->size() >= 2)
            LoadLocation((*locations)[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(locations->size())))]);
        return;
    }
    _stationLoaded = true;
    // Asked for before the city counter advances: on reaching the second city it is still 1, the
    // first leg having come from RouteDistances.front().
    if (_activeRoute && !_activeRoute->RouteDistances.empty())
        TargetLocationsBetweenStations = SO::LegDistance(*_activeRoute, _currentRoutePointsDrived);
    CurrentLocationsDrivedBetweenStations = 0;
    // With three cities the counter goes from 1 to 2 at the first stop and to 3 at the second,
    // which is then the end of the route.
    if (static_cast<size_t>(_currentRoutePointsDrived) < _routePointCities.size()) {
        CurrentCityLoadedName = _routePointCities[static_cast<size_t>(_currentRoutePointsDrived)];
        ++_currentRoutePointsDrived;
    }
    bool allReached = _activeRoute && static_cast<size_t>(_currentRoutePointsDrived) >= _routePointCities.size();
    if (allReached && routesDB && _activeRoute == routesDB->AirportRoute) {
        LoadLocation(routesDB->AirportRoute->EndStation);
    } else if (allReached && _activeRoute->EndStation) {
        LoadLocation(_activeRoute->EndStation);
    } else if (locations && !locations->empty()) {
        LoadLocation((*locations)[0]);
        ConfigStationGen();
    }
}

void LocationsLoadManager::LoadInitialDepoLocation() {
    LoadLocation(depoChunk);
    // Makes the next change load the start station instead of a route chunk, unless a custom route
    // is applied.
    _inDepo = true;
}

void LocationsLoadManager::SetAirportRoute() {
    if (routesDB) SetDefaultRoute(routesDB->AirportRoute);
}

// Replaces the route data only; the counters of chunks and cities driven keep their values. A null
// route leaves the present one in force.
void LocationsLoadManager::SetDefaultRoute(SO::RouteData* route) {
    if (!route) return;
    _activeRoute = route;
    _routePointCities = route->RoutePoints;
    if (!_routePointCities.empty()) CurrentCityLoadedName = _routePointCities.front();
    if (!route->RouteDistances.empty()) TargetLocationsBetweenStations = route->RouteDistances.front();
}

// Loads nothing itself: the first custom location appears at the next chunk change. An empty route
// is refused, so the index list is not empty once this has applied it.
void LocationsLoadManager::ApplyCustomRoute(const RedactorRouteData* newCustomRoute) {
    if (!newCustomRoute || newCustomRoute->GetLocationIndexes().empty()) return;
    IsCustomRouteApplied = true;
    CustomRouteName = newCustomRoute->GetName();
    _customRouteLocationIndexes = newCustomRoute->GetLocationIndexes();
    CurrentCustomRouteLoadedLocation = 0;
}

// A null template keeps the present chunk, so the train is not left without scenery.
void LocationsLoadManager::LoadLocation(const engine::Template* tpl) {
    if (!tpl) return;
    if (_currentOnLoad) engine::Destroy(_currentOnLoad.get());
    engine::Transform* parent = locationStorage ? locationStorage->transform() : nullptr;
    _currentOnLoad = engine::Instantiate(*tpl, parent);
}

void LocationsLoadManager::ConfigStationGen() {
    if (!_currentOnLoad) return;
    auto* loader = _currentOnLoad->GetComponentInChildren<StationLoader>();
    if (!loader) {
        Log::Info("### CSG: На текущем чанке нет StationLoader");
        return;
    }
    // Another stored value calls no loader method, leaving the station as the chunk brings it.
    switch (KeyValueStore::Current().GetInt("platformsType", 0)) {
        case 0: loader->LoadRandomStation(); break;
        case 1: loader->LoadRandomLowPlatformStation(); break;
        case 2: loader->LoadRandomHighPlatformStation(); break;
        default: break;
    }
}

void LocationsLoadManager::LoadRedactor() { LoadLocation(redactorChunk); }

void LocationsLoadManager::ExitRedactor() {
    LoadLocation(depoChunk);
    _inDepo = true;
}

int32_t LocationsLoadManager::GetCustomRouteLength() const {
    return IsCustomRouteApplied ? static_cast<int32_t>(_customRouteLocationIndexes.size()) : 0;
}

// Lasts until the next chunk change, when Update puts the remembered state back.
void LocationsLoadManager::DisableNpcForThisLocation() {
    if (!npcMovable) return;
    // A second switch-off before the next change must not record the switched-off state as the
    // one to restore, or the traffic would stay off for the rest of the scene.
    if (!_npcSwitchedOffHere) _npcEnabledLastValue = npcMovable->activeSelf();
    _npcSwitchedOffHere = true;
    npcMovable->SetActive(false);
}

int32_t LocationsLoadManager::GetRouteReward() const {
    if (!_activeRoute || IsCustomRouteApplied) return 0;
    int32_t reward = _activeRoute->Reward;
    // Freight doubles the pay: a route worth 500 gives 1000.
    if (trainController && trainController->GetTrainType() == SO::TrainType::Freight) reward *= 2;
    return reward;
}
