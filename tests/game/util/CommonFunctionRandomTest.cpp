// Random choices (over many seeded draws) and the collection and callback helpers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Application.h"
#include "game/util/CommonFunction.h"

namespace {

using CF = CommonFunction;

// The random source is global state reached through static calls, so it is reset on both sides of
// a test: draws made in one test must not shift the sequence that another one sees.
class Draws : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Reset(); }
    void TearDown() override { engine::Random::Reset(); }
    // Large enough for tight limits: the standard deviation of a share is at most sqrt(0.25 /
    // 20000), about 0.0035, so a tolerance of 0.02 is more than five deviations wide.
    static constexpr int kDraws = 20000;
};

TEST_F(Draws, RandomSucceedComparesTheChanceWithADrawUpTo100) {
    struct Case {
        float chance;
        double low, high;  // share of successes
    };
    // Chance 0 may still win up to 20 times in 20000, since a draw can land exactly on 0, while -1
    // must never win and 100 must always win. Chances outside 0 to 100 act like the nearer end.
    for (Case c : {Case{-1, 0, 0}, Case{0, 0, 0.001}, Case{25, 0.23, 0.27}, Case{50, 0.48, 0.52},
                   Case{100, 1, 1}, Case{150, 1, 1}}) {
        int wins = 0;
        for (int i = 0; i < kDraws; ++i) wins += CF::RandomSucceed(c.chance) ? 1 : 0;
        // The cast comes before the division; dividing the two ints would give 0 for any share
        // below 1.
        const double share = double(wins) / kDraws;
        EXPECT_GE(share, c.low) << c.chance;
        EXPECT_LE(share, c.high) << c.chance;
    }
}

TEST_F(Draws, RandomSwingStaysWithinTheSwingAndReachesBothSides) {
    EXPECT_EQ(CF::RandomSwing(5, 0), 5.0f);
    // Both start at the centre and can only move outwards. The limits after the loop leave 0.05 at
    // each end of a range 4 wide, which an even spread hits about 250 times in 20000 draws.
    float low = 5, high = 5;
    for (int i = 0; i < kDraws; ++i) {
        const float v = CF::RandomSwing(5, 2);
        ASSERT_GE(v, 3.0f);
        ASSERT_LE(v, 7.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 3.05f);
    EXPECT_GT(high, 6.95f);
}

TEST_F(Draws, RandomItemCoversTheListAndEmptyGivesTheDefault) {
    const std::vector<std::string> list{"a", "b", "c"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[CF::RandomItemByList(list)];
    // Needed before the loop below, which visits only items that were drawn and so would not
    // notice one that never came up.
    ASSERT_EQ(seen.size(), 3u);
    // About 1000 draws per item are expected, with a deviation near 26, so 850 lies almost six
    // deviations below.
    for (const auto& [item, n] : seen) EXPECT_GT(n, 850) << item;
    EXPECT_EQ(CF::RandomItemByList(std::vector<int>{}), 0);
    EXPECT_EQ(CF::RandomItemByList(std::vector<int>{7}), 7);
}

TEST_F(Draws, RandomListDrawsDistinctItemsInDrawOrder) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    EXPECT_EQ(CF::RandomListByList(list, 5), list);  // the whole list keeps its order
    // A count above the size is cut to the whole list, and zero or negative counts give an empty
    // one.
    EXPECT_EQ(CF::RandomListByList(list, 9), list);
    EXPECT_TRUE(CF::RandomListByList(list, 0).empty());
    EXPECT_TRUE(CF::RandomListByList(list, -2).empty());
    std::set<int> firsts;
    for (int i = 0; i < 500; ++i) {
        const std::vector<int> two = CF::RandomListByList(list, 2);
        ASSERT_EQ(two.size(), 2u);
        // The list has no repeated values, so two different values prove that two different
        // positions were drawn.
        EXPECT_NE(two[0], two[1]);
        for (int v : two) EXPECT_TRUE(v >= 1 && v <= 5);
        firsts.insert(two[0]);
    }
    EXPECT_EQ(firsts.size(), 5u);  // any item can be drawn first: not the list's order
}

TEST(Progress, ListIntToCumulativeShares) {
    // Each entry is the running sum over the total: 1/4, 2/4, 4/4. These fractions are exact in
    // binary, so the floats can be compared for equality.
    EXPECT_EQ(CF::ListIntToProgress({1, 1, 2}), (std::vector<float>{0.25f, 0.5f, 1.0f}));
    // A zero weight repeats the bound before it, which leaves its slot with no width.
    EXPECT_EQ(CF::ListIntToProgress({0, 3, 0}), (std::vector<float>{0.0f, 1.0f, 1.0f}));
    // A total of zero must give zeros and not the NaN of 0/0.
    EXPECT_EQ(CF::ListIntToProgress({0, 0}), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(CF::ListIntToProgress({}).empty());
}

TEST_F(Draws, WeightedIndexesFollowTheirWeights) {
    struct Case {
        const char* what;
        // Wrapping the call lets functions with different argument types share one checking loop.
        std::function<int()> draw;
        // The expected share of each index; its length also sets which indexes may be returned.
        std::vector<double> shares;
    };
    // Shares are the widths between bounds: 0.2, 0.5, 1.0 give 0.2, 0.3, 0.5, and the cumulative
    // 1, 1, 4 gives 1/4, 0, 3/4, the same as weights 1, 0, 3. A negative weight counts as zero,
    // and index 0 is the fallback when no weight or bound can be hit.
    const Case cases[] = {
        {"by progress", [] { return CF::RandomIndexByProgress({0.2f, 0.5f, 1.0f}); }, {0.2, 0.3, 0.5}},
        {"by weight", [] { return CF::RandomIndexByWeight({1, 0, 3}); }, {0.25, 0.0, 0.75}},
        {"by cumulative weight", [] { return CF::RandomIndexByWeight2({1, 1, 4}); }, {0.25, 0.0, 0.75}},
        {"negative weight", [] { return CF::RandomIndexByWeight({-5, 1}); }, {0.0, 1.0}},
        {"no weight", [] { return CF::RandomIndexByWeight({0, 0}); }, {1.0, 0.0}},
        {"nothing exceeds", [] { return CF::RandomIndexByProgress({}); }, {1.0}},
    };
    for (const Case& c : cases) {
        std::vector<int> counts(c.shares.size());
        // at() throws for an index beyond the table, and -1 becomes a huge size_t, so a bad index
        // fails the test instead of writing out of bounds.
        for (int i = 0; i < kDraws; ++i) ++counts.at(static_cast<std::size_t>(c.draw()));
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(double(counts[i]) / kDraws, c.shares[i], 0.02) << c.what << " index " << i;
    }
}

TEST_F(Draws, WeightedKeysAndUniformValues) {
    // The zero-weight key comes first in map order, so a draw of 0 must not select it.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(CF::RandomKeyByWeight(std::map<std::string, float>{{"a", 0}, {"b", 1}}), "b");
    EXPECT_EQ(CF::RandomKeyByWeight(std::map<int, float>{}), 0);
    const std::map<int, std::string> map{{1, "x"}, {2, "y"}, {3, "z"}};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(CF::RandomDicValue(map));
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y", "z"}));
    EXPECT_EQ(CF::RandomDicValue(std::map<int, std::string>{}), "");
}

// --- collections ------------------------------------------------------------------------

TEST(Collections, DictionaryListsAddOnceAndRemove) {
    std::map<int, std::vector<std::string>> byTeam;
    CF::AddDicList(1, std::string("a"), byTeam);
    // The repeated pair must leave the list of team 1 unchanged.
    CF::AddDicList(1, std::string("a"), byTeam);
    CF::AddDicList(1, std::string("b"), byTeam);
    CF::AddDicList(2, std::string("c"), byTeam);
    EXPECT_EQ(byTeam[1], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(byTeam[2], (std::vector<std::string>{"c"}));
    CF::RemoveDicList(1, std::string("a"), byTeam);
    CF::RemoveDicList(1, std::string("zz"), byTeam);
    CF::RemoveDicList(9, std::string("a"), byTeam);
    EXPECT_EQ(byTeam[1], (std::vector<std::string>{"b"}));
    // count() is used because operator[] would itself create the key being checked for.
    EXPECT_EQ(byTeam.count(9), 0u);  // removal never creates a key

    std::unordered_map<std::string, std::vector<int>> hashed;
    CF::AddDicList(std::string("k"), 3, hashed);
    CF::RemoveDicList(std::string("k"), 3, hashed);
    // Removing the last value keeps the key with an empty list; at() would throw if the key had
    // been erased.
    EXPECT_TRUE(hashed.at("k").empty());
}

TEST(Collections, ListAlgebra) {
    std::vector<int> list{1, 2};
    CF::AddList(list, 2);
    CF::AddList(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    std::vector<int> second{3, 9};
    // The second argument is the destination: 3 is already there, so only 1 and 2 are appended.
    CF::MergeList(list, second);
    EXPECT_EQ(second, (std::vector<int>{3, 9, 1, 2}));
    // Both 2s go, and the 5 that is not in the list is ignored.
    EXPECT_EQ(CF::RemoveList(std::vector<int>{1, 2, 3, 2}, std::vector<int>{2, 5}), (std::vector<int>{1, 3}));
    EXPECT_EQ(CF::RemoveListTiem(std::vector<int>{1, 2, 1}, 1), (std::vector<int>{2}));
    // One shared item is enough here, while IsContainsListList2 below needs all items of its
    // second list, in any order. Two empty lists pass there because no item is missing.
    EXPECT_TRUE(CF::IsContainsListList(std::vector<int>{1, 2}, std::vector<int>{5, 2}));
    EXPECT_FALSE(CF::IsContainsListList(std::vector<int>{1, 2}, std::vector<int>{5}));
    EXPECT_TRUE(CF::IsContainsListList2(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}));
    EXPECT_FALSE(CF::IsContainsListList2(std::vector<int>{1, 2}, std::vector<int>{1, 4}));
    EXPECT_TRUE(CF::IsContainsListList2(std::vector<int>{}, std::vector<int>{}));
}

TEST(Collections, TextFlags) {
    std::vector<std::string> flags;
    EXPECT_FALSE(CF::IsListFlag(flags, "guide"));
    // Answers whether the flag was present and then records it, so the same call gives false first
    // and true afterwards. The plain query above must not add anything.
    EXPECT_FALSE(CF::IsSetListFlag(flags, "guide"));
    EXPECT_TRUE(CF::IsSetListFlag(flags, "guide"));
    CF::SetListFlag(flags, "guide");
    CF::SetListFlag(flags, "other");
    EXPECT_EQ(flags, (std::vector<std::string>{"guide", "other"}));
}

// A callback receiver that lives on a scene object, so that it can be destroyed while a delegate
// still refers to it.
struct Counter : engine::Component {
    int calls = 0;
    void Call() { ++calls; }
};

TEST(Collections, PresenceOfSceneObjectsAndCallbacks) {
    engine::Application app{"Game"};
    engine::GameObject* a = app.scene().CreateObject("a");
    engine::GameObject* gone = app.scene().CreateObject("gone");
    // The Ref has to be taken while the object exists. After DestroyImmediate the raw pointer
    // dangles, and only the Ref can still be used.
    const engine::Ref<engine::GameObject> goneRef = gone;
    engine::DestroyImmediate(gone);

    std::vector<engine::GameObject*> raw;
    CF::AddList(raw, static_cast<engine::GameObject*>(nullptr));
    CF::AddList(raw, a);
    CF::AddList(raw, a);
    EXPECT_EQ(raw, (std::vector<engine::GameObject*>{a}));
    std::vector<engine::Ref<engine::GameObject>> refs;
    // A Ref to a destroyed object counts as null and is not added, which leaves one entry.
    CF::AddList(refs, goneRef);
    CF::AddList(refs, engine::Ref<engine::GameObject>(a));
    EXPECT_EQ(refs.size(), 1u);

    // The list may mix objects and components; one dead or null entry makes the answer false.
    EXPECT_TRUE(CF::IsTargetNotNull({a, &a->transform()}));
    EXPECT_FALSE(CF::IsTargetNotNull({a, goneRef}));
    EXPECT_FALSE(CF::IsTargetNotNull({nullptr}));

    const std::any two = std::vector<std::any>{1, std::string("x")};
    EXPECT_TRUE(CF::IsObjectLength(two, 2));
    EXPECT_FALSE(CF::IsObjectLength(two, 3));
    EXPECT_FALSE(CF::IsObjectLength(std::any(2), 0));  // not a list at all
    EXPECT_FALSE(CF::IsObjectLength(std::any(), 0));

    engine::GameObject* owner = app.scene().CreateObject("owner");
    auto* counter = owner->AddComponent<Counter>();
    const engine::Delegate<> callback(counter, &Counter::Call);
    CF::InvokeVoidDelegate(callback);
    EXPECT_EQ(counter->calls, 1);
    CF::InvokeVoidDelegate(engine::Delegate<>());  // none: nothing happens
    int plain = 0;
    // A plain callable has no receiver to check, so it is simply run; an empty one is skipped.
    CF::InvokeVoidDelegate(CF::VoidDelegate([&] { ++plain; }));
    CF::InvokeVoidDelegate(CF::VoidDelegate());
    EXPECT_EQ(plain, 1);
    // This takes the counter with it, so counter must not be read from here on, and the last call
    // can only be checked by its not crashing.
    engine::DestroyImmediate(owner);
    CF::InvokeVoidDelegate(callback);  // its receiver is gone: not called, no crash
}

}  // namespace
