// The calibration benchmark linked into every bench program: fixed, deterministic CPU work
// that never changes with the game, so that scripts/bench-budget.sh can compare a figure
// with it (figure / BM_Calibration, both measured in the same process on the same core)
// instead of comparing absolute times, which differ from machine to machine and from one
// load of a shared machine to the next.
//   BM_Calibration  one pass of a small mix like the game's frame: integer hashing over a
//                   table that fits the caches, a sort of pseudo-random keys, and float
//                   arithmetic with square roots (about a third of a millisecond on the
//                   reference machine)
// Changing this work invalidates every baseline in bench/budget.json: leave it alone, or
// measure the budget's baselines again in the same commit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kKeys = 8192;
constexpr std::size_t kPoints = 4096;

std::uint64_t CalibrationPass(std::vector<std::uint32_t>& keys, std::vector<float>& points) {
    std::uint32_t x = 0x2545f491u;  // the same sequence every pass
    for (auto& k : keys) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        k = x;
    }
    std::sort(keys.begin(), keys.end());

    std::array<std::uint32_t, 1024> table{};
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint32_t k : keys) {
        std::uint32_t& slot = table[k & (table.size() - 1)];
        slot += k >> 10;
        hash = (hash ^ slot) * 1099511628211ull;
    }

    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float px = float(i % 64) * 0.25f - 8.0f;
        const float pz = float(i / 64) * 0.25f - 8.0f;
        points[i] = std::sqrt(px * px + pz * pz + 1.0f);
        sum += points[i] * 0.5f;
    }
    return hash ^ static_cast<std::uint64_t>(sum);
}

void BM_Calibration(benchmark::State& state) {
    std::vector<std::uint32_t> keys(kKeys);
    std::vector<float> points(kPoints);
    for (auto _ : state) {
        std::uint64_t result = CalibrationPass(keys, points);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}
// Fixed iterations, so every run does the same work; five repetitions for a median.
BENCHMARK(BM_Calibration)->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
