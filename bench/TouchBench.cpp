// Touch benchmarks on the largest shipped city (level 128: 20 buildings and its walls), at
// 1080 x 1920, headless:
//   BM_LinkCast/0..3   one frame of a drag (ItemBuildingCubeMouse::LinkCast): the finger's
//                      ground point, the nearest building, the crossing test against every
//                      wall and building, the preview's material and placement. The finger
//                      rests at four points: free in the south, free across the middle,
//                      snapped to a near building, snapped to the far corner of the city
//                      behind walls. Goal: at most 10 us a frame.
//   BM_DragFrame       a whole frame of the game while a drag is under way, for scale
// Every run of a benchmark (each repetition) starts on the city as loaded: the battle
// plays (no tutorial), and an idle player would lose it after about two minutes of game
// time, sooner than five repetitions of frames would end.
// Run the release build pinned to one core: taskset -c 1 build/release/bench/bench_touch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/input/ItemBuildingCubeMouse.h"

namespace {

constexpr int kLargestLevel = 128;  // the first release's level 10, moved there

// The game on the largest city, loaded afresh for every run of a benchmark.
engine::Application& Game() {
    static std::unique_ptr<engine::Application> app = [] {
        auto a = app::HeadlessGame::Boot(engine::LogLevel::Warning);
        if (!app::GameStart::StartLevel(kLargestLevel)) std::exit(1);
        a->StepFrames(70);  // past the camera's glide
        return a;
    }();
    static bool entered = true;  // the first run finds the city just entered
    if (!entered) {
        static const auto city = CityFun::LoadCityInfo(kLargestLevel);
        if (!city || !CityFun::LoadingCity(city, kLargestLevel)) {
            std::fprintf(stderr, "bench: level %d cannot be loaded\n", kLargestLevel);
            std::exit(1);
        }
        app->StepFrames(70);
    }
    entered = false;
    return *app;
}

// Whether the city played on to the end of the run: not over, the drag's building still
// the player's. Otherwise the run measured something else and says so.
bool StillPlaying(benchmark::State& state, const ItemBuildingCubeMouse& area) {
    if (!Data::Instance().IsGameOver && area.m_ItemBuilding->info()->m_team() == 1) return true;
    state.SkipWithError("the player lost the building during the run");
    return false;
}

// The player's first building and the touch area on it.
ItemBuildingCubeMouse* PlayerArea() {
    for (const auto& ref : Data::Instance().m_itemBuildings)
        if (ref->info()->m_team() == 1)
            return ref->gameObject().GetComponentInChildren<ItemBuildingCubeMouse>();
    return nullptr;
}

// Puts the finger over a world point (through the camera) without a press or a release.
void FingerOver(glm::vec3 world) {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::QueuePointer(engine::PointerAction::Move, glm::vec2(screen));
    engine::Input::NewFrame();
}

glm::vec3 FingerPoint(int which, const ItemBuildingCubeMouse& area) {
    const Data& data = Data::Instance();
    const glm::vec3 source = area.m_ItemBuilding->position();
    switch (which) {
        case 0:
            return source + glm::vec3(2.2f, 0.0f, 0.5f);
        case 1:
            return {0.3f, 0.0f, 0.4f};
        case 2: {  // over the nearest other building
            const ItemBuilding* best = nullptr;
            for (const auto& ref : data.m_itemBuildings)
                if (ref.get() != area.m_ItemBuilding.get() &&
                    (!best || glm::distance(ref->position(), source) <
                                  glm::distance(best->position(), source)))
                    best = ref.get();
            return best->position() + glm::vec3(0.4f, 0.0f, 0.3f);
        }
        default: {  // over the farthest building
            const ItemBuilding* best = nullptr;
            for (const auto& ref : data.m_itemBuildings)
                if (!best || glm::distance(ref->position(), source) >
                                 glm::distance(best->position(), source))
                    best = ref.get();
            return best->position() + glm::vec3(-0.4f, 0.0f, -0.3f);
        }
    }
}

void BM_LinkCast(benchmark::State& state) {
    Game();
    ItemBuildingCubeMouse* area = PlayerArea();
    if (!area) return state.SkipWithError("no building of the player");
    FingerOver(FingerPoint(static_cast<int>(state.range(0)), *area));
    area->OnTouchDown();
    for (auto _ : state) area->LinkCast();
    if (!StillPlaying(state, *area)) return area->DestroyPitch();
    state.counters["snapped"] = area->target() ? 1 : 0;
    state.counters["blocked"] = area->blocked() ? 1 : 0;
    state.counters["buildings"] = double(Data::Instance().m_itemBuildings.size());
    state.counters["obstacles"] = double(Data::Instance().m_itemObstacles.size());
    area->DestroyPitch();
}
BENCHMARK(BM_LinkCast)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DragFrame(benchmark::State& state) {
    engine::Application& app = Game();
    ItemBuildingCubeMouse* area = PlayerArea();
    if (!area) return state.SkipWithError("no building of the player");
    FingerOver(FingerPoint(1, *area));
    area->OnTouchDown();
    const double start = engine::Time::timeAsDouble();
    for (auto _ : state) app.Step(1.0f / 60.0f);
    if (!StillPlaying(state, *area)) return area->DestroyPitch();
    state.counters["dragging"] = area->isDragging() ? 1 : 0;
    state.counters["gameSeconds"] = engine::Time::timeAsDouble() - start;  // the battle played
    area->DestroyPitch();
}
BENCHMARK(BM_DragFrame)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
