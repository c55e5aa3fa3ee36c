// The balancing harness's cost: one game of `stoneridge simulate` on the game's own loop,
// booted as the game boots, headless, at the harness's 1/30 s frames.
//   BM_SimulateThreeMinutes  level 136 (three opponent teams, one of the longest fights the
//                            strong player wins) played by the strong reference player for
//                            three minutes of game time; the goal is at most 0.3 s
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_simulate
// and read the CPU-time median.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "app/Simulation.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/devtools/ReferenceBot.h"

namespace {

constexpr int kLevel = 136;
constexpr float kThreeMinutes = 180.0f;

engine::Application& HeadlessGame() {
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Error);
        return a;
    }();
    return *app;
}

void BM_SimulateThreeMinutes(benchmark::State& state) {
    engine::Application& app = HeadlessGame();
    float played = 0.0f;
    for (auto _ : state) {
        const auto game = app::Simulation::Play(app, kLevel, ReferenceBotKind::Strong, 1, kThreeMinutes, 1.0f / 30.0f);
        played = game.time;
    }
    state.counters["game_seconds"] = played;
}
BENCHMARK(BM_SimulateThreeMinutes)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
