/*
 * Owns the runtime behind each test: creates it over a unique temporary folder, advances it by
 * fixed frames and removes the folder at the end.
 */
#include "support/Harness.h"

#include "engine/platform/OpenUrl.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace test {

namespace {
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() /
                ("vellmor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(rd()));
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : _options(std::move(options)), _dataDir(MakeTempDir()) {
    engine::Log::SetEchoToStderr(_options.echoLog);
    Create();
}

// Shared by the constructor and Restart. The link hook lives in the runtime, so it is installed
// again each time, while the recorded links carry over.
void Harness::Create() {
    engine::RuntimeOptions ro;
    ro.dataDir = _dataDir;
    ro.contentDir = _options.contentDir;
    ro.seed = _options.seed;
    _rt = std::make_unique<engine::Runtime>(ro);
    // Tests never start a browser: links are recorded instead.
    _rt->Get<engine::OpenUrlState>().hook = [this](const std::string& url) { _openedUrls.push_back(url); };
}

Harness::~Harness() {
    // The runtime goes first, so nothing still uses the folder when it is deleted; the error code
    // form keeps the destructor from throwing.
    _rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void Harness::StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void Harness::StepSeconds(float seconds) {
    // Rounds to the nearest frame, since a plain cast could drop one: 0.9 s at 0.02 s gives 45.
    int frames = static_cast<int>(seconds / _options.frameDt + 0.5f);
    StepFrames(frames);
}

bool Harness::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    // Tests before stepping, so a condition that already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
        {
            engine::Runtime::Scope scope(*_rt);
            if (pred()) return true;
        }
        Step();
    }
    engine::Runtime::Scope scope(*_rt);
    return pred();
}

void Harness::LoadScene(const std::string& name, std::function<void()> build) {
    engine::Runtime::Scope scope(*_rt);
    _rt->sceneManager().RegisterScene(name, std::move(build));
    _rt->sceneManager().LoadScene(name);
    _rt->sceneManager().CompletePendingLoad();
}

std::string Harness::LogText() const {
    std::string out;
    for (const auto& l : _rt->logCapture().Lines()) out += std::string(engine::ToString(l.level)) + ": " + l.text + "\n";
    return out;
}

void Harness::Restart() {
    // Destroyed before the new runtime opens the same folder.
    _rt.reset();
    Create();
}

}  // namespace test
