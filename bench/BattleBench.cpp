// Battle benchmarks on the largest shipped city (20 buildings, four teams):
//   BM_BattleFrameUpdate    one frame of the battle, updates only (headless): every
//                           team at the soldier cap, soldiers walking and meeting
//   BM_LoadingCity          loading that city again (pools warm)
//   BM_CrossingTest         one drag segment tested against the city's obstacles and squares
//   BM_BattleFrameEngineCpu the engine's own CPU share of a rendered frame at 1080 x 1920:
//                           updates, the render list and the interface batch (no driver)
//   BM_BattleFrameRendered  the whole rendered frame offscreen, driver included; counters
//                           give draw calls and mesh instances
//   --end-state             no benchmarks: the fill and then 15,000 frames (what the
//                           frame benchmark's five repetitions play), and a hash of the
//                           end state: every soldier's team, kind, walk, position and
//                           rotation bit for bit, every building's score and team, the
//                           objects active in the scene. Work on the frame must keep it.
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_battle;
// the rendered frame runs alone, in its own process: bench_battle --rendered. The game's
// singletons belong to one running game, so one process plays one game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigTime.h"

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
    Data& data = Data::Instance();
    const int teams[] = {1, 2, 3, 5};
    const int cap = ConfigBuilding::i()->m_humanMax;
    int soldiers = 0;
    for (int team : teams) soldiers += ItemHuman::CountOfTeam(team);
    static engine::Application* filled = nullptr;  // benchmark functions run several times
    if (filled == &app && soldiers >= 2 * cap) return;  // the battle runs near 4 x cap
    filled = &app;
    for (std::size_t i = 0; i < data.m_itemBuildings.size(); ++i) {
        BuildingInfo* info = data.m_itemBuildings[i]->info();
        info->maxScore = 100000;
        info->Score = 50000;
        info->Set_m_team(teams[i % 4]);
    }
    for (float& interval : ConfigTime::i()->m_BattleDur) interval = 0.15f;
    for (const auto& ref : data.m_itemBuildings) {
        ItemBuilding* from = ref.get();
        std::vector<std::pair<float, ItemBuilding*>> others;
        for (const auto& other : data.m_itemBuildings)
            if (other->info()->m_team() != from->info()->m_team())
                others.emplace_back(glm::distance(from->position(), other->position()), other.get());
        // Equal distances (the city is laid out on a grid) go by building id, not by where
        // the buildings happen to lie in memory, so every build fills the same battle.
        std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return a.second->info()->id < b.second->info()->id;
        });
        for (std::size_t k = 0; k < others.size() && k < 3; ++k)
            if (!from->info()->IsLinkBuilding(others[k].second)) CityFun::LinkBuilding(from, others[k].second);
    }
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

// FNV-1a over the bytes of the battle's end state.
struct StateHash {
    std::uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

void AddActive(StateHash& hash, const engine::Transform& t, std::size_t& count) {
    if (!t.gameObject().activeInHierarchy()) return;
    ++count;
    for (const engine::Transform* child : t.children()) AddActive(hash, *child, count);
}

int EndState() {
    engine::Application& app = HeadlessGame();
    FillToTheSoldierCap(app);
    for (int frame = 0; frame < 15000; ++frame) app.Step(1.0f / 60.0f);
    StateHash hash;
    int soldiers = 0;
    for (int team : {0, 1, 2, 3, 4, 5}) {
        auto it = ItemHuman::groupHuman.find(team);
        if (it == ItemHuman::groupHuman.end()) continue;
        for (const auto& ref : it->second) {
            const ItemHuman* human = ref.get();
            if (!human) continue;
            ++soldiers;
            hash.Add(human->group);
            hash.Add(human->m_humanType);
            hash.Add(human->m_Start ? human->m_Start->info()->id : -1);
            hash.Add(human->m_End ? human->m_End->info()->id : -1);
            hash.Add(human->m_moveSpeed);
            hash.Add(human->transform().position());
            hash.Add(human->transform().rotation());
        }
    }
    for (const auto& ref : Data::Instance().m_itemBuildings) {
        hash.Add(ref->info()->Score);
        hash.Add(ref->info()->m_team());
    }
    std::size_t active = 0;
    for (const engine::Transform* root : app.scene().roots()) AddActive(hash, *root, active);
    hash.Add(active);
    std::printf("end state after 15000 frames: soldiers %d, active objects %zu, hash %016llx\n", soldiers, active,
                static_cast<unsigned long long>(hash.h));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    bool filtered = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--rendered") g_rendered = true;
        else if (a == "--end-state") return EndState();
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
