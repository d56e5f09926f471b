/*
 * Keeps the track of a room going: one client, the admin, decides what is built next and the
 * clients build it from its messages. On the admin, Update notices the train past the far bound,
 * ChangeChunk picks a location and SyncRoomBuffer sends the complete state; the building itself
 * happens in UpdateChunkRPC, on the admin too. The generation number ties this together: a new
 * value means build, a repeated one means that only counters or the route changed. The messages
 * are buffered, so a player who joins later still receives the current chunk.
 */
#include "game/multiplayer/MultiPlayerChunkGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/Utf8.h"
#include "game/data/Localization/Localization.h"
#include "game/data/SO/RoutesDB.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/RoomMessages.h"
#include "game/multiplayer/RoomTrack.h"
#include "game/world/StationLoader.h"
#include "game/world/editors/RouteSerializer.h"

using engine::RoomArgType;
using engine::RoomArgs;
using engine::RoomMessageInfo;
using engine::RoomMessageTarget;

namespace {
constexpr const char* kLogPrefix = "[MultiPlayerChunkGenerator] ";
// The route name is shown cut anyway; a longer one is only a burden on every client.
constexpr size_t kMaxRouteNameBytes = 256;
}  // namespace

void MultiPlayerChunkGenerator::Awake() {
    // The types listed here must keep the order in which SyncRoomBuffer passes its arguments,
    // because the handler picks them out by index. A message from a sender who is not the master
    // is dropped without a log line.
    RegisterHandler("UpdateChunkRPC",
                    {RoomArgType::Int, RoomArgType::Int, RoomArgType::Int, RoomArgType::Bool, RoomArgType::Bool,
                     RoomArgType::Int, RoomArgType::Int},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        if (!info.sender.isMaster) return;
                        const int32_t generation = RoomMessages::Int(a, 2);
                        // Each counter is checked on its own, from 0 to kMaxStretch, so drived may
                        // still be larger than target; GetKmToNextStation clamps for that case.
                        const int32_t drived = RoomMessages::Int(a, 5), target = RoomMessages::Int(a, 6);
                        // A later admin counts on from these; the largest generation would
                        // overflow at its next chunk.
                        if (generation < 0 || generation == std::numeric_limits<int32_t>::max() || drived < 0 ||
                            drived > kMaxStretch || target < 0 || target > kMaxStretch) {
                            engine::Log::Warning(std::string(kLogPrefix) + "UpdateChunkRPC with counters out of range dropped");
                            return;
                        }
                        UpdateChunkRPC(RoomMessages::Int(a, 0), RoomMessages::Int(a, 1), generation, RoomMessages::Bool(a, 3),
                                       RoomMessages::Bool(a, 4), drived, target);
                    });
    RegisterHandler("SyncCustomRouteStateRPC", {RoomArgType::Text, RoomArgType::IntArray, RoomArgType::Int, RoomArgType::Bool},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        if (!info.sender.isMaster) return;
                        // A route needs at least one location and a step inside it: with five
                        // locations the steps 0 to 4 pass and 5 is dropped. ChangeChunk and
                        // GetCustomRouteRemainingKm count on this.
                        const auto& indexes = std::get<std::vector<int32_t>>(a[1]);
                        const int32_t step = RoomMessages::Int(a, 2);
                        // The locations themselves are checked where a chunk is chosen from
                        // them, as the admin's own route is.
                        const bool indexesOk = !indexes.empty() && indexes.size() <= kMaxRouteLocations;
                        const std::string& name = RoomMessages::Text(a, 0);
                        if (!indexesOk || step < 0 || static_cast<size_t>(step) >= indexes.size() ||
                            name.size() > kMaxRouteNameBytes) {
                            engine::Log::Warning(std::string(kLogPrefix) + "SyncCustomRouteStateRPC out of range dropped");
                            return;
                        }
                        // The name goes to the display through GetActiveRouteName, so broken UTF-8
                        // is repaired before it is stored.
                        SyncCustomRouteStateRPC(engine::utf8::MakeValid(name), indexes, step, RoomMessages::Bool(a, 3));
                    });
}

// Reads the flag kept by globalSync, not the room client's master state. Without a globalSync the
// answer is false, and this client then sends nothing.
bool MultiPlayerChunkGenerator::IsAdmin() const {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    return sync && sync->minePlayerAdmin;
}

// Records whether this client begins as master, so that OnMasterClientSwitched can tell a real
// promotion from a switch that leaves it in the role.
void MultiPlayerChunkGenerator::Start() { _wasAdmin = engine::RoomClient::Of(gameObject()->runtime()).isMasterClient(); }

// Null when no routeDB is set. The lists hold pointers that may themselves be null, so callers
// check both the index and the entry.
const std::vector<const engine::Template*>* MultiPlayerChunkGenerator::List(bool fromAllLocations) const {
    if (!routeDB) return nullptr;
    return fromAllLocations ? &routeDB->AllLocations : &routeDB->DefaultLocations;
}

// Draws how many locations lie before the next station. The upper bound of Range is exclusive,
// hence the + 1: the default 3 and 7 give 3 to 7. Odd settings are straightened first: a minimum
// below 1 becomes 1, and a maximum below the minimum becomes the minimum, so 5 and 2 give 5.
void MultiPlayerChunkGenerator::RollStretch() {
    const int32_t lower = std::max(1, minLocationsBetweenStations);
    const int32_t upper = std::max(lower, maxLocationsBetweenStations);
    _targetLocationsBetweenStations = engine::Random::Range(lower, upper + 1);
}

// The loader can only be asked on an instance, so one is made once per template and the answers
// are cached under the template's address. A template without a loader is cached too, with
// hasLoader false, and is not probed again.
const MultiPlayerChunkGenerator::StationVariants& MultiPlayerChunkGenerator::VariantsOf(const engine::Template& chunk) {
    auto it = _variants.find(&chunk);
    if (it != _variants.end()) return it->second;
    StationVariants v;
    // Built under an inactive parent, so nothing of it wakes, spawns or shows before it goes.
    engine::GameObject* probe = engine::GameObject::Create("StationProbe", transform());
    probe->SetActive(false);
    engine::GameObject* instance = engine::Instantiate(chunk, probe->transform());
    if (const StationLoader* loader = instance ? instance->GetComponentInChildren<StationLoader>(true) : nullptr) {
        v.hasLoader = true;
        v.count = loader->AmountStations();
        v.low = loader->GetStationLowPlatformIndexes();
        v.high = loader->GetStationHighPlatformIndexes();
    }
    engine::Destroy(probe);
    // The lists were copied into v before the probe was destroyed. References into a std::map
    // survive later insertions, so the returned one stays good while other templates are added.
    return _variants.emplace(&chunk, std::move(v)).first->second;
}

// Chooses the station variant on the admin, by the admin's own platform setting; the result
// travels in the chunk message, so clients do not roll their own. A null template leaves the
// previous choice as it was.
void MultiPlayerChunkGenerator::GenerateNewStationConfiguration(const engine::Template* chunk) {
    if (!chunk) return;
    const StationVariants& v = VariantsOf(*chunk);
    if (!v.hasLoader) {
        _inputStationTypeID = 0;
        return;
    }
    const int32_t n = v.count;
    const int32_t p = engine::KeyValueStore::Current().GetInt(SettingsKeys::PlatformsType, 0);
    // With fewer than two variants there is nothing to prefer, and std::max keeps the range at 0
    // to 1, which yields 0 even for a count of 0.
    if (n < 2 || p == 0) {
        _inputStationTypeID = engine::Random::Range(0, std::max(n, 1));
        return;
    }
    // Setting 1 draws from the low-platform indexes and 2 from the high ones. If the wanted list
    // is empty, control falls through to the last line and any variant may come up.
    if (p == 1 && !v.low.empty()) {
        _inputStationTypeID = v.low[engine::Random::Range(0, static_cast<int>(v.low.size()))];
        return;
    }
    if (p == 2 && !v.high.empty()) {
        _inputStationTypeID = v.high[engine::Random::Range(0, static_cast<int>(v.high.size()))];
        return;
    }
    _inputStationTypeID = engine::Random::Range(0, n);
}

// Replaces the room's buffered state with the current one. An increment of 1 makes clients build
// the chunk; 0 sends the same generation, so those who have the chunk only take over counters and
// route while newcomers build it.
void MultiPlayerChunkGenerator::SyncRoomBuffer(int32_t increment) {
    engine::NetworkView* view = networkView();
    if (!IsAdmin() || !view) return;
    // Old messages go first, otherwise a late joiner would replay each earlier chunk. The route is
    // sent before the chunk message, whose custom-route flag refers to it; on the default route
    // the chunk message alone makes receivers clear theirs.
    view->RemoveBufferedRpcs();
    if (_isCustomRoute)
        view->RPC("SyncCustomRouteStateRPC", RoomMessageTarget::AllBuffered, _customRouteName, _customRouteIndexes,
                  _currentCustomRouteStep, _isCustomRouteCompleted);
    // Wraps to a fresh count instead of overflowing after the largest generation.
    const int32_t generation =
        _currentGeneration > std::numeric_limits<int32_t>::max() - 1 - increment ? 1 : _currentGeneration + increment;
    // With an increment of 1, generation 2147483645 is followed by 2147483646 and that one by 1,
    // so the largest value, which the handler rejects, is never sent.
    view->RPC("UpdateChunkRPC", RoomMessageTarget::AllBuffered, _inputChunkID, _inputStationTypeID, generation,
              _isCurrentChunkFromAllLocations, _isCustomRoute, _currentLocationsDrivedBetweenStations,
              _targetLocationsBetweenStations);
}

void MultiPlayerChunkGenerator::Update() {
    // Without a station chunk there is nothing to build; sending every frame helps nobody.
    if (!IsAdmin() || !routeDB || routeDB->DefaultLocations.empty()) return;
    // The first chunk is the station at index 0 of DefaultLocations, even when a custom route has
    // been chosen already; that route then starts at the first change.
    if (!_isInitialized) {
        _inputChunkID = 0;
        _isCurrentChunkFromAllLocations = false;
        _currentLocationsDrivedBetweenStations = 0;
        RollStretch();
        GenerateNewStationConfiguration(routeDB->DefaultLocations[0]);
        SyncRoomBuffer(1);
        // _isInitialized is set by UpdateChunkRPC, not here. If the message has not been handled
        // yet, the set-up is repeated next frame and the train is left alone until then.
        if (!_isInitialized) return;
    }
    engine::Transform* train = trainTransform.get();
    if (!train) return;
    engine::Vector3 p = train->position();
    // The train runs towards lower z. Moving it back also ends this condition, so one crossing
    // gives one new chunk.
    if (p.z < RoomTrack::kFarBoundZ) {
        train->SetPosition(engine::Vector3(p.x, p.y, RoomTrack::kRestartZ));
        ChangeChunk();
    }
}

// Decides the next chunk and its station variant, then announces them. Nothing is built here. The
// caller must have checked routeDB and that DefaultLocations is not empty.
void MultiPlayerChunkGenerator::ChangeChunk() {
    if (_isCustomRoute && !_customRouteIndexes.empty()) {
        const size_t count = _customRouteIndexes.size();
        // A step from an earlier admin was range-checked on arrival; this keeps it so.
        _currentCustomRouteStep = std::clamp(_currentCustomRouteStep, 0, static_cast<int32_t>(count - 1));
        // For a route 4, 7, 2 the calls pick 4, 7 and 2 while the step goes 0, 1, 2. An index
        // outside AllLocations is logged and skipped: the previous chunk's values are sent again
        // and the step still moves on.
        const int32_t i = _customRouteIndexes[_currentCustomRouteStep];
        if (i >= 0 && static_cast<size_t>(i) < routeDB->AllLocations.size()) {
            _inputChunkID = i;
            _isCurrentChunkFromAllLocations = true;
            GenerateNewStationConfiguration(routeDB->AllLocations[i]);
        } else {
            engine::Log::Error(std::string(kLogPrefix) + "Индекс локации " + std::to_string(i) + " вне границ AllLocations!");
        }
        // The step stops at the last location instead of running past it. From then on the route
        // counts as completed and its last location repeats until another route is chosen.
        if (static_cast<size_t>(_currentCustomRouteStep) < count - 1) ++_currentCustomRouteStep;
        else _isCustomRouteCompleted = true;
    } else {
        const auto& defaults = routeDB->DefaultLocations;
        // With a target of 3, three random locations from index 1 upwards are followed by the
        // station at index 0, and then a new stretch is rolled. If the station is the sole entry,
        // it is used throughout.
        if (_currentLocationsDrivedBetweenStations < _targetLocationsBetweenStations) {
            ++_currentLocationsDrivedBetweenStations;
            _inputChunkID = defaults.size() < 2 ? 0 : engine::Random::Range(1, static_cast<int>(defaults.size()));
        } else {
            _inputChunkID = 0;
            _currentLocationsDrivedBetweenStations = 0;
            RollStretch();
        }
        _isCurrentChunkFromAllLocations = false;
        if (static_cast<size_t>(_inputChunkID) < defaults.size()) GenerateNewStationConfiguration(defaults[_inputChunkID]);
    }
    SyncRoomBuffer(1);
    if (MultiPlayerTrainController* c = trainController.get()) c->ForceConfigPosition();
}

// Counters and route flag are taken over before the generation is looked at, because a message
// sent with increment 0 carries changes in exactly these.
void MultiPlayerChunkGenerator::UpdateChunkRPC(int32_t chunkID, int32_t stationTypeID, int32_t generationCount,
                                               bool isFromAllLocations, bool isCustomRouteActive,
                                               int32_t currentLocationsDrived, int32_t targetLocationsBetweenStations) {
    _isCustomRoute = isCustomRouteActive;
    _targetLocationsBetweenStations = targetLocationsBetweenStations;
    _currentLocationsDrivedBetweenStations = currentLocationsDrived;
    if (!isCustomRouteActive) {
        _isCustomRouteCompleted = false;
        _customRouteName.clear();
        _customRouteIndexes.clear();
        _currentCustomRouteStep = 0;
    }
    // Compared for equality, not for order, so a count that wrapped back to 1 is still new. The
    // first message is built whatever its number.
    if (_isInitialized && generationCount == _currentGeneration) return;
    const auto* list = List(isFromAllLocations);
    // On a bad index the old chunk stays and the generation is not recorded, so a later message
    // with the same number is tried again.
    if (chunkID < 0 || !list || static_cast<size_t>(chunkID) >= list->size() || !(*list)[chunkID]) {
        engine::Log::Error(std::string(kLogPrefix) + "Некорректный chunkID " + std::to_string(chunkID) +
                           " (isFromAllLocations: " + (isFromAllLocations ? "True" : "False") + ")");
        return;
    }
    _isInitialized = true;
    _currentGeneration = generationCount;
    _inputChunkID = chunkID;
    _inputStationTypeID = stationTypeID;
    _isCurrentChunkFromAllLocations = isFromAllLocations;
    if (engine::GameObject* old = _loadedChunk.get()) engine::Destroy(old);
    _loadedChunk = engine::Instantiate(*(*list)[chunkID], chunkStorageTransform.get());
    // A chunk without a station has no loader, and its station index is then ignored.
    if (auto* loader = _loadedChunk->GetComponentInChildren<StationLoader>()) loader->LoadStationByIndex(stationTypeID);
}

// Stores the route and nothing more; the chunk message sent right after it brings the rest.
void MultiPlayerChunkGenerator::SyncCustomRouteStateRPC(const std::string& routeName, const std::vector<int32_t>& routeIndexes,
                                                        int32_t currentStep, bool isCompleted) {
    _isCustomRoute = true;
    _customRouteName = routeName;
    _customRouteIndexes = routeIndexes;
    _currentCustomRouteStep = currentStep;
    _isCustomRouteCompleted = isCompleted;
}

// Text that cannot be read as a route becomes a null pointer, which the next method ignores.
void MultiPlayerChunkGenerator::SetNewCustomRouteData(const std::string& routeData) {
    if (!IsAdmin()) return;
    auto route = RouteSerializer::Deserialize(routeData);
    ApplyNewCustomRouteByAdmin(route ? &*route : nullptr);
}

// Expects its caller to have checked for the admin, as SetNewCustomRouteData does. A null, empty
// or overlong route leaves the present one running.
void MultiPlayerChunkGenerator::ApplyNewCustomRouteByAdmin(const RedactorRouteData* route) {
    if (!route || route->GetLocationIndexes().empty()) return;
    if (route->GetLocationIndexes().size() > kMaxRouteLocations) {
        engine::Log::Warning(std::string(kLogPrefix) + "custom route longer than any the editor makes ignored");
        return;
    }
    _isCustomRoute = true;
    _isCustomRouteCompleted = false;
    // A UTF-8 character takes at most 4 bytes, so 256 / 4 = 64 characters stay within the limit
    // above which receivers drop the message.
    _customRouteName = engine::utf8::Truncate(route->GetName(), kMaxRouteNameBytes / 4);
    _customRouteIndexes = route->GetLocationIndexes();
    _currentCustomRouteStep = 0;
    // Increment 0: the current chunk stays in place and the route begins at the next change.
    // Before the first chunk nothing is sent, as Update will include the route in its first
    // message.
    if (_isInitialized) SyncRoomBuffer(0);
    if (MultiPlayerChatManager* chat = chatManager.get()) chat->SystemMessage("is selecting new custom route");
}

// The current chunk stays here as well. The stretch count restarts at 0 with a fresh target of at
// least 1, so the next chunk is counted as part of a new stretch.
void MultiPlayerChunkGenerator::ResetToDefaultRoute() {
    if (!IsAdmin()) return;
    _isCustomRoute = false;
    _isCustomRouteCompleted = false;
    _customRouteName.clear();
    _customRouteIndexes.clear();
    _currentCustomRouteStep = 0;
    _currentLocationsDrivedBetweenStations = 0;
    RollStretch();
    if (_isInitialized) SyncRoomBuffer(0);
    if (MultiPlayerChatManager* chat = chatManager.get()) chat->SystemMessage("is selecting default route");
}

// Completion takes precedence over the route's own name. The reference points into this component,
// and the name behind it changes with the next route message.
const std::string& MultiPlayerChunkGenerator::GetActiveRouteName() const {
    if (!_wordsLoaded) {
        _defaultWord = Localization::Localization::GetLocalizedText("default");
        _completedWord = Localization::Localization::GetLocalizedText("completed");
        _wordsLoaded = true;
    }
    if (!_isCustomRoute) return _defaultWord;
    if (_isCustomRouteCompleted) return _completedWord;
    return _customRouteName;
}

// Counts locations: a target of 5 with 2 passed gives 3, and 0 means the station comes next. A
// custom route does not advance these counters.
int32_t MultiPlayerChunkGenerator::GetKmToNextStation() const {
    return std::max(0, _targetLocationsBetweenStations - _currentLocationsDrivedBetweenStations);
}

// Includes the location at the current step: a route of three gives 3, 2, 1 and, once completed,
// 0.
int32_t MultiPlayerChunkGenerator::GetCustomRouteRemainingKm() const {
    if (!_isCustomRoute || _customRouteIndexes.empty() || _isCustomRouteCompleted) return 0;
    return std::max(0, static_cast<int32_t>(_customRouteIndexes.size()) - _currentCustomRouteStep);
}

// The handlers accept messages from the master alone, so a promoted client buffers the state again
// under its own name. Increment 0 keeps the others from rebuilding a chunk they already have, and
// _wasAdmin limits this to once per promotion.
void MultiPlayerChunkGenerator::OnMasterClientSwitched(engine::RoomPlayer) {
    const bool master = engine::RoomClient::Of(gameObject()->runtime()).isMasterClient();
    if (master && !_wasAdmin) {
        _wasAdmin = true;
        if (_isInitialized) SyncRoomBuffer(0);
    } else if (!master) {
        _wasAdmin = false;
    }
}
