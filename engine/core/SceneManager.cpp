/*
 * Keeps a table of named builders and changes scenes in two steps. A load request only records a
 * name and a shared operation; CompletePendingLoad later destroys the old scene's objects, runs
 * the builders and marks that operation done.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager& SceneManager::Current() { return Runtime::Current().sceneManager(); }

void SceneManager::RegisterScene(const std::string& name, std::function<void()> build) {
    _builders[name] = std::move(build);
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : _builders) names.push_back(name);
    return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        // Done at once with progress still 0; a load already pending stays queued.
        op->isDone = true;
        return op;
    }
    // A later request in the same frame wins, as with the engine's loader.
    _pendingName = name;
    _pending = op;
    return op;
}

void SceneManager::CompletePendingLoad() {
    if (!_pending) return;
    // Emptied before the builders run, so a load requested by a builder stays pending for the next
    // call.
    auto op = std::move(_pending);
    std::string name = std::move(_pendingName);
    _pending.reset();
    _pendingName.clear();
    int old = _active.handle;
    _rt.DestroySceneObjects(old);
    // Set before building, so builders already see the new handle: the first load replaces 0 with
    // 1.
    _active = Scene{name, _nextHandle++};
    {
        Runtime::Scope current(_rt);
        Runtime::ConstructionScope construction(_rt);
        try {
            _builders[name]();
        } catch (const std::exception& e) {
            Log::Error("Exception while building scene '" + name + "': " + e.what());
        }
        // A separate try, so the common part runs even after the scene's builder threw.
        try {
            if (_common) _common();
        } catch (const std::exception& e) {
            Log::Error("Exception while building the common part of scene '" + name + "': " + e.what());
        }
    }
    op->progress = 1.0f;
    op->isDone = true;
}

}  // namespace engine
