// Battle benchmarks on the largest shipped city (20 buildings, four teams):
//   BM_BattleFrameUpdate    one frame of the battle, updates only (headless): every
//                           team at the soldier cap, soldiers walking and meeting
//   BM_LoadingCity          loading that city again (pools warm)
//   BM_CrossingTest         one drag segment tested against the city's obstacles and squares
//   BM_BattleFrameEngineCpu the engine's own CPU share of a rendered frame at 1080 x 1920:
//                           updates, the render list and the interface batch (no driver)
//   BM_BattleFrameRendered  the whole rendered frame offscreen, driver included; counters
//                           give draw calls and mesh instances
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_battle
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameStart.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/CanvasBatcher.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/resources/config/ConfigBuilding.h"

namespace {

constexpr int kLargestLevel = 10;

// Every building strong enough that nothing is ever captured, each team's buildings
// linked to the nearest building of another team, then frames until every team with
// buildings has its full count of soldiers on the map.
void FillToTheSoldierCap(engine::Application& app) {
    Data& data = Data::Instance();
    for (const auto& ref : data.m_itemBuildings) {
        BuildingInfo* info = ref->info();
        info->maxScore = 100000;
        info->Score = 50000;
    }
    for (const auto& ref : data.m_itemBuildings) {
        ItemBuilding* from = ref.get();
        if (from->info()->m_team() == 0) continue;
        ItemBuilding* best = nullptr;
        float bestDistance = 1e9f;
        for (const auto& other : data.m_itemBuildings) {
            if (other->info()->m_team() == from->info()->m_team() || other->info()->m_team() == 0) continue;
            const float d = glm::distance(from->position(), other->position());
            if (d < bestDistance) bestDistance = d, best = other.get();
        }
        if (best && !from->info()->IsLinkBuilding(best)) CityFun::LinkBuilding(from, best);
    }
    const int cap = ConfigBuilding::i()->m_humanMax;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        app.Step(1.0f / 60.0f);
        bool full = true;
        for (int team : {1, 2, 3, 5}) full = full && ItemHuman::CountOfTeam(team) >= cap;
        if (full) break;
    }
}

engine::Application& HeadlessGame() {
    static std::unique_ptr<engine::Application> app = [] {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        auto a = std::make_unique<engine::Application>("Game");
        a->SetPlatform(std::make_unique<engine::HeadlessPlatform>(engine::PlatformOptions{1080, 1920}));
        engine::Platform::InstallFrameServices(*a);
        if (const auto booted = app::GameStart::Boot(); !booted) {
            std::fprintf(stderr, "bench: %s\n", booted.error().c_str());
            std::exit(1);
        }
        if (!app::GameStart::StartLevel(kLargestLevel)) std::exit(1);
        a->StepFrames(2);
        return a;
    }();
    return *app;
}

void SoldierCounters(benchmark::State& state) {
    state.counters["buildings"] = double(Data::Instance().m_itemBuildings.size());
    int soldiers = 0;
    for (int team : {1, 2, 3, 5}) soldiers += ItemHuman::CountOfTeam(team);
    state.counters["soldiers"] = soldiers;
}

void BM_BattleFrameUpdate(benchmark::State& state) {
    engine::Application& app = HeadlessGame();
    FillToTheSoldierCap(app);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    SoldierCounters(state);
}
BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadingCity(benchmark::State& state) {
    engine::Application& app = HeadlessGame();
    auto city = CityFun::LoadCityInfo(kLargestLevel);
    for (auto _ : state) {
        CityFun::LoadingCity(city, kLargestLevel);
        state.PauseTiming();
        app.Step(1.0f / 60.0f);  // the restart-destroy queue flushes between loads
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingCity)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CrossingTest(benchmark::State& state) {
    HeadlessGame();
    const Data& data = Data::Instance();
    const ItemBuilding* start = data.m_itemBuildings.front().get();
    const glm::vec3 from = start->position();
    const glm::vec3 to = from + glm::vec3(9.0f, 0.0f, 14.0f);  // a finger across the city
    for (auto _ : state) benchmark::DoNotOptimize(CityFun::IsCrossingLine(from, to, start, nullptr));
}
BENCHMARK(BM_CrossingTest)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BattleFrameEngineCpu(benchmark::State& state) {
    engine::Application& app = HeadlessGame();
    FillToTheSoldierCap(app);
    engine::Camera* camera = engine::Camera::main();
    engine::RenderList list;
    engine::UIDrawList ui;
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        list.Build(app.scene(), *camera, 1080, 1920);
        ui.Clear();
        engine::CanvasBatcher::Build(app.scene(), 1080, 1920, ui);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["instances"] = double(list.instances.size());
    state.counters["uiVertices"] = double(ui.vertices.size());
    SoldierCounters(state);
}
BENCHMARK(BM_BattleFrameEngineCpu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BattleFrameRendered(benchmark::State& state) {
    // A second game in its own application, drawn offscreen; the headless one above is
    // left alone, since the game's singletons follow the application that is running.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::PlatformOptions options;
    options.width = 1080;
    options.height = 1920;
    auto created = engine::DesktopPlatform::Create(options);
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    engine::DesktopPlatform* platform = created->get();
    engine::Application app("Game");
    engine::Platform::InstallFrameServices(app);
    app.SetPlatform(std::move(*created));
    if (!app::GameStart::Boot() || !app::GameStart::StartLevel(kLargestLevel)) {
        state.SkipWithError("the game cannot start");
        return;
    }
    FillToTheSoldierCap(app);
    platform->SetPresent(true);
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        platform->Finish();
    }
    state.counters["drawCalls"] = platform->renderer()->stats().drawCalls;
    state.counters["instances"] = platform->renderer()->stats().meshInstances;
    SoldierCounters(state);
}
BENCHMARK(BM_BattleFrameRendered)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
