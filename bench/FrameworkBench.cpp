// Costs of the event bus and the scheduler at the sizes a busy city reaches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/DispathMethod.h"

namespace {

// The counter gives each callback a side effect, so the dispatch being timed does some real work.
struct Listener {
    int calls = 0;
    void On(const std::any&) { ++calls; }
};

void BM_DispatchTo100Callbacks(benchmark::State& state) {
    DispathMethod::ResetForTests();
    std::vector<Listener> listeners(100);
    // The vector gets its full size up front and is not resized, so each address handed to the bus
    // stays valid for the whole run.
    for (Listener& l : listeners) DispathMethod::registerEvent("ItemProgressEventUIUpdate", MethodDelgate(&l, &Listener::On));
    for (auto _ : state) DispathMethod::dispathEvent("ItemProgressEventUIUpdate");
    benchmark::DoNotOptimize(listeners[99].calls);
    // The listeners die when this function returns, so their registrations are dropped first.
    DispathMethod::ResetForTests();
}
BENCHMARK(BM_DispatchTo100Callbacks);

struct Tick {
    int calls = 0;
    void F() { ++calls; }
};

void BM_SchedulerFrame(benchmark::State& state) {
    engine::Time::Reset();
    // A fixed seed gives the loops the same intervals and phases on every run, which keeps timings
    // comparable.
    engine::Random::InitState(1);
    engine::Application app("Game");
    auto* host = app.scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
    engine::GameObject* owner = app.scene().CreateObject("city");
    std::vector<Tick> loops(10000), frames(1000);
    // Score growth and soldier rhythm: intervals around a second, spread phases.
    for (Tick& t : loops)
        DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(&t, &Tick::F), owner,
                                              engine::Random::Range(0.5f, 2.0f), engine::Random::Range(0.0f, 1.0f));
    for (Tick& t : frames) DelayFunction::Static_RunFunctionLoopUpdate(DelayFunction::VoidDelegate(&t, &Tick::F), owner);
    // One untimed step keeps first-frame work out of the measurement.
    app.Step();
    // At 1/60 s a frame, an interval of 0.5 to 2 s spans 30 to 120 frames, so only a small share
    // of the 10000 timed loops is due in any one frame, while the 1000 per-frame entries are meant
    // to run in each.
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.counters["time_loops"] = static_cast<double>(host->TimeLoopCount());
    state.counters["per_frame"] = static_cast<double>(host->UpdateEntryCount());
}
BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
