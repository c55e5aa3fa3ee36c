// Allocations of the battle's steady frame: the largest shipped city with every team at
// its soldier cap, soldiers walking, meeting, falling and arriving, counted by a counting
// allocator over 600 frames. Its own executable: it replaces the global operator new.
#include <algorithm>
#include <cstdio>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>
#include <cstdlib>
#include <new>
#include <unordered_set>

#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "tests/game/battle/ShippedGameFixture.h"
#include "tests/support/SteadyBattle.h"

namespace {

bool g_counting = false;
long long g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace contenttest {
namespace {

constexpr int kLargestLevel = 128;

class SteadyFrame : public ShippedGameFixture {
  protected:
    // The battle bench's fill: four teams dealt out, nothing ever captured, each building
    // linked to its three nearest of other teams, a short soldier interval; then frames
    // until every team has reached the cap.
    // Without `opponents` the city has no robots and its buildings no trees (entry, main or
    // defence), so nothing but the soldiers and the links laid here acts.
    bool FillToTheSoldierCap(bool opponents = true) {
        if (!opponents) {
            BattleHooks::CreateRobot = nullptr;
            BattleHooks::SetEntryTree = nullptr;
            BattleHooks::EnableMainTree = nullptr;
        }
        LayerControl::Static_CreateLayers();
        if (!CityFun::LoadLevel(kLargestLevel)) return false;
        if (!opponents)
            for (const auto& building : Data::Instance().m_itemBuildings) {
                building->StopAllTrees();
                building->m_DefenseTree = nullptr;  // an arrival would start it
            }
        steadybattle::DealTeams();
        steadybattle::LinkNearest(0.15f);
        const int cap = ConfigBuilding::i()->m_humanMax;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            app->Step(1.0f / 60.0f);
            bool full = true;
            for (int team : steadybattle::kTeams) full = full && ItemHuman::CountOfTeam(team) >= cap;
            if (full) return true;
        }
        return false;
    }

    // Warms 600 frames (pools and tables at their size), then counts what 600 more
    // allocate; `sent` is the soldiers sent meanwhile.
    long long CountSteadyFrames(int& sent) {
        app->StepFrames(600, 1.0f / 60.0f);
        std::unordered_set<std::uint64_t> seen;
        const auto newSoldiers = [&seen] {
            int made = 0;
            for (const auto& [team, list] : ItemHuman::groupHuman)
                for (const auto& ref : list)
                    if (ref && seen.insert(std::uint64_t(ref.handle().index) << 32 | ref.handle().generation).second)
                        ++made;
            return made;
        };
        newSoldiers();
        sent = 0;
        g_allocations = 0;
        for (int frame = 0; frame < 600; ++frame) {
            g_counting = true;
            app->Step(1.0f / 60.0f);
            g_counting = false;
            sent += newSoldiers();
        }
        int soldiers = 0;
        for (int team : steadybattle::kTeams) soldiers += ItemHuman::CountOfTeam(team);
        std::printf("600 frames at the cap (%d soldiers): %d sent, %lld allocations (%.1f a frame, %.1f a soldier sent)\n",
                    soldiers, sent, g_allocations, g_allocations / 600.0, double(g_allocations) / std::max(sent, 1));
        return g_allocations;
    }
};

TEST_F(SteadyFrame, ASoldierSentAtTheCapIsNotAFigureInstancedAgain) {
    ASSERT_TRUE(FillToTheSoldierCap());
    int sent = 0;
    const long long allocations = CountSteadyFrames(sent);
    ASSERT_GT(sent, 100);  // the battle sends all the time
    // A soldier, its figure (two dozen objects) and its part come from their pools, and
    // the calls scheduled for it from recycled routine frames and blocks, the bus lends
    // its dispatch lists: what is left is the opponents' decisions (links laid, sub-trees
    // entered and built), not the soldiers.
    // (185 with a soldier instanced per use, 56 with pooled figures, 23 with pooled
    // soldiers, 18 with recycled routine frames, 12.8 with the colour-blind key made once,
    // 7.7 with the strength bar's totals and fills kept from call to call, 1.3 with the
    // bus and the scheduler on recycled memory.)
    EXPECT_LT(double(allocations) / sent, 1.6);
}

// The soldiers' own frame: the same battle with the opponents' decisions left out, so
// what acts is soldiers sent, walking, meeting, falling, throwing their parts and
// arriving, and the buildings taking them in. It allocates nothing at all.
TEST_F(SteadyFrame, TheSoldiersFrameAtTheCapAllocatesNothing) {
    ASSERT_TRUE(FillToTheSoldierCap(false));
    int sent = 0;
    const long long allocations = CountSteadyFrames(sent);
    ASSERT_GT(sent, 100);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace contenttest
