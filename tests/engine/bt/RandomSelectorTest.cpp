// The random selector: weights decide how often each child comes first, a seed repeats
// the draws, weight 0 never runs, and the tries go on among the rest after a failure.
#include "BtFixture.h"

namespace bttest {
namespace {

Node Weighted(std::vector<float> weights, std::vector<Node> children) {
    Node n = Parent("RandomSelector", std::move(children));
    if (!weights.empty()) n.Set("weights", weights);
    return n;
}

// Which child ran first in each of `runs` starts, as the letters of their names.
std::string FirstPicks(BehaviorTree& tree, int runs) {
    std::string picks;
    tree.SetRestartWhenComplete(true);
    tree.EnableTree();
    TakeTrace();
    for (int i = 0; i < runs; ++i) {
        tree.Tick();
        picks += TakeTrace().front();
    }
    return picks;
}

TEST_F(BtFixture, RandomSelectorPicksByWeight) {
    engine::Random::InitState(12345);
    BehaviorTree* tree = AddTree(Weighted({10, 30, 60}, {Act("A"), Act("B"), Act("C")}));
    const int runs = 20000;
    const std::string picks = FirstPicks(*tree, runs);
    const auto share = [&](char c) {
        return double(std::count(picks.begin(), picks.end(), c)) / runs;
    };
    EXPECT_NEAR(share('A'), 0.1, 0.015);
    EXPECT_NEAR(share('B'), 0.3, 0.015);
    EXPECT_NEAR(share('C'), 0.6, 0.015);
}

TEST_F(BtFixture, RandomSelectorRepeatsUnderTheSameSeed) {
    std::string first, second;
    for (std::string* out : {&first, &second}) {
        engine::Random::InitState(7);
        BehaviorTree* tree = AddTree(Weighted({}, {Act("A"), Act("B"), Act("C"), Act("D")}));
        *out = FirstPicks(*tree, 200);
    }
    EXPECT_EQ(first, second);
    for (char c : std::string("ABCD"))
        EXPECT_NE(first.find(c), std::string::npos) << "unweighted: every child comes";
}

TEST_F(BtFixture, RandomSelectorTriesTheOthersAfterAFailureAndNeverRunsWeightZero) {
    engine::Random::InitState(3);
    BehaviorTree* tree = AddTree(Weighted({1, 0, 1}, {Act("A", "F"), Act("Z"), Act("C", "F")}));
    tree->SetRestartWhenComplete(true);
    tree->EnableTree();
    TakeTrace();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(TickTimes(*tree, 1), "F");
        const std::string trace = TakeTrace();
        EXPECT_TRUE(trace == "A+ A:F C+ C:F" || trace == "C+ C:F A+ A:F") << trace;
    }
}

TEST_F(BtFixture, RandomSelectorWithEveryWeightZeroFailsWithoutRunningAnything) {
    BehaviorTree* tree = AddTree(Weighted({0, 0}, {Act("A"), Act("B")}));
    tree->EnableTree();
    TakeTrace();
    EXPECT_EQ(TickTimes(*tree, 1), "F");
    EXPECT_EQ(TakeTrace(), "");
}

}  // namespace
}  // namespace bttest
