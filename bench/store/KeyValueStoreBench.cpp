// Cost of one committed store write (the gold setter's path) and of a cached-miss read,
// under both sync modes, so the choice of Normal stays a measured one; and of an open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

std::string BenchFile(const char* name) {
    const std::string folder = (std::filesystem::temp_directory_path() / "stoneridge-bench").string();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return path;
}

void StoreSetInt(benchmark::State& state) {
    const auto sync = state.range(0) ? engine::KeyValueStore::Sync::Full : engine::KeyValueStore::Sync::Normal;
    engine::KeyValueStore store(BenchFile(state.range(0) ? "full.sqlite" : "normal.sqlite"), sync);
    std::int64_t gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("LocalKeyUserGold", ++gold));
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(StoreSetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The target is on the median of single committed writes, so time each one and report
// the median and the 99th percentile of the distribution as counters (in microseconds).
void StoreSetIntEachWrite(benchmark::State& state) {
    engine::KeyValueStore store(BenchFile("each.sqlite"));
    std::vector<double> micros;
    std::int64_t gold = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.SetInt("LocalKeyUserGold", ++gold));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(StoreSetIntEachWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void StoreSetString(benchmark::State& state) {
    engine::KeyValueStore store(BenchFile("string.sqlite"));
    std::int64_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetString("LocalKeyMainFBX", "FBX_Xiaobing_" + std::to_string(++n)));
}
BENCHMARK(StoreSetString)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void StoreGetInt(benchmark::State& state) {
    engine::KeyValueStore store(BenchFile("read.sqlite"));
    if (!store.SetInt("LocalKeyNewLevel", 12)) state.SkipWithError("the store refused a write");
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LocalKeyNewLevel"));
}
BENCHMARK(StoreGetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the store, which checks the whole file (quick_check) so damage is found at
// start-up: with the dozen keys of a player's data this stays far below a frame.
void StoreOpen(benchmark::State& state) {
    const std::string path = BenchFile("open.sqlite");
    {
        engine::KeyValueStore store(path);
        for (int i = 0; i < 16; ++i)
            if (!store.SetString("LocalKey" + std::to_string(i), "value " + std::to_string(i)))
                state.SkipWithError("the store refused a write");
    }
    for (auto _ : state) {
        engine::KeyValueStore store(path);
        benchmark::DoNotOptimize(store.IsOpen());
    }
}
BENCHMARK(StoreOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
