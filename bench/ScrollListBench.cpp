// The recycling scroll list (LoopPool) of the developer scene LoopPoolTest: 5000 rows in a
// view of 10, in the booted game at 1080 x 1920, headless:
//   BM_FastScrollFrame    one frame of a fast scroll: the view jumps by more than a
//                         screen each frame (every row object is moved and refilled);
//                         the list's own work, the scroll position set and the list's
//                         frame update. Goal: at most 0.1 ms a frame.
//   BM_FastScrollWholeFrame  the same jump with a whole game frame around it, for scale.
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_scroll.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/frontend/LoopPool.h"
#include "game/devtools/LoopPoolTest.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

namespace {

engine::Application& Game() {
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Warning);
        return a;
    }();
    return *app;
}

LoopPool* Scene() {
    static LoopPool* pool = [] {
        Game();
        auto* scene = CommonFunction::InstanceTemplate<LoopPoolTest>("LoopPoolTest", LayerControl::LayerWindowUI.get());
        if (!scene || !scene->m_loopPool) std::exit(1);
        Game().StepFrames(2);
        return scene->m_loopPool.get();
    }();
    return pool;
}

// Positions 1.37 screens apart, wrapping: each frame shows rows none of the last showed.
float NextBar(int& step) {
    step = (step + 1) % 360;
    const float bar = 1.0f - static_cast<float>((step * 1370) % 499000) / 499000.0f;
    return bar;
}

void BM_FastScrollFrame(benchmark::State& state) {
    LoopPool* pool = Scene();
    int step = 0, moves = 0;
    for (auto _ : state) {
        pool->SetBarValue(NextBar(step));
        const int before = pool->m_index;
        pool->Update();
        moves += pool->m_index != before ? 1 : 0;
    }
    state.counters["rows_objects"] = static_cast<double>(pool->m_pool.size());
    state.counters["refills"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FastScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_FastScrollWholeFrame(benchmark::State& state) {
    LoopPool* pool = Scene();
    int step = 0;
    for (auto _ : state) {
        pool->SetBarValue(NextBar(step));
        Game().Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FastScrollWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
