/*
 * Runs a game one frame at a time: Step advances the clock, calls due Starts, works off fixed
 * steps, then runs Update, routines, delayed calls and LateUpdate before freeing destroyed objects
 * and completing a scene load. A component enters through RegisterComponent, gets Awake and
 * OnEnable in Activate, waits in _pendingStart for its Start, and leaves through MarkForDestroy
 * and ProcessDestroys. The scheduling lists hold raw component pointers, so ProcessDestroys must
 * purge them before it frees anything. Callback passes over components work on copies or moved-out
 * queues, which lets a callback add, disable or mark things for destruction midway.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {
// Not owning. The constructor, MakeCurrent and Scope set it; the destructor clears it if it still
// points at the runtime going away.
Runtime* g_current = nullptr;

bool EarlierInOrder(const Component* a, const Component* b);
}  // namespace

// ---- identity and services -------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)), _random(_options.seed), _scenes(*this) {
    _dataDir = _options.dataDir.empty() ? Files::DefaultDataDir() : _options.dataDir;
    _contentDir = _options.contentDir.empty() ? std::filesystem::path(VELLMOR_CONTENT_DIR) : _options.contentDir;
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a folder that cannot be created
    // does not abort construction.
    std::filesystem::create_directories(_dataDir, ec);
    // The newest runtime is current until another is made current or stepped.
    g_current = this;
    // Needs _dataDir settled above. With loadStore false the file is not loaded here, but later
    // saves still go through this store.
    _store = std::make_unique<KeyValueStore>(_dataDir / "prefs.json");
    if (_options.loadStore) _store->Load();
}

Runtime::~Runtime() {
    {
        // OnDisable and OnDestroy may look up Current(), so this runtime must be the current one
        // while they run, even if another was.
        Scope scope(*this);
        // Every object gets its OnDisable and OnDestroy before anything is freed.
        for (const auto& go : _objects)
            if (!go->transform()->parent()) MarkForDestroy(go.get());
        ProcessDestroys();
        // Cleared after the destroys, so an OnDestroy callback can still reach its slots through
        // Get.
        _routines.clear();
        _invokes.clear();
        _slots.clear();
    }
    // Has to follow the closed scope: Scope's destructor puts the previous runtime back, which may
    // be this one.
    if (g_current == this) g_current = nullptr;
}

// Throws std::logic_error when no runtime is current; TryCurrent returns null in that case.
Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no current runtime");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

// A null pointer fails both casts and gives null, as does an object that is neither a game object
// nor a component.
Runtime* Runtime::OwnerOf(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return &go->runtime();
    if (auto* c = dynamic_cast<const Component*>(object))
        return c->gameObject() ? &c->gameObject()->runtime() : nullptr;
    return nullptr;
}
void Runtime::MakeCurrent() { g_current = this; }

// Scopes nest like a stack: each remembers the runtime it replaced, so they must end in reverse
// order of creation.
Runtime::Scope::Scope(Runtime& rt) : _previous(g_current) { g_current = &rt; }
Runtime::Scope::~Scope() {
    g_current = _previous;
}

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // The counter is raised before use, so ids start at 1 and 0 can serve callers as "no hook".
    _hooks.push_back({++_nextHookId, phase, std::make_shared<std::function<void()>>(std::move(hook))});
    return _nextHookId;
}

// An unknown id changes nothing. A hook may remove itself while running, since RunHooks works on a
// copy of the list.
void Runtime::RemoveFrameHook(int id) {
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [&](const Hook& h) { return h.id == id; }), _hooks.end());
}

void Runtime::RunHooks(FramePhase phase) {
    // An added hook misses the running pass and waits for the next one of its phase. A hook that
    // removes itself stays alive through the copied shared_ptr until it returns.
    _hookBuffer = _hooks;
    for (size_t i = 0; i < _hookBuffer.size(); ++i) {
        const Hook& h = _hookBuffer[i];
        if (h.phase != phase) continue;
        // A hook removed by an earlier one in this pass does not run.
        bool present = false;
        for (const Hook& live : _hooks) present |= live.id == h.id;
        if (!present) continue;
        try {
            (*h.fn)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in frame hook: ") + e.what());
        }
    }
}

// A null what means the thrown object was not a std::exception; Guard passes it from its catch-all
// branch.
void Runtime::LogCallbackFault(const Component* c, const char* callback, const char* what) {
    std::string who = c ? c->name() : std::string("?");
    if (what) Log::Error(std::string("Exception in ") + callback + " of " + who + ": " + what);
    else Log::Error(std::string("Unknown exception in ") + callback + " of " + who);
}

// ---- the frame ---------------------------------------------------------------------------------

void Runtime::Step(float dt) {
    Scope scope(*this);
    if (dt < 0) dt = 0;
    TimeState& t = _time;
    t.frameCount += 1;
    t.unscaledDeltaTime = dt;
    // The cap applies before the scale: with a maximumDeltaTime of 0.1 and a timeScale of 2, a dt
    // of 0.5 moves game time by 0.2 while the unscaled clocks move by 0.5.
    float scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;

    // Comes before the fixed steps and Update because RunBehaviours skips components that have not
    // started; one created during the last Update gets its Start here.
    RunPendingStarts();

    _accumulator += scaled;
    // A hair of tolerance so that a frame of exactly one fixed step runs exactly one.
    const double fixed = t.fixedDeltaTime;
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
    // frame. The test for a positive step prevents an endless loop, and the clamp below removes
    // the tiny negative rest the tolerance can leave.
    while (fixed > 0 && _accumulator + 1e-7 >= fixed) {
        _accumulator -= fixed;
        if (_accumulator < 0) _accumulator = 0;
        RunFixedStep();
    }

    RunHooks(FramePhase::Network);
    RunHooks(FramePhase::Input);

    // Routines and delayed calls run between Update and LateUpdate, so LateUpdate sees what they
    // changed this frame.
    RunBehaviours(&Component::Update, "Update");
    ResumeRoutines(false);
    RunInvokes();
    RunBehaviours(&Component::LateUpdate, "LateUpdate");

    // Follows the frame's component callbacks, which is what keeps an object usable for the rest
    // of the frame in which it was destroyed.
    ProcessDestroys();
    // Read before the load completes, so that the save below still knows a scene change was
    // pending.
    const bool sceneChanging = _scenes.HasPendingLoad();
    _scenes.CompletePendingLoad();
    SaveStoreIfDue(sceneChanging);
    RunHooks(FramePhase::EndOfFrame);
}

void Runtime::SaveStoreIfDue(bool sceneChanged) {
    // A crash loses at most the last second; a store changed every frame is still written only
    // once a second.
    constexpr double kSaveInterval = 1.0;
    if (!_store->dirty()) return;
    const double now = _time.realtimeSinceStartup;
    // After a save at 10.0, a change at 10.3 waits for the first frame at 11.0 or later, unless a
    // scene changed. _lastStoreSave starts far in the past, so the first change is written without
    // a wait.
    if (!sceneChanged && now - _lastStoreSave < kSaveInterval) return;
    _lastStoreSave = now;
    _store->Save();
}

void Runtime::RunFixedStep() {
    TimeState& t = _time;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    // Raised before ResumeRoutines(true), which resumes a FixedStep wait once this count has
    // passed the wait's stamp.
    t.fixedStepCount += 1;
    RunHooks(FramePhase::FixedSync);
    RunBehaviours(&Component::FixedUpdate, "FixedUpdate");
    RunHooks(FramePhase::FixedSimulate);
    ResumeRoutines(true);
    t.inFixedStep = false;
    // Components created during this step start now, so they can take part in the next fixed step
    // of the same frame and in its Update.
    RunPendingStarts();
}

void Runtime::RunBehaviours(void (Component::*hook)(), const char* name) {
    // Components registered during the pass are not in the copy and join the next one. The copied
    // pointers stay valid only while nothing frees components, so ProcessDestroys must not run
    // inside a pass.
    _phaseBuffer = _behaviours;
    for (size_t i = 0; i < _phaseBuffer.size(); ++i) {
        Component* c = _phaseBuffer[i];
        // Checked right before each call, so a component that an earlier callback disabled is
        // skipped. One that is merely marked for destroy still gets its callbacks until it is
        // freed.
        if (!c->_started || !c->_enabled || !c->_gameObject->activeInHierarchy()) continue;
        Guard(c, name, [c, hook] { (c->*hook)(); });
    }
}

void Runtime::RunPendingStarts() {
    // Starts may create objects whose Starts are due too; a bound guards against a Start that
    // instantiates itself forever.
    for (int round = 0; round < 64 && !_pendingStart.empty(); ++round) {
        // Moving the batch out sends Starts queued meanwhile to the next round. Whatever is left
        // after 64 rounds stays queued for the next call.
        auto batch = std::move(_pendingStart);
        _pendingStart.clear();
        std::stable_sort(batch.begin(), batch.end(), EarlierInOrder);
        for (Component* c : batch) {
            // Cleared before the checks, because QueueStart refuses a component whose flag is
            // still set and one skipped here must be able to queue again.
            c->_startQueued = false;
            if (c->_started || c->IsDestroyPending()) continue;
            if (!c->_enabled || !c->_gameObject->activeInHierarchy()) continue;  // queued again when enabled
            // Set before the call, so a Start that throws is logged and not repeated, and the
            // component gets its updates afterwards.
            c->_started = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
    }
}

void Runtime::Quit() {
    if (_quitDone) return;
    Scope scope(*this);
    // Set before the callbacks, so an OnApplicationQuit that calls Quit returns at once instead of
    // recursing.
    _quitDone = true;
    for (Component* c : Snapshot())
        if (c->_awoken) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    _store->Save();
}

void Runtime::Pause(bool paused) {
    Scope scope(*this);
    for (Component* c : Snapshot())
        if (c->_awoken) Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    // Written directly, without the one-second spacing of SaveStoreIfDue; resuming sends the
    // callback but writes nothing.
    if (paused) _store->Save();
}

// ---- objects and lifecycle ---------------------------------------------------------------------

namespace {
// Lower execution order first, then lower instance id, which gives a batch of Starts a repeatable
// order.
bool EarlierInOrder(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}

// Depth first, parents before children. For A with children B (switched off, with child C) and D,
// stopAtInactive yields A, D; without it the result is A, B, C, D.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out, bool stopAtInactive) {
    if (stopAtInactive && !go->activeSelf()) return;
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out, stopAtInactive);
}
}  // namespace

void Runtime::RegisterObject(std::unique_ptr<GameObject> go) { _objects.push_back(std::move(go)); }

void Runtime::RegisterComponent(Component* c) {
    // Components without this flag stay out of the callback lists and get no Awake, Start or
    // Update.
    if (!c->_behaviour) return;
    // Cached because _behaviours is kept sorted by it; a value that changed later would break the
    // binary search below.
    c->_order = c->ExecutionOrder();
    c->_seq = NextComponentSeq();
    // The newest component has the highest _seq, so it lands behind its equals: among orders -5,
    // 0, 0, 10 a new 0 goes right before the 10.
    auto pos = std::upper_bound(_behaviours.begin(), _behaviours.end(), c, [](const Component* a, const Component* b) {
        if (a->_order != b->_order) return a->_order < b->_order;
        return a->_seq < b->_seq;
    });
    _behaviours.insert(pos, c);
    // While a tree is being built, Awake is put off until the outermost EndConstruction, so it
    // sees the finished tree.
    if (_constructionDepth > 0) {
        c->_queuedForAwake = true;
        _awakeQueue.push_back(c);
        return;
    }
    if (c->_gameObject->activeInHierarchy()) Activate(c);
}

void Runtime::EndConstruction() {
    if (_constructionDepth > 0) --_constructionDepth;
    if (_constructionDepth > 0) return;
    // Moved out first, so an Awake that builds another tree fills a fresh queue, handled by its
    // own EndConstruction.
    auto queue = std::move(_awakeQueue);
    _awakeQueue.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
        if (a->_order != b->_order) return a->_order < b->_order;
        return a->_seq < b->_seq;
    });
    for (Component* c : queue) {
        // Cleared one at a time: components further down keep the flag, and Activate ignores them
        // if an earlier Awake enables them, so the sorted order holds. An inactive one gets its
        // Awake later through OnActiveChanged.
        c->_queuedForAwake = false;
        if (c->_gameObject->activeInHierarchy() && !c->IsDestroyPending()) Activate(c);
    }
}

// Awake (once) and OnEnable for a component whose object is active in the hierarchy.
void Runtime::Activate(Component* c) {
    if (c->_queuedForAwake) return;
    if (!c->_awoken) {
        // Set before the call so that an Awake which toggles its own object cannot trigger a
        // second Awake. A disabled component on an active object still gets Awake, but no
        // OnEnable.
        c->_awoken = true;
        Guard(c, "Awake", [c] { c->Awake(); });
    }
    // Tested after Awake, which may have disabled the component or its object. _enableCalled pairs
    // the callbacks: OnDisable is sent only if OnEnable was.
    if (c->_enabled && !c->_enableCalled && c->_gameObject->activeInHierarchy()) {
        c->_enableCalled = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        QueueStart(c);
    }
}

void Runtime::QueueStart(Component* c) {
    // Start runs once per component, so enabling it again later does not queue another; the second
    // flag keeps it from being listed twice.
    if (c->_started || c->_startQueued) return;
    c->_startQueued = true;
    _pendingStart.push_back(c);
}

void Runtime::OnActiveChanged(GameObject* root, bool nowActive) {
    // The root changed state itself; below it, children switched off on their own are untouched.
    std::vector<GameObject*> objects{root};
    for (Transform* c : root->transform()->children()) CollectSubtree(c->gameObject(), objects, true);
    std::vector<Component*> comps;
    // Gathered before any callback runs, so callbacks may change the hierarchy without disturbing
    // the walk.
    for (GameObject* go : objects)
        for (const auto& c : go->components())
            if (c->_behaviour) comps.push_back(c.get());
    if (nowActive) {
        // Sorted by execution order alone; the stable sort leaves ties in hierarchy order, parents
        // before children.
        std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
            return a->_order < b->_order;
        });
        // Each one is checked again because an earlier callback may have switched it off. If an
        // ancestor of the root is inactive, nothing is activated.
        for (Component* c : comps)
            if (c->_gameObject->activeInHierarchy() && !c->IsDestroyPending()) Activate(c);
    } else {
        for (Component* c : comps) {
            if (c->_enableCalled) {
                c->_enableCalled = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
            // Deactivating an object stops its routines, whereas disabling just the component does
            // not. Activate does not restart them, and delayed calls are left running.
            StopRoutinesOf(c);
        }
    }
}

void Runtime::OnEnabledChanged(Component* c) {
    // Nothing to do yet in these cases: Activate reads _enabled when the object becomes active or
    // construction ends.
    if (!c->_gameObject->activeInHierarchy() || c->_queuedForAwake) return;
    if (c->_enabled) {
        Activate(c);
    } else if (c->_enableCalled) {
        c->_enableCalled = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Runtime::MarkForDestroy(Object* obj) {
    // A repeated Destroy has no effect. Just this object is marked here; ProcessDestroys extends
    // the mark to children and components.
    if (!obj || obj->_destroyPending) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    obj->_destroyPending = true;
    _destroyQueue.push_back(obj);
}

void Runtime::DestroySceneObjects(int sceneHandle) {
    for (const auto& go : _objects)
        if (!go->transform()->parent() && go->sceneHandle() == sceneHandle) MarkForDestroy(go.get());
    // Frees at once rather than at the end of the frame, so this must not be reached from a
    // callback inside RunBehaviours.
    ProcessDestroys();
}

void Runtime::ProcessDestroys() {
    // OnDisable and OnDestroy may destroy more objects; those land in the emptied queue and get
    // another round, up to 64 per call.
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();

        // Expand to whole subtrees; collect components in depth-first order.
        std::vector<GameObject*> deadObjects;
        // Keeps each object to one pass of callbacks when it is reached twice, for example when a
        // parent and its child were both queued.
        std::unordered_set<Object*> seen;
        std::vector<Component*> deadComponents;
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                std::vector<GameObject*> subtree;
                CollectSubtree(go, subtree, false);
                for (GameObject* g : subtree) {
                    if (!seen.insert(g).second) continue;
                    // Makes IsDestroyPending true for the whole subtree before its callbacks run,
                    // and a Destroy on a member from inside them is ignored.
                    g->_destroyPending = true;
                    deadObjects.push_back(g);
                    for (const auto& c : g->components()) {
                        c->_destroyPending = true;
                        if (seen.insert(c.get()).second) deadComponents.push_back(c.get());
                    }
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (seen.insert(c).second) deadComponents.push_back(c);
            }
        }

        // Two separate loops: each OnDisable of this round comes before the first OnDestroy, while
        // the objects involved still exist and can be used.
        for (Component* c : deadComponents)
            if (c->_enableCalled) {
                c->_enableCalled = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
        // A component that never had its Awake, such as one on an object that was never active,
        // gets no OnDestroy.
        for (Component* c : deadComponents)
            if (c->_awoken && c->_behaviour) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });

        // Now nothing refers to them any more: handles turn false, then memory goes.
        std::unordered_set<const Component*> deadSet(deadComponents.begin(), deadComponents.end());
        // Comes after the callbacks so that routines and delayed calls they started are stopped
        // too. The null name cancels every call of the owner.
        for (Component* c : deadComponents) {
            StopRoutinesOf(c);
            CancelInvokes(c, nullptr);
            c->_life->alive = false;
        }
        for (GameObject* g : deadObjects) g->_life->alive = false;
        // Raw pointers leave each list before the memory goes. _phaseBuffer needs no such purge,
        // since RunBehaviours overwrites it before reading.
        _behaviours.erase(std::remove_if(_behaviours.begin(), _behaviours.end(),
                                         [&](Component* c) { return deadSet.count(c) != 0; }),
                          _behaviours.end());
        _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(),
                                           [&](Component* c) { return deadSet.count(c) != 0; }),
                            _pendingStart.end());
        _awakeQueue.erase(std::remove_if(_awakeQueue.begin(), _awakeQueue.end(),
                                         [&](Component* c) { return deadSet.count(c) != 0; }),
                          _awakeQueue.end());
        _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                       [&](const auto& r) { return r->owner && deadSet.count(r->owner) != 0; }),
                        _routines.end());
        // Components destroyed on their own leave their object.
        std::unordered_set<const GameObject*> deadObjectSet(deadObjects.begin(), deadObjects.end());
        for (Component* c : deadComponents) {
            GameObject* go = c->_gameObject;
            if (deadObjectSet.count(go)) continue;
            auto& v = go->_components;
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
        }
        // Just the top of each dead tree is unhooked from a surviving parent; links inside the
        // tree disappear with it.
        for (GameObject* g : deadObjects)
            if (!g->transform()->parent() || !deadObjectSet.count(g->transform()->parent()->gameObject()))
                g->transform()->DetachFromParent();
        _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                      [&](const auto& p) { return deadObjectSet.count(p.get()) != 0; }),
                       _objects.end());
    }
}

// ---- routines and delayed calls ----------------------------------------------------------------

void Runtime::StartRoutineFor(Component* owner, const Routine& r) {
    auto state = r.state();
    if (!state || state->done) return;
    if (state->running) return;  // already scheduled: starting twice would run it twice per wait
    state->owner = owner;
    state->runtime = this;
    state->running = true;
    // ResumeRoutines skips a routine whose wait is None, so it cannot be resumed again until it
    // has registered a new wait.
    state->wait = RoutineWait::None;
    auto& owned = owner->_routines;
    // A stopped routine is still in both lists when it is started again, hence the two searches
    // before adding.
    if (std::find(owned.begin(), owned.end(), r) == owned.end()) owned.push_back(r);
    if (std::find(_routines.begin(), _routines.end(), state) == _routines.end()) _routines.push_back(state);
    // Bind the root frame to this state (first start only: the leaf already knows it later).
    auto root = Routine::Handle::from_address(state->handle.address());
    if (!root.promise().root) root.promise().root = state.get();
    Scope scope(*this);
    // Runs right here to the first wait. A restarted routine goes on from its suspended leaf at
    // once, without sitting out the rest of an interrupted wait.
    state->leaf.resume();
    if (state->done) {
        state->running = false;
        owned.erase(std::remove(owned.begin(), owned.end(), r), owned.end());
    }
}

// Merely clears the flag. The state stays listed with its suspended frame, which is what makes a
// restart possible.
void Runtime::StopRoutinesOf(Component* owner) {
    for (auto& s : _routines)
        if (s->owner == owner) s->running = false;
}

void Runtime::ResumeRoutines(bool fixedPhase) {
    // The snapshot buffer is kept between calls, so a steady frame copies without allocating.
    // Routines never resume routines of this pass, so the buffer is not in use re-entrantly.
    std::vector<std::shared_ptr<detail::RoutineState>>& snapshot = _routineSnapshot;
    snapshot.assign(_routines.begin(), _routines.end());
    const TimeState& t = _time;
    for (auto& s : snapshot) {
        // Read again for each entry, so a routine stopped by an earlier one in this pass is not
        // resumed.
        if (!s->running || s->done || s->wait == RoutineWait::None) continue;
        bool due = false;
        switch (s->wait) {
            case RoutineWait::FixedStep: due = fixedPhase && t.fixedStepCount > s->stamp; break;
            // The count must exceed the stamp: a wait stamped 10 is due in frame 11 at the
            // earliest, even for a duration of zero.
            case RoutineWait::Frame: due = !fixedPhase && static_cast<uint64_t>(t.frameCount) > s->stamp; break;
            case RoutineWait::Seconds:
                due = !fixedPhase && static_cast<uint64_t>(t.frameCount) > s->stamp && t.time + 1e-6 >= s->until;
                break;
            case RoutineWait::RealSeconds:
                due = !fixedPhase && static_cast<uint64_t>(t.frameCount) > s->stamp &&
                      t.realtimeSinceStartup + 1e-6 >= s->until;
                break;
            case RoutineWait::Until:
                if (!fixedPhase && static_cast<uint64_t>(t.frameCount) > s->stamp) {
                    bool ok = false;
                    // A condition that throws is logged and counts as not met, so it is tried
                    // again next frame; an empty one counts as met.
                    Guard(s->owner, "routine condition", [&] { ok = !s->condition || s->condition(); });
                    due = ok;
                }
                break;
            case RoutineWait::None: break;
        }
        if (!due) continue;
        // Reset before resuming, because the routine may register its next wait during resume()
        // and a later reset would wipe it out.
        s->wait = RoutineWait::None;
        s->condition = nullptr;
        s->leaf.resume();
        if (s->done) s->running = false;
    }
    snapshot.clear();
    // Finished routines leave their owners; stopped ones stay owned so they can be restarted.
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                   [](const auto& s) {
                                       if (!s->done) return false;
                                       if (s->owner) {
                                           auto& v = s->owner->_routines;
                                           v.erase(std::remove_if(v.begin(), v.end(),
                                                                  [&](const Routine& r) { return r.state() == s; }),
                                                   v.end());
                                       }
                                       return true;
                                   }),
                    _routines.end());
}

void Runtime::AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay,
                        float repeat) {
    // Due times use scaled game time, so a timeScale of 0 holds them back. A negative delay counts
    // as 0.
    _invokes.push_back({Ref<Component>(owner), name, std::move(fn), _time.time + std::max(0.0f, delay), repeat});
}

// Marks entries instead of erasing them, since RunInvokes may be walking the list by index; it
// removes them at its end. A null name matches every call of the owner.
void Runtime::CancelInvokes(const Component* owner, const std::string* name) {
    for (auto& e : _invokes)
        if (e.owner.address() == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Runtime::IsInvoking(const Component* owner, const std::string& name) const {
    for (const auto& e : _invokes)
        if (!e.cancelled && e.owner.address() == owner && e.name == name) return true;
    return false;
}

void Runtime::RunInvokes() {
    // Index loop: a call may add further invokes.
    for (size_t i = 0; i < _invokes.size(); ++i) {
        if (_invokes[i].cancelled || !_invokes[i].owner) {
            _invokes[i].cancelled = true;
            continue;
        }
        if (_time.time + 1e-6 < _invokes[i].due) continue;
        // Copied because the call may add invokes and reallocate the vector, which would destroy
        // the function while it runs.
        auto fn = _invokes[i].fn;
        Component* owner = _invokes[i].owner.get();
        // Counted from the due time, not from now, so repeats do not drift: due at 2.0 with a
        // repeat of 0.5 and run at 2.03, the next is at 2.5. An entry runs once per frame at most,
        // so a long frame is caught up over the following ones.
        if (_invokes[i].repeat > 0) _invokes[i].due += _invokes[i].repeat;
        else _invokes[i].cancelled = true;
        Guard(owner, "Invoke", [&] { fn(); });
    }
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   _invokes.end());
}

}  // namespace engine
