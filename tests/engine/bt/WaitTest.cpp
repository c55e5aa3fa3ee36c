// The wait in game time: across time scales 0 and 2, with a random length drawn from a
// seeded engine::Random, and kept across a pause of its tree.
#include "BtFixture.h"
#include "engine/bt/Wait.h"

namespace bttest {
namespace {

using engine::Time;

// Frames of 1/60 s until the tree's root has ended, at most `limit`.
int FramesUntilDone(engine::Application& app, BehaviorTree& tree, int limit) {
    for (int i = 1; i <= limit; ++i) {
        app.Step(1.0f / 60.0f);
        if (tree.lastResult() != TaskStatus::Inactive) return i;
    }
    return -1;
}

class WaitScales : public BtFixture, public ::testing::WithParamInterface<float> {};

TEST_P(WaitScales, OneSecondOfGameTime) {
    const float scale = GetParam();
    BehaviorTree* tree = AddTree(Seq({WaitFor(1.0f)}));
    tree->SetStartWhenEnabled(true);
    Frames(1);  // started and first ticked at the end of this frame
    Time::SetTimeScale(scale);
    const int frames = FramesUntilDone(*app, *tree, 600);
    if (scale == 0.0f) {
        EXPECT_EQ(frames, -1) << "game time stands still";
        EXPECT_TRUE(tree->running());
    } else {
        EXPECT_NEAR(frames, 60.0f / scale, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitScales, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST_F(BtFixture, AWaitAcrossScaleChangesCountsGameTimeOnly) {
    BehaviorTree* tree = AddTree(Seq({WaitFor(1.0f)}));
    tree->SetStartWhenEnabled(true);
    Frames(1);
    Frames(30);  // 0.5 s at scale 1
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_TRUE(tree->running());
    auto* wait = static_cast<engine::bt::Wait*>(tree->FindTask(2));
    EXPECT_NEAR(wait->timeLeft(), 0.5, 1e-3);
    Time::SetTimeScale(2.0f);
    const int frames = FramesUntilDone(*app, *tree, 100);
    EXPECT_NEAR(frames, 15, 1) << "the last half second at double speed";
}

TEST_F(BtFixture, ARandomWaitDrawsItsLengthInTheRangeAtEachStart) {
    Node wait =
        Node{"Wait"}.Set("randomWait", true).Set("randomWaitMin", 2.0f).Set("randomWaitMax", 4.0f);
    std::vector<double> lengths;
    for (int round = 0; round < 2; ++round) {
        engine::Random::InitState(99);
        BehaviorTree* tree = AddTree(wait);
        tree->SetRestartWhenComplete(true);
        tree->EnableTree();
        auto* task = static_cast<engine::bt::Wait*>(tree->FindTask(1));
        for (int run = 0; run < 20; ++run) {
            tree->Tick();  // starts a run
            lengths.push_back(task->waitTime());
            EXPECT_GE(task->waitTime(), 2.0);
            EXPECT_LE(task->waitTime(), 4.0);
            app->Step(5.0f);  // past any length: the wait ends in this frame's tick
        }
        tree->StopTree();  // draws nothing more in the next round
    }
    // The same seed draws the same lengths; they are not all one value.
    EXPECT_TRUE(std::equal(lengths.begin(), lengths.begin() + 20, lengths.begin() + 20));
    EXPECT_NE(*std::min_element(lengths.begin(), lengths.end()),
              *std::max_element(lengths.begin(), lengths.end()));
}

TEST_F(BtFixture, APausedWaitKeepsTheTimeItHadLeft) {
    BehaviorTree* tree = AddTree(Seq({WaitFor(1.0f)}));
    tree->SetStartWhenEnabled(true);
    tree->SetPauseWhenDisabled(true);
    Frames(1);
    Frames(30);
    tree->DisableTree();
    Frames(120);  // two seconds of game time pass while paused
    tree->EnableTree();
    EXPECT_NEAR(FramesUntilDone(*app, *tree, 100), 30, 1);
}

TEST_F(BtFixture, AWaitOfZeroEndsInItsFirstTick) {
    BehaviorTree* tree = AddTree(Seq({WaitFor(0.0f), Act("A")}));
    tree->EnableTree();
    TakeTrace();
    EXPECT_EQ(TickTimes(*tree, 1), "S");
}

}  // namespace
}  // namespace bttest
