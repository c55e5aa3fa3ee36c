// Battle benchmarks on the largest shipped city (20 buildings, four teams):
//   BM_BattleFrameUpdate    one frame of the battle, updates only (headless): every
//                           team at the soldier cap, soldiers walking and meeting
//   BM_LoadingCity          loading that city again (pools warm)
//   BM_CrossingTest         one drag segment tested against the city's obstacles and squares
//   BM_BattleFrameEngineCpu the engine's own CPU share of a rendered frame at 1080 x 1920:
//                           updates, the render list and the interface batch (no driver)
//   BM_BattleFrameRendered  the whole rendered frame offscreen, driver included; counters
//                           give draw calls and mesh instances
//   BM_BattleFrameScale     one frame of the battle in a generated city: soldiers (250, 1,000,
//                           4,000) and buildings (20, 160, 640) as arguments; p99_us is the
//                           99th percentile of its frames
// bench_battle --end-state plays the battle of BM_BattleFrameUpdate (filled to the cap, then
// its 15,000 frames) and a while of every generated city, hashes each end state (teams,
// scores, links, every soldier's walk and position to the bit) and compares the hashes with
// the ones recorded below: a faster frame must play the same battle.
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_battle;
// the rendered frame runs alone, in its own process: bench_battle --rendered. The game's
// singletons belong to one running game, so one process plays one game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/CanvasBatcher.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleStateHash.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigTime.h"
#include "tests/support/SteadyBattle.h"

namespace {

constexpr int kLargestLevel = 128;  // the first release's level 10, moved there
bool g_rendered = false;  // --rendered: only the rendered frame, in an offscreen window

// The city made into a steady battle of four teams at their soldier cap: the buildings
// dealt out to the four teams in turn, every one strong enough that nothing is ever
// captured, each linked to its three nearest buildings of other teams (so soldiers meet
// head-on on every pair that links both ways), and a short soldier interval so that every
// team reaches the cap; then frames until it has. Done again after BM_LoadingCity, whose
// loads leave a fresh city without soldiers.
void FillToTheSoldierCap(engine::Application& app) {
    const auto& teams = steadybattle::kTeams;
    const int cap = ConfigBuilding::i()->m_humanMax;
    int soldiers = 0;
    for (int team : teams) soldiers += ItemHuman::CountOfTeam(team);
    static engine::Application* filled = nullptr;  // benchmark functions run several times
    if (filled == &app && soldiers >= 2 * cap) return;  // the battle runs near 4 x cap
    filled = &app;
    steadybattle::DealTeams();
    steadybattle::LinkNearest(0.15f);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        app.Step(1.0f / 60.0f);
        bool full = true;
        for (int team : teams) full = full && ItemHuman::CountOfTeam(team) >= cap;
        if (full) break;
    }
    for (int team : teams)
        if (ItemHuman::CountOfTeam(team) < cap)
            std::fprintf(stderr, "bench: team %d has %d soldiers, not %d\n", team, ItemHuman::CountOfTeam(team), cap);
}

engine::Application& HeadlessGame() {
    if (g_rendered) {
        std::fprintf(stderr, "bench: the headless benchmarks run without --rendered\n");
        std::exit(2);
    }
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Warning);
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

// The battle's state to the bit (game/battle/BattleStateHash).
std::uint64_t HashBattle() { return BattleStateHash::Compute(BattleStateHash::Form::Exact); }

// A generated city of `buildings` buildings on a square grid 12 apart (the shipped city's
// buildings cloned in turn, so kinds and looks vary), dealt to the four teams and linked
// as the shipped city's battle is, with each team's cap at a quarter of `soldiers` and a
// soldier every frame on every link. The trees are stopped: this is the soldiers' frame,
// not the opponents'. Then frames until every team is at its cap (or 3,000 frames).
void GeneratedBattle(engine::Application& app, int soldiers, int buildings) {
    static const auto shipped = CityFun::LoadCityInfo(kLargestLevel);
    auto city = std::make_shared<CityInfo>();
    city->m_Name = "Generated";
    const int side = static_cast<int>(std::ceil(std::sqrt(double(buildings))));
    for (int i = 0; i < buildings; ++i) {
        auto info = BuildingInfo::Clone(*shipped->m_Buildings[i % shipped->m_Buildings.size()]);
        info->id = i;
        info->m_Pos = glm::vec3(float(i % side) * 12.0f, 0.0f, float(i / side) * 12.0f);
        city->m_Buildings.push_back(std::move(info));
    }
    if (!CityFun::LoadingCityAsGiven(city, kLargestLevel)) {
        std::fprintf(stderr, "bench: the generated city does not load\n");
        std::exit(1);
    }
    app.Step(1.0f / 60.0f);  // the restart-destroy queue flushes
    Data& data = Data::Instance();
    const auto& teams = steadybattle::kTeams;
    steadybattle::DealTeams();
    for (const auto& b : data.m_itemBuildings) b->StopAllTrees();
    ConfigBuilding::i()->m_humanMax = soldiers / 4;
    steadybattle::LinkNearest(1.0f / 60.0f);
    const int cap = soldiers / 4;
    for (int frame = 0; frame < 3000; ++frame) {
        app.Step(1.0f / 60.0f);
        bool full = true;
        for (int team : teams) full = full && ItemHuman::CountOfTeam(team) >= cap;
        if (full) break;
    }
}

void BM_BattleFrameUpdate(benchmark::State& state) {
    if (g_rendered) return state.SkipWithError("headless benchmark (run without --rendered)");
    engine::Application& app = HeadlessGame();
    FillToTheSoldierCap(app);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    SoldierCounters(state);
}
BENCHMARK(BM_BattleFrameUpdate)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadingCity(benchmark::State& state) {
    if (g_rendered) return state.SkipWithError("headless benchmark (run without --rendered)");
    engine::Application& app = HeadlessGame();
    auto city = CityFun::LoadCityInfo(kLargestLevel);
    for (auto _ : state) {
        CityFun::LoadingCity(city, kLargestLevel);
        state.PauseTiming();
        app.Step(1.0f / 60.0f);  // the restart-destroy queue flushes between loads
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingCity)->Iterations(200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CrossingTest(benchmark::State& state) {
    if (g_rendered) return state.SkipWithError("headless benchmark (run without --rendered)");
    HeadlessGame();
    const Data& data = Data::Instance();
    const ItemBuilding* start = data.m_itemBuildings.front().get();
    const glm::vec3 from = start->position();
    const glm::vec3 to = from + glm::vec3(9.0f, 0.0f, 14.0f);  // a finger across the city
    for (auto _ : state) benchmark::DoNotOptimize(CityFun::IsCrossingLine(from, to, start, nullptr));
}
BENCHMARK(BM_CrossingTest)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BattleFrameEngineCpu(benchmark::State& state) {
    if (g_rendered) return state.SkipWithError("headless benchmark (run without --rendered)");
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
BENCHMARK(BM_BattleFrameEngineCpu)->Iterations(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BattleFrameScale(benchmark::State& state) {
    if (g_rendered) return state.SkipWithError("headless benchmark (run without --rendered)");
    engine::Application& app = HeadlessGame();
    const int cap = ConfigBuilding::i()->m_humanMax;
    GeneratedBattle(app, int(state.range(0)), int(state.range(1)));
    // Each frame timed too, for the worst frames (p99_us: the 99th percentile).
    std::vector<double> frames;
    frames.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.Step(1.0f / 60.0f);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) state.counters["p99_us"] = frames[std::size_t(0.99 * double(frames.size() - 1))];
    SoldierCounters(state);
    ConfigBuilding::i()->m_humanMax = cap;
}
BENCHMARK(BM_BattleFrameScale)
    ->ArgsProduct({{250, 1000, 4000}, {20, 160, 640}})
    ->ArgNames({"soldiers", "buildings"})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The end states recorded before the meeting test went through sorted lanes: the shipped
// city after the bench's 15,000 frames, then each generated city after 600 frames.
constexpr std::uint64_t kShippedEndState = 0x0ede122d2ae17188ull;
struct GeneratedEndState {
    int soldiers, buildings;
    std::uint64_t hash;
};
constexpr GeneratedEndState kGeneratedEndStates[] = {
    {250, 20, 0x37c4ebd9c25e9381ull},   {1000, 20, 0x36c7f691ab998478ull},
    {4000, 20, 0xdcc1b805dc707fcdull},  {250, 160, 0x48cdaa88acc85c8aull},
    {1000, 160, 0xbfb68f48ccbb0959ull}, {4000, 160, 0x85414b89c7a19052ull},
    {250, 640, 0x344809a1c4cfd2efull},  {1000, 640, 0x23a1e71fe9ecfce1ull},
    {4000, 640, 0x981e0aff179fa376ull},
};

int CheckEndStates() {
    engine::Application& app = HeadlessGame();
    int failed = 0;
    auto report = [&](const char* what, std::uint64_t got, std::uint64_t want) {
        const bool same = got == want;
        if (!same) ++failed;
        std::printf("%-28s %016llx %s\n", what, static_cast<unsigned long long>(got),
                    same ? "same" : "DIFFERS from the recorded end state");
    };
    FillToTheSoldierCap(app);
    for (int frame = 0; frame < 15000; ++frame) app.Step(1.0f / 60.0f);
    report("shipped city, 15000 frames", HashBattle(), kShippedEndState);
    const int cap = ConfigBuilding::i()->m_humanMax;
    for (const GeneratedEndState& c : kGeneratedEndStates) {
        GeneratedBattle(app, c.soldiers, c.buildings);
        for (int frame = 0; frame < 600; ++frame) app.Step(1.0f / 60.0f);
        char what[64];
        std::snprintf(what, sizeof what, "%d soldiers, %d buildings", c.soldiers, c.buildings);
        report(what, HashBattle(), c.hash);
    }
    ConfigBuilding::i()->m_humanMax = cap;
    return failed == 0 ? 0 : 1;
}

struct RenderedGame {
    std::unique_ptr<engine::Application> app;
    engine::DesktopPlatform* platform = nullptr;
    std::string error;
};

// The game in an offscreen window at 1080 x 1920, made once for the process.
RenderedGame& Rendered() {
    static RenderedGame game = [] {
        RenderedGame g;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::PlatformOptions options;
        options.width = 1080;
        options.height = 1920;
        auto created = engine::DesktopPlatform::Create(options);
        if (!created) {
            g.error = created.error();
            return g;
        }
        g.platform = created->get();
        g.app = std::make_unique<engine::Application>("Game");
        engine::Platform::InstallFrameServices(*g.app);
        g.app->SetPlatform(std::move(*created));
        if (!app::GameStart::Boot()) {
            g.error = "the game cannot start";
            return g;
        }
        BattleHooks::StartGuide = nullptr;  // as headless: a tutorial hint would freeze the battle
        if (!app::GameStart::StartLevel(kLargestLevel)) {
            g.error = "the game cannot start";
            return g;
        }
        FillToTheSoldierCap(*g.app);
        g.platform->SetPresent(true);
        return g;
    }();
    return game;
}

void BM_BattleFrameRendered(benchmark::State& state) {
    if (!g_rendered) return state.SkipWithError("run bench_battle --rendered for the rendered frame");
    RenderedGame& game = Rendered();
    if (!game.app) return state.SkipWithError(game.error.c_str());
    for (auto _ : state) {
        game.app->Step(1.0f / 60.0f);
        game.platform->Finish();
    }
    state.counters["drawCalls"] = game.platform->renderer()->stats().drawCalls;
    state.counters["instances"] = game.platform->renderer()->stats().meshInstances;
    SoldierCounters(state);
}
BENCHMARK(BM_BattleFrameRendered)->Iterations(100)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    bool filtered = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--rendered") g_rendered = true;
        else if (a == "--end-state") return CheckEndStates();
        else args.push_back(argv[i]);
        if (a.rfind("--benchmark_filter", 0) == 0) filtered = true;
    }
    // Each mode runs its own benchmarks unless told otherwise.
    std::string filter = g_rendered ? "--benchmark_filter=BM_BattleFrameRendered" : "--benchmark_filter=-BM_BattleFrameRendered";
    if (!filtered) args.push_back(filter.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
