// One headless free-drive frame with a twelve-car train: the median and worst frame of a run
// and the frame that swaps the chunk, reported side by side so their ratio reads in one run.
// Beside it the same drive in a 1280x720 window (the settings window closed), outside and in the
// cab, at the start station and on the plain stretch after it, with the settings a first launch
// picks for this machine (on 15 cores and 23 GB: two-sample anti-aliasing, hard shadows in a
// 2048 map): the median frame, frames per second, draw calls, triangles, the CPU time of all
// threads (the software renderer's own included, which a busy machine changes far less than the
// frame), and an empty frame of the same window (clear and present) with the ratio of the two,
// on whatever OpenGL the display offers (Mesa's software renderer under Xvfb).
// Run it as `xvfb-run -a -s "-screen 0 1280x720x24" build/bench/benches --benchmark_filter=Window`.
// On a quiet machine of that size: 11-12 ms a frame in all four cases (63-66 draw calls outside,
// 46 in the cab; 5,800-12,000 triangles), the empty frame 1.2 ms. What the frame costs a software
// renderer, measured there: the anti-aliasing doubles it; thousands of small sleepers far off
// cost it a third (hence sleepers near the camera only, over a textured band); a branch on a
// uniform costs what is inside it (hence one shader per lighting need).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "content/ContentBoot.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopSession.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"

namespace {

constexpr int kTwelveCarTrain = 6;  // the heavy freight train: a locomotive and eleven cars

engine::RuntimeOptions BenchOptions() {
    engine::Log::SetEchoToStderr(false);
    engine::RuntimeOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / ("vellmor-bench-" + std::to_string(::getpid()));
    return options;
}

// A booted game over a temporary data folder, removed afterwards.
struct BenchGame {
    engine::RuntimeOptions options = BenchOptions();
    engine::Runtime rt{options};
    BenchGame() { content::Boot(rt); }
    ~BenchGame() {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
};

// Loads the free drive and starts the twelve-car train with the throttle held; returns its cars.
size_t StartTwelveCarDrive(engine::Runtime& rt) {
    {
        engine::Runtime::Scope scope(rt);
        rt.sceneManager().LoadScene(content::kFreeDriveScene);
    }
    rt.Step(0.02f);
    rt.Step(0.02f);
    rt.Step(0.02f);
    DefaultTrainController* c = nullptr;
    {
        engine::Runtime::Scope scope(rt);
        c = engine::FindObjectOfType<DefaultTrainController>();
        c->MainMenuSelectDefaultTrain(kTwelveCarTrain);
    }
    rt.Step(0.02f);
    {
        engine::Runtime::Scope scope(rt);
        c->StartGame();
        c->EnginePointerDown();
    }
    engine::Runtime::Scope scope(rt);
    return c->GetComponentsInChildren<CarMoveManager>().size();
}

void BM_FreeDriveFrame(benchmark::State& state) {
    BenchGame game;
    engine::Runtime& rt = game.rt;
    const size_t cars = StartTwelveCarDrive(rt);

    std::vector<double> frames, swaps;
    std::vector<long> frameAllocations;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    frameAllocations.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        int kmBefore = rt.store().GetInt("km");
        long allocationsBefore = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        rt.Step(0.02f);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        long allocations = bench::Allocations() - allocationsBefore;
        state.SetIterationTime(us / 1e6);
        if (rt.store().GetInt("km") != kmBefore) {
            swaps.push_back(us);
        } else {
            frames.push_back(us);
            frameAllocations.push_back(allocations);
        }
    }
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["worst_us"] = frames.back();
        // A steady frame allocates nothing; the frames that start a routine or a sound may.
        std::sort(frameAllocations.begin(), frameAllocations.end());
        state.counters["median_frame_allocs"] = static_cast<double>(frameAllocations[frameAllocations.size() / 2]);
        state.counters["frames_allocating"] = static_cast<double>(
            frameAllocations.end() - std::upper_bound(frameAllocations.begin(), frameAllocations.end(), 0L));
    }
    if (!swaps.empty()) {
        state.counters["chunk_swap_us"] = *std::max_element(swaps.begin(), swaps.end());
        if (!frames.empty()) state.counters["swap_over_median"] = swaps.back() / frames[frames.size() / 2];
    }
    state.counters["chunk_swaps"] = static_cast<double>(swaps.size());
    state.counters["cars"] = static_cast<double>(cars);
}
// Enough frames at speed to cross a few chunks.
BENCHMARK(BM_FreeDriveFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ProcessCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One drawn frame: the step with the session's end-of-frame hook, which draws and swaps.
// cpuUs gets the CPU time of every thread of the process meanwhile (the software renderer's
// own threads included), which a busy machine changes far less than the wall time.
double TimedStep(engine::Runtime& rt, double* cpuUs = nullptr) {
    const double c0 = ProcessCpuUs();
    auto t0 = std::chrono::steady_clock::now();
    rt.Step(0.02f);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (cpuUs) *cpuUs = ProcessCpuUs() - c0;
    return us;
}

// Arguments: the view (0 outside, 1 cab) and the chunk (0 the start station with its platforms,
// 1 the plain stretch after it). Beside the frame it reports an empty frame of the same window (nothing
// loaded: the clear and the present) measured in the same run, and the ratio of the two.
void BM_WindowFrame(benchmark::State& state) {
    BenchGame game;
    engine::Runtime& rt = game.rt;
    std::string why;
    auto session = engine::DesktopSession::Open(rt, engine::WindowOptions{}, &why);
    if (!session) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    std::vector<double> empty;
    for (int i = 0; i < 60; ++i) empty.push_back(TimedStep(rt));
    const size_t cars = StartTwelveCarDrive(rt);
    if (state.range(1) == 1) {
        // On to the next chunk, a plain stretch, drawn in a tiny window so that the run costs little.
        session->window().Resize(64, 36);
        const int km = rt.store().GetInt("km");
        for (int i = 0; i < 60000 && rt.store().GetInt("km") == km; ++i) rt.Step(0.02f);
        session->window().Resize(1280, 720);
    }
    if (state.range(0) == 1) {
        engine::Runtime::Scope scope(rt);
        engine::FindObjectOfType<DefaultCamerasManager>()->SwitchActiveCamera();
    }
    for (int i = 0; i < 5; ++i) rt.Step(0.02f);
    std::vector<double> frames, cpu;
    double drawCalls = 0, triangles = 0, lamps = 0;
    for (auto _ : state) {
        double cpuUs = 0;
        const double us = TimedStep(rt, &cpuUs);
        state.SetIterationTime(us / 1e6);
        frames.push_back(us);
        cpu.push_back(cpuUs);
        drawCalls += session->lastFrame().drawCalls;
        triangles += static_cast<double>(session->lastFrame().triangles);
        lamps = std::max(lamps, static_cast<double>(session->lastFrame().lamps));
    }
    const double median = Median(frames), emptyMedian = Median(empty);
    state.counters["median_us"] = median;
    state.counters["fps"] = 1e6 / median;
    state.counters["cpu_us"] = Median(cpu);
    state.counters["draw_calls"] = drawCalls / static_cast<double>(frames.size());
    state.counters["lamps"] = lamps;
    state.counters["triangles"] = triangles / static_cast<double>(frames.size());
    state.counters["empty_us"] = emptyMedian;
    state.counters["over_empty"] = emptyMedian > 0 ? median / emptyMedian : 0;
    state.counters["cars"] = static_cast<double>(cars);
    session.reset();
}
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"cab", "plain"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
