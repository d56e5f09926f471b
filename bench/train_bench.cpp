// The driving core's costs: the speed step on its own, and a whole fixed step of a long train.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "content/templates/trains/TrainTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/SO/TrainsDB.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/EndTrigger.h"
#include "game/train/TrainSpeedModel.h"

namespace {

void BM_SpeedStep(benchmark::State& state) {
    TrainSpeedModel::Params p{300000, 3600, 1600, 1.0f, 20, 120, -30, 1.5f};
    float v = 0;
    bool brake = false;
    long before = bench::Allocations();
    for (auto _ : state) {
        v = TrainSpeedModel::Step(p, v, !brake, brake, false);
        // Alternate between speeding up and braking so that every branch is taken.
        if (v < -3.5f) brake = true;
        if (v > -0.5f) brake = false;
        benchmark::DoNotOptimize(v);
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpeedStep);

// One frame of exactly one fixed step: 12 cars with 24 bogies swaying and turning, the mass
// monitor checking the composition, and the train's boxes against trigger volumes by the track.
void BM_TwelveCarTrainFixedStep(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("vellmor-bench-" + std::to_string(::getpid()));
    engine::RuntimeOptions options;
    options.dataDir = dir;
    options.loadStore = false;
    {
        engine::Runtime rt(options);
        engine::Runtime::Scope scope(rt);
        content::RegisterTrainTemplates(rt.assets());
        SO::TrainData record;
        record.MaxSpeed = 100;
        record.StartPhaseLimit = 12;
        record.EnginePowerKw = 8800;
        record.MaxBrakingForceKn = 3200;
        record.GearRatio = 1.4f;
        SO::TrainsDB db;
        db.DisplaySpeedScale = -30;
        db.RollOutCoefficient = 1.5f;
        db.AllTrains = {&record};

        auto* root = engine::GameObject::Create("TrainController");
        auto* controller = root->AddComponent<DefaultTrainController>();
        controller->trainData = &db;
        controller->gameStarted = true;
        engine::Instantiate(*rt.assets().templates.Find("train_heavy_freight"), root->transform());
        // Signals and platforms along the line: static volumes the train passes through.
        for (int i = 0; i < 40; ++i) {
            auto* volume = engine::GameObject::Create("Volume");
            volume->transform()->SetPosition({0, 2, -100.0f * static_cast<float>(i)});
            auto* box = volume->AddComponent<engine::BoxCollider>();
            box->SetSize({6, 6, 10});
            box->SetIsTrigger(true);
        }
        rt.Step(0.02f);
        controller->EnginePointerDown();
        long carCount = static_cast<long>(root->GetComponentsInChildren<CarMoveManager>().size());
        long before = bench::Allocations();
        for (auto _ : state) {
            rt.Step(0.02f);
            // A long run carries the train far from its volumes; bring it back like the treadmill.
            if (root->transform()->position().z < -4000.0f) root->transform()->SetPosition({0, 0, 0});
        }
        state.counters["cars"] = static_cast<double>(carCount);
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TwelveCarTrainFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
