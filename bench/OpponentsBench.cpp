// The opponents' trees on a real city: the largest shipped level (20 buildings) with
// every building given to a computer team (2, 3 and 5 in turn) and one player building
// set apart, so the level runs on; the entry graph that level ships with (MainHard), its weighted
// sub-trees and the defence tree, with the game's tasks asking the real target queries.
//   BM_OpponentTreesTick   one frame's tree work: the start pass (sub-trees made last frame
//                          begin there) and one tick of every running tree, with game time
//                          advancing 1/60 s a frame; the goal is at most 50 us (the
//                          counters: worst_us, the dearest single frame in thread CPU time,
//                          timer included, and frames_over_50us)
// The frames above the goal are those in which a tree lays a link: the battle's
// LinkBuilding (the link object instanced) costs about 50 us of its own.
// Before measuring, 90 s of game time are played with whole frames, so the trees are past
// their opening and into the bolder plans.
//   BM_BigCityFrame/N      whole game frames of a generated city of N buildings (160, 320,
//                          640) on a jittered grid, every building but one played by a
//                          computer team's trees (one in eight neutral to take), the
//                          player's one far off; 10 s of game time played first, then 20 s
//                          measured. Counters: median_ms, p99_ms and worst_ms of the frames
//                          in thread CPU time (the goal: p99 at most 4 ms at 640), and the
//                          links and routines standing at the end (the game time of one
//                          process goes on from run to run, so runs play alike but not the
//                          same game; the same filter plays the same games in any build).
//   BM_BigCityFrame/N/plain  the same with the crossing tests walking the whole city, as
//                          they did before the crossing index (where the build has one).
// Run the release build pinned to one core:
//   taskset -c 2 build/release/bench/bench_opponents
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>
#include <ctime>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/loop/RoutineRunner.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/core/Random.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#if __has_include("game/battle/LinkCrossings.h")
#include "game/battle/LinkCrossings.h"
#define BENCH_HAS_CROSSING_INDEX 1
#endif

namespace {

constexpr int kLargestLevel = 128;  // the first release's level 10, moved there
constexpr float kFrame = 1.0f / 60.0f;

// The city set up as above and played for 90 s, afresh for every run of the benchmark
// (each repetition): a run that went on from the last one's city would measure the
// trees of a battle another 6,000 s on, most of them finished.
engine::Application& OpponentCity() {
    static bool booted = false;
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Error);
        if (!app::GameStart::StartLevel(kLargestLevel)) std::exit(1);
        return a;
    }();
    if (booted) {
        static const auto city = CityFun::LoadCityInfo(kLargestLevel);
        if (!city || !CityFun::LoadingCity(city, kLargestLevel)) {
            std::fprintf(stderr, "bench: level %d cannot be loaded\n", kLargestLevel);
            std::exit(1);
        }
        app->Step(kFrame);  // the last city's objects go with the restart-destroy queue
    }
    booted = true;
    Data& data = Data::Instance();
    data.m_RobotID.clear();  // no script holds a team back
    const BuildingInfo* first = data.m_itemBuildings.front()->info();
    // The player keeps one building far off, too strong to be taken.
    auto player = BuildingInfo::Clone(*first);
    player->id = 1000;
    player->team = 1;
    player->maxScore = 1000000;
    player->Score = player->startScore = 500000;
    player->m_Pos = glm::vec3(0.0f, 0.0f, -60.0f);
    CityFun::CreateItemBuilding(player);
    const int teams[] = {2, 3, 5};
    for (std::size_t i = 0; i + 1 < data.m_itemBuildings.size(); ++i) {  // all but the player's
        BuildingInfo* info = data.m_itemBuildings[i]->info();
        info->maxScore = 60;
        info->Score = 25;
        info->Set_m_team(teams[i % 3]);
    }
    app->StepFrames(90 * 60, kFrame);
    if (data.IsGameOver) {
        std::fprintf(stderr, "bench: the city ended during the warm-up\n");
        std::exit(1);
    }
    return *app;
}

// CPU time of this thread, so a frame the machine takes the core from is not counted.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

int RunningTrees() {
    int n = 0;
    for (engine::bt::BehaviorTree* tree : engine::bt::BehaviorTree::All()) n += tree->running() ? 1 : 0;
    return n;
}

void BM_OpponentTreesTick(benchmark::State& state) {
    engine::Application& app = OpponentCity();
    engine::Scene& scene = app.scene();
    long long ticks = 0;
    double worst = 0.0;  // the dearest frame (thread CPU time): the goal holds for every frame
    long long over = 0;  // frames above the goal
    for (auto _ : state) {
        const double began = ThreadMicros();
        engine::Time::BeginFrame(kFrame);
        scene.RunStart();
        for (engine::bt::BehaviorTree* tree : engine::bt::BehaviorTree::All())
            if (tree->running()) {
                tree->Tick();
                ++ticks;
            }
        engine::Time::EndFrame();
        const double spent = ThreadMicros() - began;
        worst = std::max(worst, spent);
        over += spent > 50.0 ? 1 : 0;
    }
    state.counters["worst_us"] = worst;
    state.counters["frames_over_50us"] = double(over);
    state.counters["trees"] = double(engine::bt::BehaviorTree::All().size());
    state.counters["running"] = RunningTrees();
    state.counters["ticks/frame"] = double(ticks) / double(state.iterations());
    state.counters["teams"] = [] {  // computer teams still holding buildings: a contested city
        std::set<int> teams;
        for (const auto& b : Data::Instance().m_itemBuildings)
            if (b->info()->m_team() > 1) teams.insert(b->info()->m_team());
        return double(teams.size());
    }();
    state.counters["links"] = [] {
        int links = 0;
        for (const auto& b : Data::Instance().m_itemBuildings) links += b->info()->m_UseLink();
        return links;
    }();
}
BENCHMARK(BM_OpponentTreesTick)->Unit(benchmark::kMicrosecond);

// A city of `n` buildings made from the largest level's description: its first building's
// record copied to a jittered grid 3.5 apart (the shipped spacing), its obstacles kept.
std::shared_ptr<CityInfo> GeneratedCity(int n) {
    static const auto shipped = CityFun::LoadCityInfo(kLargestLevel);
    if (!shipped || shipped->m_Buildings.empty()) {
        std::fprintf(stderr, "bench: level %d cannot be loaded\n", kLargestLevel);
        std::exit(1);
    }
    auto city = std::make_shared<CityInfo>(*shipped);
    city->m_Robots.clear();  // no script holds a team back
    city->m_Buildings.clear();
    std::mt19937 rng{std::uint32_t(n)};
    std::uniform_real_distribution<float> jitter(-0.8f, 0.8f);
    const int side = int(std::ceil(std::sqrt(double(n))));
    const int teams[] = {2, 3, 5};
    for (int i = 0; i < n; ++i) {
        auto b = BuildingInfo::Clone(*shipped->m_Buildings.front());
        b->id = i + 1;
        b->isMystery = false;
        if (i == 0) {  // the player's, far off and too strong to be taken
            b->team = 1;
            b->maxScore = 1000000;
            b->startScore = 500000;
            b->m_Pos = glm::vec3(0.0f, 0.0f, -3.5f * float(side));
        } else {
            b->team = i % 8 == 0 ? 0 : teams[i % 3];
            b->maxScore = 60;
            b->startScore = 25;
            const float x = 3.5f * float(i % side - side / 2) + jitter(rng);
            const float z = 3.5f * float(i / side - side / 2) + jitter(rng);
            b->m_Pos = glm::vec3(x, 0.0f, z);
        }
        city->m_Buildings.push_back(b);
    }
    return city;
}

void BM_BigCityFrame(benchmark::State& state) {
    const int n = int(state.range(0));
#ifdef BENCH_HAS_CROSSING_INDEX
    LinkCrossings::SetEnabled(state.range(1) == 0);
#endif
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Error);
        if (!app::GameStart::StartLevel(kLargestLevel)) std::exit(1);
        return a;
    }();
    engine::Random::InitState(1);
    if (!CityFun::LoadingCity(GeneratedCity(n), kLargestLevel)) {
        std::fprintf(stderr, "bench: the generated city of %d cannot be loaded\n", n);
        std::exit(1);
    }
    app->StepFrames(10 * 60, kFrame);
    std::vector<double> frames;
    frames.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        const double began = ThreadMicros();
        app->Step(kFrame);
        frames.push_back(ThreadMicros() - began);
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[std::min(frames.size() - 1, std::size_t(q * double(frames.size())))] / 1000.0; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = frames.back() / 1000.0;
    int links = 0;
    for (const auto& b : Data::Instance().m_itemBuildings) links += b->info()->m_UseLink();
    state.counters["links"] = links;
    state.counters["over"] = Data::Instance().IsGameOver ? 1 : 0;
    state.counters["routines"] = double(app->routines().count());
#ifdef BENCH_HAS_CROSSING_INDEX
    LinkCrossings::SetEnabled(true);
#endif
}
#ifdef BENCH_HAS_CROSSING_INDEX
BENCHMARK(BM_BigCityFrame)
    ->ArgNames({"", "plain"})
    ->ArgsProduct({{160, 320, 640}, {0, 1}})
    ->Iterations(20 * 60)
    ->Unit(benchmark::kMillisecond);
#else
BENCHMARK(BM_BigCityFrame)->ArgsProduct({{160, 320, 640}, {0}})->Iterations(20 * 60)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
