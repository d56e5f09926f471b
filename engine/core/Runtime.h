#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class KeyValueStore;

// Moments in a frame where platform services (physics, network, input) plug in.
enum class FramePhase {
    FixedSync,      // before FixedUpdate: moved transforms into physics
    FixedSimulate,  // after FixedUpdate: physics step, trigger and collision callbacks
    Network,        // network and HTTP pumps
    Input,          // input and interface events
    EndOfFrame,     // after everything, before the next frame (desktop drawing)
};

struct RuntimeOptions {
    std::filesystem::path dataDir;     // empty: --data-dir default, the user's XDG data folder
    std::filesystem::path contentDir;  // empty: the packaged content folder
    uint32_t seed = 20261227;
    bool loadStore = true;             // read the stored settings file at start
};

// One running game: its objects, scenes, clock, random generator, store, log capture, assets
// and the slots for state the game treats as static.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime being stepped (or the last one made current).
    static Runtime& Current();
    static Runtime* TryCurrent();
    void MakeCurrent();
    // Makes a runtime current for a scope and restores the previous one.
    class Scope {
    public:
        explicit Scope(Runtime& rt);
        ~Scope();
    private:
        Runtime* _previous;
    };

    // One frame of dt seconds (real time); see the frame order in the design notes.
    void Step(float dt);
    // The normal end of the game: OnApplicationQuit, then the store is written.
    void Quit();
    bool quitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    void Pause(bool paused);

    TimeState& time() { return _time; }
    RandomGenerator& random() { return _random; }
    KeyValueStore& store() { return *_store; }
    LogCapture& logCapture() { return _log; }
    SceneManager& sceneManager() { return _scenes; }
    AssetRegistry& assets() { return _assets; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    const std::filesystem::path& contentDir() const { return _contentDir; }

    // Per-runtime slot for state the game calls static; created on first use.
    template <class T> T& Get() {
        auto it = _slots.find(typeid(T));
        if (it == _slots.end()) it = _slots.emplace(typeid(T), std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }
    template <class T> T* TryGet() {
        auto it = _slots.find(typeid(T));
        return it == _slots.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> void ResetSlot() { _slots.erase(typeid(T)); }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Objects in creation order (alive or pending destroy).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Template instantiation and scene building group object creation so that Awake runs once
    // the whole tree is configured. Prefer ConstructionScope: a builder that throws then cannot
    // leave construction open (every later AddComponent would wait for an Awake that never came).
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& rt) : _rt(rt) { _rt.BeginConstruction(); }
        ~ConstructionScope() { _rt.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    private:
        Runtime& _rt;
    };
    // The runtime that owns an object (a game object's, or a component's game object's); null for
    // an object not yet attached.
    static Runtime* OwnerOf(const Object* object);

    // Engine internals used by GameObject, Component, Transform and the scene manager.
    void RegisterObject(std::unique_ptr<GameObject> go);
    void RegisterComponent(Component* c);
    void OnActiveChanged(GameObject* root, bool nowActive);
    void OnEnabledChanged(Component* c);
    void MarkForDestroy(Object* obj);
    void DestroySceneObjects(int sceneHandle);
    void StartRoutineFor(Component* owner, const Routine& r);
    void StopRoutinesOf(Component* owner);
    void AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float repeat);
    void CancelInvokes(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    uint64_t NextComponentSeq() { return ++_componentSeq; }
    // Runs f, catching and logging anything it throws, so one faulty callback cannot stop the frame.
    template <class F> void Guard(const Component* c, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackFault(c, callback, e.what());
        } catch (...) {
            LogCallbackFault(c, callback, nullptr);
        }
    }
    void LogCallbackFault(const Component* c, const char* callback, const char* what);

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;  // shared, so copying the list allocates nothing
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float repeat;
        bool cancelled = false;
    };

    void RunHooks(FramePhase phase);
    void RunPendingStarts();
    void RunFixedStep();
    // A change to the stored settings reaches the disk within a second of it, and at once when a
    // scene has just changed; changes in between are written together.
    void SaveStoreIfDue(bool sceneChanged);
    void ResumeRoutines(bool fixedPhase);
    void RunInvokes();
    void ProcessDestroys();
    void Activate(Component* c);
    void QueueStart(Component* c);
    std::vector<Component*> Snapshot() const { return _behaviours; }
    // Calls one per-frame hook on every started, enabled, active behaviour, in order. The list is
    // copied into a buffer kept across frames, so a frame allocates nothing for it.
    void RunBehaviours(void (Component::*hook)(), const char* name);

    RuntimeOptions _options;
    std::filesystem::path _dataDir;
    std::filesystem::path _contentDir;
    TimeState _time;
    double _accumulator = 0;
    RandomGenerator _random;
    LogCapture _log;
    std::unique_ptr<KeyValueStore> _store;
    SceneManager _scenes;
    AssetRegistry _assets;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _slots;
    std::vector<Hook> _hooks;
    int _nextHookId = 0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _behaviours;  // sorted by (execution order, creation)
    std::vector<Component*> _phaseBuffer;
    std::vector<Hook> _hookBuffer;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _awakeQueue;  // created during construction
    std::vector<Object*> _destroyQueue;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::vector<std::shared_ptr<detail::RoutineState>> _routineSnapshot;  // reused by ResumeRoutines
    std::vector<InvokeEntry> _invokes;
    int _constructionDepth = 0;
    uint64_t _componentSeq = 0;
    bool _quitRequested = false;
    bool _quitDone = false;
    double _lastStoreSave = -1.0e9;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : _objects) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : _objects) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

// Scene-wide lookups in the current runtime.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
