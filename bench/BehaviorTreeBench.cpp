// The behaviour trees of a city with 20 opponent buildings, one tick each per frame (the
// goal: at most 0.05 ms a frame for all of them). Each tree has the shape the opponents'
// main trees have: a repeater over a selector of guarded branches (cut a link, expand,
// attack late in the level) that watch for lower priorities, ending in a random wait.
// The conditionals answer from a table, so this measures the runtime, not city queries;
// most frames they fail and the tree sits in its wait re-evaluating the guards, which is
// the runtime's busiest steady state. Allocations are counted, since ticks must make none.
// STONERIDGE_BENCH_SLOW=1 makes BM_Tick20Trees a deliberately slowed copy of itself (every
// tree ticked four times a frame), which scripts/bench-budget.sh must refuse: the check that
// the budget fails when a figure grows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/bt/Action.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Conditional.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeGraphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace {

std::atomic<long long> g_allocations{0};

int TicksPerFrame() {
    const char* slow = std::getenv("STONERIDGE_BENCH_SLOW");
    return slow != nullptr && std::string(slow) == "1" ? 4 : 1;
}

}  // namespace

// The replaced operators pair malloc with free throughout; optimised builds of g++ 12 still
// warn that inlined library code frees what "new" returned.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::bt::TaskStatus;

// Answers Success on one tick in `every` (per task), else Failure.
class Sometimes : public engine::bt::Conditional {
  public:
    int every = 10;

  protected:
    TaskStatus OnUpdate() override {
        return ++calls_ % every == 0 ? TaskStatus::Success : TaskStatus::Failure;
    }

  private:
    int calls_ = 0;
};

class Act : public engine::bt::Action {
  public:
    int done = 0;

  protected:
    TaskStatus OnUpdate() override {
        ++done;
        return TaskStatus::Success;
    }
};

const char* kMainTree = R"({
  "nodes": [
    {"id": 1, "type": "Repeater", "children": [2]},
    {"id": 2, "type": "Selector", "children": [3, 6, 11, 15]},
    {"id": 3, "type": "Sequence", "abort": "LowerPriority", "children": [4, 5]},
    {"id": 4, "type": "Sometimes", "name": "wasted link", "fields": {"every": 97}},
    {"id": 5, "type": "Act", "name": "cut"},
    {"id": 6, "type": "Sequence", "abort": "LowerPriority", "children": [7, 8, 9, 10]},
    {"id": 7, "type": "Sometimes", "name": "can link", "fields": {"every": 3}},
    {"id": 8, "type": "Sometimes", "name": "robot team", "fields": {"every": 2}},
    {"id": 9, "type": "Sometimes", "name": "find building", "fields": {"every": 5}},
    {"id": 10, "type": "Act", "name": "link"},
    {"id": 11, "type": "Sequence", "children": [12, 13, 14]},
    {"id": 12, "type": "Sometimes", "name": "level time", "fields": {"every": 7}},
    {"id": 13, "type": "Sometimes", "name": "find weakest", "fields": {"every": 3}},
    {"id": 14, "type": "Act", "name": "attack"},
    {"id": 15, "type": "Wait", "fields": {"randomWait": true, "randomWaitMin": 1, "randomWaitMax": 3}}
  ]
})";

struct City {
    engine::Application app{"Bench"};
    std::vector<engine::bt::BehaviorTree*> trees;

    explicit City(int buildings) {
        engine::Time::Reset();
        engine::Random::InitState(1);
        auto& registry = engine::bt::TaskRegistry::Instance();
        registry.Register<Sometimes>("Sometimes").Field("every", &Sometimes::every);
        registry.Register<Act>("Act");
        auto graph = engine::bt::TreeGraphs::FromText("TreeGraph/BenchMain", kMainTree).value();
        for (int i = 0; i < buildings; ++i) {
            engine::GameObject* go = app.scene().CreateObject("building " + std::to_string(i));
            auto* tree = go->AddComponent<engine::bt::BehaviorTree>();
            tree->SetTreeName("Main");
            tree->SetGraph(graph);
            tree->EnableTree();
            trees.push_back(tree);
        }
        app.StepFrames(120);  // past start-up: every tree has reached its steady state
    }
};

// The trees alone: one tick of each per frame, the game clock advancing 1/60 s a frame.
void BM_Tick20Trees(benchmark::State& state) {
    City city(20);
    long long allocations = 0, frames = 0;
    const int ticks = TicksPerFrame();
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (int t = 0; t < ticks; ++t)
            for (auto* tree : city.trees) tree->Tick();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        engine::Time::EndFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["ticks"] = double(city.trees.front()->tickCount());
}
BENCHMARK(BM_Tick20Trees)->Unit(benchmark::kMicrosecond);

// The same city through whole frames: the scene's update pass calls each tree component.
void BM_Frame20Trees(benchmark::State& state) {
    City city(20);
    for (auto _ : state) city.app.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame20Trees)->Unit(benchmark::kMicrosecond);

// An empty scene's frame, the part of BM_Frame20Trees the trees do not cost.
void BM_FrameNoTrees(benchmark::State& state) {
    City city(0);
    for (auto _ : state) city.app.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameNoTrees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
