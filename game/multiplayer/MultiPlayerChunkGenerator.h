#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"

namespace engine {
class GameObject;
struct Template;
class Transform;
}  // namespace engine
namespace SO {
class RoutesDB;
}
class MultiPlayerChatManager;
class MultiPlayerGlobalSync;
class MultiPlayerTrainController;
class RedactorRouteData;

// The room's chunk treadmill. The admin watches the shared train, moves it back at the far
// bound and picks the next chunk (random stretches between stations, or a custom route from
// its route slots); every client builds what the admin's chunk message names, once per
// generation.
class MultiPlayerChunkGenerator : public engine::NetworkCallbacksComponent {
public:
    // Longer than any route the editor can make; a longer list is no route of ours.
    static constexpr size_t kMaxRouteLocations = 1024;
    static constexpr int32_t kMaxStretch = 1000;

    int32_t minLocationsBetweenStations = 3;
    int32_t maxLocationsBetweenStations = 7;
    SO::RoutesDB* routeDB = nullptr;
    engine::Ref<engine::Transform> trainTransform;
    engine::Ref<engine::Transform> chunkStorageTransform;
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<MultiPlayerTrainController> trainController;
    engine::Ref<MultiPlayerChatManager> chatManager;

    bool IsCustomRouteApplied() const { return _isCustomRoute; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void SetNewCustomRouteData(const std::string& routeData);
    void ApplyNewCustomRouteByAdmin(const RedactorRouteData* route);
    void ResetToDefaultRoute();
    // Read every frame by the trip display: a reference, with the two words looked up once.
    const std::string& GetActiveRouteName() const;
    int32_t GetKmToNextStation() const;
    int32_t GetCustomRouteRemainingKm() const;

    void UpdateChunkRPC(int32_t chunkID, int32_t stationTypeID, int32_t generationCount, bool isFromAllLocations,
                        bool isCustomRouteActive, int32_t currentLocationsDrived, int32_t targetLocationsBetweenStations);
    void SyncCustomRouteStateRPC(const std::string& routeName, const std::vector<int32_t>& routeIndexes,
                                 int32_t currentStep, bool isCompleted);

    int32_t currentGeneration() const { return _currentGeneration; }
    int32_t inputChunkID() const { return _inputChunkID; }
    int32_t inputStationTypeID() const { return _inputStationTypeID; }
    bool isCurrentChunkFromAllLocations() const { return _isCurrentChunkFromAllLocations; }
    engine::GameObject* loadedChunk() const { return _loadedChunk.get(); }
    int32_t currentCustomRouteStep() const { return _currentCustomRouteStep; }
    const std::vector<int32_t>& customRouteIndexes() const { return _customRouteIndexes; }
    bool isCustomRouteCompleted() const { return _isCustomRouteCompleted; }

private:
    struct StationVariants {
        bool hasLoader = false;
        int32_t count = 0;
        std::vector<int32_t> low, high;
    };

    bool IsAdmin() const;
    void RollStretch();
    void GenerateNewStationConfiguration(const engine::Template* chunk);
    const StationVariants& VariantsOf(const engine::Template& chunk);
    void SyncRoomBuffer(int32_t increment);
    void ChangeChunk();
    const std::vector<const engine::Template*>* List(bool fromAllLocations) const;

    int32_t _inputChunkID = 0;
    int32_t _inputStationTypeID = 0;
    int32_t _currentGeneration = 0;
    bool _isCurrentChunkFromAllLocations = false;
    engine::Ref<engine::GameObject> _loadedChunk;
    bool _isInitialized = false;
    bool _wasAdmin = false;
    int32_t _targetLocationsBetweenStations = 0;
    int32_t _currentLocationsDrivedBetweenStations = 0;
    bool _isCustomRoute = false;
    bool _isCustomRouteCompleted = false;
    std::string _customRouteName;
    // The localised "default" and "completed", looked up on first use (the language is fixed for
    // the run's scenes once loaded).
    mutable std::string _defaultWord, _completedWord;
    mutable bool _wordsLoaded = false;
    std::vector<int32_t> _customRouteIndexes;
    int32_t _currentCustomRouteStep = 0;
    // What each template's station loader offers, read once from an instance that never wakes.
    std::map<const engine::Template*, StationVariants> _variants;
};
