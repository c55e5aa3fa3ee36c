// The balancing harness's cost: one game of `stoneridge simulate` on the game's own loop,
// booted as the game boots, headless, at the harness's 1/30 s frames.
//   BM_SimulateForkedThreeMinutes  a game as the harness plays it: level 136 (three
//                            opponent teams, one of the longest fights the strong player
//                            wins) played by the strong reference player for three minutes of
//                            game time in a child forked from the booted, warmed-up game, its
//                            line read back; the goal is at most 0.15 s (wall time; the
//                            child_cpu_ms counter is the child's CPU time)
//   BM_SimulateThreeMinutes  the same game played again and again in the booted process (the
//                            pool's warm-up included): the cost of the game alone
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_simulate
// and read the medians. The games' data folders are the bench's own, removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "app/ScratchFolder.h"
#include "app/Simulation.h"
#include "app/SimulationForks.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Paths.h"
#include "game/devtools/ReferenceBot.h"

namespace {

constexpr int kLevel = 136;
constexpr float kThreeMinutes = 180.0f;

engine::Application& HeadlessGame() {
    static std::unique_ptr<app::ScratchFolder> folder = [] {
        auto made = app::ScratchFolder::Make();
        if (!made) {
            std::fprintf(stderr, "bench: %s\n", made.error().c_str());
            std::exit(1);
        }
        engine::Paths::SetDataFolder((*made)->path());
        return std::move(*made);
    }();
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Error);
        return a;
    }();
    return *app;
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// First, so that it forks from the game as the harness has it: booted and warmed up, no
// game played before.
void BM_SimulateForkedThreeMinutes(benchmark::State& state) {
    engine::Application& app = HeadlessGame();
    static const bool ready = [&app] {
        app::Simulation::Prepare(app);
        return app::SimulationForks::Prepare();
    }();
    if (!ready) {
        state.SkipWithError("the process runs more than one thread and cannot fork its games");
        return;
    }
    const std::vector<app::SimulationForks::Game> game = {[&app] {
        return std::to_string(app::Simulation::PlayPrepared(app, kLevel, ReferenceBotKind::Strong, 1, kThreeMinutes,
                                                            1.0f / 30.0f)
                                  .time);
    }};
    std::string played;
    const double cpuBefore = ChildrenCpuSeconds();
    for (auto _ : state) app::SimulationForks::Run(game, 1, [&](std::size_t, const std::string& line) { played = line; });
    state.counters["child_cpu_ms"] = 1000.0 * (ChildrenCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["game_seconds"] = played.empty() ? 0.0 : std::stod(played);
}
BENCHMARK(BM_SimulateForkedThreeMinutes)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
