#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/data/SO/RoutesDB.h"

class DefaultTrainController;
class RedactorRouteData;

// The free-drive treadmill: one scenery chunk at a time; when the train reaches the far bound
// it is set back, one kilometre is counted and the next chunk of the route replaces the old one.
class LocationsLoadManager : public engine::Component {
public:
    // Set in the scene.
    SO::RoutesDB* routesDB = nullptr;
    engine::Ref<DefaultTrainController> trainController;
    engine::Ref<engine::GameObject> train;
    engine::Ref<engine::GameObject> locationStorage;
    engine::Ref<engine::GameObject> menuChunk;
    const engine::Template* depoChunk = nullptr;
    const engine::Template* startStationChunk = nullptr;
    const engine::Template* redactorChunk = nullptr;
    float maxZPos = 0;
    float restartZPos = 0;
    engine::Ref<engine::GameObject> npcMovable;

    // Route progress, read by the driving display.
    bool IsCustomRouteApplied = false;
    std::string CurrentCityLoadedName;
    int32_t TargetLocationsBetweenStations = 0;
    int32_t CurrentLocationsDrivedBetweenStations = 0;
    std::string CustomRouteName;
    int32_t CurrentCustomRouteLoadedLocation = 0;

    void Start() override;
    void Update() override;

    void LoadInitialDepoLocation();
    void SetAirportRoute();
    void SetDefaultRoute(SO::RouteData* route);
    void ApplyCustomRoute(const RedactorRouteData* newCustomRoute);
    void LoadLocation(const engine::Template* tpl);
    void ConfigStationGen();
    void LoadRedactor();
    void ExitRedactor();
    bool IsStationLoaded() const { return _stationLoaded; }
    int32_t GetCustomRouteLength() const;
    void DisableNpcForThisLocation();
    int32_t GetRouteReward() const;
    // The train editor swaps its yard in and out through LoadLocation and sets this itself.
    void SetInDepo(bool inDepo) { _inDepo = inDepo; }

    engine::GameObject* currentChunk() const { return _currentOnLoad.get(); }
    SO::RouteData* activeRoute() const { return _activeRoute; }

private:
    void ChangeChunk();
    void LoadCustomRouteLocation();
    void LoadNextDefaultChunk();

    bool _npcEnabledLastValue = true;
    bool _npcSwitchedOffHere = false;  // a chunk switched the traffic off since the last change
    engine::Ref<engine::GameObject> _currentOnLoad;
    bool _inDepo = false;
    int32_t _currentRoutePointsDrived = 1;
    SO::RouteData* _activeRoute = nullptr;
    bool _moneyGave = false;
    bool _stationLoaded = false;
    std::vector<std::string> _routePointCities;
    std::vector<int32_t> _customRouteLocationIndexes;
};
