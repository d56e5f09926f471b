#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"

namespace test {

// A fresh runtime for one test: its own temporary data folder (removed afterwards), a fixed
// frame step, a seeded random generator and the log captured for assertions.
class Harness {
public:
    struct Options {
        float frameDt = 0.02f;
        uint32_t seed = 12345;
        std::filesystem::path contentDir;  // empty: the packaged content
        bool echoLog = false;              // also print log lines to stderr
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    engine::Runtime& rt() { return *_rt; }
    engine::KeyValueStore& store() { return _rt->store(); }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    float frameDt() const { return _options.frameDt; }

    // One frame of the fixed step (or of dt).
    void Step() { _rt->Step(_options.frameDt); }
    void Step(float dt) { _rt->Step(dt); }
    void StepFrames(int n);
    void StepSeconds(float seconds);
    // Steps until pred holds; false if it still does not after maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 1000);

    // Builds a scene from a function and makes it active at the end of the next frame's load.
    void LoadScene(const std::string& name, std::function<void()> build);

    bool LogContains(std::string_view fragment) const { return _rt->logCapture().Contains(fragment); }
    bool LogContains(engine::LogLevel level, std::string_view fragment) const {
        return _rt->logCapture().Contains(level, fragment);
    }
    size_t ErrorCount() const { return _rt->logCapture().Count(engine::LogLevel::Error); }
    std::string LogText() const;

    // A new runtime over the same data folder, as after a restart of the game.
    void Restart();
    // Links the game asked the system browser to open (none is started in tests).
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

private:
    Options _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Runtime> _rt;
    std::vector<std::string> _openedUrls;
    void Create();
};

}  // namespace test
