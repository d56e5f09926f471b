// The cost of writing out a big store: a downloaded record or a long play can leave many keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

void BM_SaveStore(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("vellmor-store-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::KeyValueStore store(dir / "prefs.json");
    for (int i = 0; i < state.range(0); ++i) {
        const std::string n = std::to_string(i);
        if (i % 3 == 0) store.SetInt("sk" + n, 1);
        else if (i % 3 == 1) store.SetFloat("f" + n, 0.5f);
        else store.SetString("t" + n, "text " + n);
    }
    for (auto _ : state)
        if (!store.Save()) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
