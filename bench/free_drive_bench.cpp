// One headless free-drive frame with a twelve-car train: the median and worst frame of a run
// and the frame that swaps the chunk, reported side by side so their ratio reads in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "content/ContentBoot.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"

namespace {

constexpr int kTwelveCarTrain = 6;  // the heavy freight train: a locomotive and eleven cars

void BM_FreeDriveFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("vellmor-bench-" + std::to_string(::getpid()));
    engine::RuntimeOptions options;
    options.dataDir = dir;
    engine::Runtime rt(options);
    content::Boot(rt);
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
    size_t cars = 0;
    {
        engine::Runtime::Scope scope(rt);
        cars = c->GetComponentsInChildren<CarMoveManager>().size();
    }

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
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Enough frames at speed to cross a few chunks.
BENCHMARK(BM_FreeDriveFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
