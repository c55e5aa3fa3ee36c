// The gold roll: its step rule for every kind of amount, its timing, overlapping rolls,
// and a roll cut short. The gold is stored before a roll starts; the roll only counts it
// into the counter and never stores anything.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Scene.h"
#include "tests/game/frontend/GoldFixture.h"

namespace {

using goldtest::GoldFixture;
using goldtest::kStep;

class GoldRoll : public GoldFixture {
  protected:
    // Stores `value` and starts the roll that shows it, as every caller does.
    GoldScroll* Roll(int value, float delay = 0.0f) {
        Store(value);
        GoldScroll* roll = GoldScroll::Create();
        roll->SetInit(value, delay);
        return roll;
    }
};

// The parentheses matter: with braces the vector would hold the two numbers n and v, not n copies
// of v.
std::vector<int> Repeat(int n, int v) { return std::vector<int>(static_cast<std::size_t>(n), v); }
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The steps add up to value, since the test also expects the gold to end at start + value.
struct RollCase {
    int value;
    int start;               // the player's gold before the roll
    std::vector<int> steps;  // the change each step makes
};

TEST_F(GoldRoll, StepsByAmount) {
    const RollCase cases[] = {
        {17, 0, Repeat(17, 1)},  // sixteen ones and the remainder 1
        {16, 0, Repeat(16, 1)},  // below 17: no remainder step
        {5, 3, Repeat(5, 1)},
        {-7, 50, Repeat(7, -1)},  // a price
        {40, 0, Then(Repeat(16, 2), {8})},
        {-300, 1000, Then(Repeat(16, -17), {-28})},
        {100, 0, Then(Repeat(16, 5), {20})},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE("roll of " + std::to_string(c.value));
        SetGold(c.start);
        gold.amounts.clear();
        GoldScroll* roll = Roll(c.value);
        EXPECT_EQ(Stored(), c.start + c.value) << "stored before the roll";
        EXPECT_EQ(Gold(), c.start) << "the counter has not moved yet";
        EXPECT_EQ(roll->steps(), static_cast<int>(c.steps.size()));
        // One step a frame at 0.05 s frames: the first in the next frame.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Frames(1);
            ASSERT_EQ(gold.amounts.size(), i + 1) << "one step in frame " << i;
        }
        Frames(3);
        EXPECT_EQ(gold.Steps(c.start), c.steps);
        EXPECT_EQ(Gold(), c.start + c.value);
        EXPECT_EQ(Stored(), c.start + c.value) << "the roll stores nothing";
        EXPECT_EQ(Rolls(), 0) << "the roll removes itself";
    }
}

TEST_F(GoldRoll, RollOfZeroChangesNothingAndGoesAtOnce) {
    SetGold(12);
    gold.amounts.clear();
    GoldScroll* roll = Roll(0);
    EXPECT_EQ(roll->steps(), 0);
    EXPECT_TRUE(roll->IsDestroyQueued());
    Frames(2);
    EXPECT_TRUE(gold.amounts.empty());
    EXPECT_EQ(Gold(), 12);
    EXPECT_EQ(Rolls(), 0);
}

TEST_F(GoldRoll, StepsComeAFiftiethOfASecondApartInGameTime) {
    SetGold(50);
    gold.amounts.clear();
    std::vector<float> times;
    struct Clock {
        std::vector<float>* times;
        void On(const std::any&) { times->push_back(engine::Time::time()); }
    } clock{&times};
    DispathMethod::registerEvent("ItemUpdataGoldUpdata", MethodDelgate(&clock, &Clock::On));
    Roll(-7);
    RunUntil(1.0f, 0.01f);
    ASSERT_EQ(times.size(), 7u);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], kStep, 0.011f);
    EXPECT_EQ(Gold(), 43);
}

TEST_F(GoldRoll, DelayedRollChangesNothingBeforeItsDelay) {
    SetGold(10);
    gold.amounts.clear();
    Roll(40, 0.5f);
    RunUntil(0.49f);
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Stored(), 50);
    EXPECT_TRUE(gold.amounts.empty());
    RunUntil(0.52f);
    EXPECT_EQ(Gold(), 12) << "the first step at 0.5 s";
    RunUntil(2.0f);
    EXPECT_EQ(Gold(), 50);
}

TEST_F(GoldRoll, OverlappingRollsAddUp) {
    SetGold(100);
    Roll(40);
    Frames(5);
    Roll(-30);
    Frames(1);
    Roll(17, 0.1f);
    Frames(2);
    EXPECT_EQ(Rolls(), 3) << "all three rolling at once";
    EXPECT_EQ(Stored(), 100 + 40 - 30 + 17);
    Frames(40);
    EXPECT_EQ(Gold(), 100 + 40 - 30 + 17);
    EXPECT_EQ(Rolls(), 0);
}

TEST_F(GoldRoll, PulsesEveryStepThroughTheSetter) {
    SetGold(0);
    gold.highlights = 0;
    Roll(40);
    Frames(20);
    EXPECT_EQ(gold.highlights, 17);
}

// A roll cut short (its object gone) shows the rest at once; the stored gold never moves.
TEST_F(GoldRoll, RollCutShortShowsWhatIsLeftOnce) {
    struct Cut {
        const char* what;
        int framesBefore;
        float delay;
    };
    for (const Cut& c : {Cut{"mid-roll", 4, 0.0f}, Cut{"during its delay", 3, 0.5f}}) {
        SCOPED_TRACE(c.what);
        SetGold(0);
        GoldScroll* roll = Roll(100, c.delay);
        Frames(c.framesBefore);
        EXPECT_LT(Gold(), 100);
        EXPECT_EQ(Stored(), 100);
        engine::Destroy(roll);
        Frames(1);
        EXPECT_EQ(Gold(), 100);
        Frames(30);
        EXPECT_EQ(Gold(), 100) << "nothing more afterwards";
        EXPECT_EQ(Stored(), 100);
    }
}

TEST_F(GoldRoll, ShowsWithoutAWindowLayerOnAnObjectOfItsOwn) {
    engine::Destroy(&LayerControl::LayerWindowUI->gameObject());
    Frames(1);
    ASSERT_EQ(LayerControl::LayerWindowUI.get(), nullptr);
    SetGold(5);
    Store(20);
    GoldScroll* roll = GoldScroll::Create();
    ASSERT_NE(roll, nullptr);
    engine::GameObject* own = &roll->gameObject();
    const engine::Ref<engine::GameObject> ref(own);
    roll->SetInit(20);
    Frames(25);
    EXPECT_EQ(Gold(), 25);
    EXPECT_FALSE(ref.get()) << "its object goes with it";
}

}  // namespace
