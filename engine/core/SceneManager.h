#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct Scene {
    std::string name;
    int handle = 0;
};

// Progress of a scene load; done once the new scene is built, at the end of a frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

// Scenes are named builders. A load takes effect at the end of the frame: the old scene's
// objects are destroyed (except those kept across loads) and the new one is built.
class SceneManager {
public:
    explicit SceneManager(Runtime& rt) : _rt(rt) {}

    void RegisterScene(const std::string& name, std::function<void()> build);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
    // Every registered scene, by name.
    std::vector<std::string> SceneNames() const;
    // Runs after every scene's own builder, in the same construction, for what every scene of
    // the game carries whoever built it.
    void SetCommonBuilder(std::function<void()> build) { _common = std::move(build); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    const Scene& GetActiveScene() const { return _active; }
    int activeHandle() const { return _active.handle; }

    // Called by the frame loop last in a frame.
    void CompletePendingLoad();
    bool HasPendingLoad() const { return static_cast<bool>(_pending); }

    // The current runtime's scene manager.
    static SceneManager& Current();

private:
    Runtime& _rt;
    std::map<std::string, std::function<void()>> _builders;
    std::function<void()> _common;
    Scene _active{"", 0};
    int _nextHandle = 1;
    std::string _pendingName;
    std::shared_ptr<AsyncOperation> _pending;
};

}  // namespace engine
