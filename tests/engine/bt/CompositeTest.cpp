// The stock composites and decorators, tick by tick: what the root reports after each tick
// and which children ran, started, ended or were interrupted, in order.
#include "BtFixture.h"

namespace bttest {
namespace {

// Runs small trees of stock tasks from a table and checks each against two strings. The
// parameterised test turns an entry's nodes into a tree, starts it, ticks it and then compares the
// whole trace, which carries no mark between ticks. The probes' tick counts and answers decide
// when and how each child ends. Two plain tests add a tree that stops or restarts when its root
// ends, and a task that gives no usable answer.
struct Case {
    const char* name;
    Node graph;
    const char* statuses;  // the root after each tick: S, F, R
    const char* trace;
};

class Composites : public BtFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(Composites, RunTickByTick) {
    const Case& c = GetParam();
    BehaviorTree* tree = AddTree(c.graph);
    tree->EnableTree();
    ASSERT_TRUE(tree->running()) << c.name;
    TakeTrace();  // set-up lines
    // The length of the expected string sets the number of ticks, so "RRS" means exactly three.
    // The last letter is read after the root may have ended, when its status can still be read.
    EXPECT_EQ(TickTimes(*tree, int(std::string(c.statuses).size())), c.statuses) << c.name;
    EXPECT_EQ(TakeTrace(), c.trace) << c.name;
}

// A probe uses one answer per run and gives it on the last tick of that run. So A with 3 ticks
// beside B with "F" and 2 ticks both run on the first tick; on the second B fails and A is cut
// off, which reads "RF" and "A+ B+ B:F A:-". A sequence or selector goes on to its next child
// within the same tick, while a repeater hands the tick back after each round: with a count of 3
// it answers R, R and then S.
INSTANTIATE_TEST_SUITE_P(
    Stock, Composites,
    ::testing::Values(
        Case{"sequence, every child succeeds", Seq({Act("A"), Act("B")}), "S", "A+ A:S B+ B:S"},
        Case{"sequence stops at the first failure", Seq({Act("A", "F"), Act("B")}), "F", "A+ A:F"},
        Case{"sequence waits for a running child", Seq({Act("A", "S", 2), Act("B")}), "RS",
             "A+ A:S B+ B:S"},
        Case{"empty sequence succeeds", Seq({}), "S", ""},
        Case{"selector stops at the first success", Sel({Act("A"), Act("B")}), "S", "A+ A:S"},
        Case{"selector tries the next after a failure", Sel({Act("A", "F"), Act("B")}), "S",
             "A+ A:F B+ B:S"},
        Case{"selector fails when every child fails", Sel({Act("A", "F"), Act("B", "F")}), "F",
             "A+ A:F B+ B:F"},
        Case{"empty selector fails", Sel({}), "F", ""},
        Case{"parallel succeeds when all have", Par({Act("A", "S", 2), Act("B")}), "RS",
             "A+ B+ B:S A:S"},
        Case{"parallel fails at a failure and interrupts the rest",
             Par({Act("A", "S", 3), Act("B", "F", 2)}), "RF", "A+ B+ B:F A:-"},
        Case{"parallel One succeeds at the first success",
             Par({Act("A", "S", 3), Act("B", "S", 2)}).Set("policy", "One"), "RS", "A+ B+ B:S A:-"},
        Case{"parallel One fails when all have",
             Par({Act("A", "F"), Act("B", "F")}).Set("policy", "One"), "F", "A+ A:F B+ B:F"},
        Case{"inverter turns success into failure", Inv(Act("A")), "F", "A+ A:S"},
        Case{"inverter turns failure into success", Inv(Act("A", "F")), "S", "A+ A:F"},
        Case{"inverter passes running on", Inv(Act("A", "S", 2)), "RF", "A+ A:S"},
        Case{"repeater runs its child count times, one round a tick", Rep(3, Act("A")), "RRS",
             "A+ A:S A+ A:S A+ A:S"},
        Case{"repeater of 0 repeats for ever", Rep(0, Act("A")), "RRRR",
             "A+ A:S A+ A:S A+ A:S A+ A:S"},
        Case{"repeater goes on through failures", Rep(2, Act("A", "F")), "RS", "A+ A:F A+ A:F"},
        Case{"repeater ending on failure", Rep(3, Act("A", "SF")).Set("endOnFailure", true), "RF",
             "A+ A:S A+ A:F"},
        Case{"until success retries a failing child", UntilS(Act("A", "FFS")), "RRS",
             "A+ A:F A+ A:F A+ A:S"},
        Case{"until failure repeats a succeeding child", UntilF(Act("A", "SSF")), "RRF",
             "A+ A:S A+ A:S A+ A:F"},
        Case{"nested: a selector of sequences",
             Sel({Seq({Act("A"), Act("B", "F")}), Seq({Act("C"), Act("D")})}), "S",
             "A+ A:S B+ B:F C+ C:S D+ D:S"}),
    [](const ::testing::TestParamInfo<Case>& p) {
        std::string name;
        for (const char* c = p.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(BtFixture, TreeStopsWhenTheRootEndsUnlessItRestarts) {
    BehaviorTree* once = AddTree(Seq({Act("A")}), "Once");
    BehaviorTree* again = AddTree(Seq({Act("B")}), "Again");
    again->SetRestartWhenComplete(true);
    once->EnableTree();
    again->EnableTree();
    TakeTrace();
    once->Tick();
    again->Tick();
    EXPECT_EQ(once->state(), engine::bt::TreeState::Stopped);
    EXPECT_EQ(once->lastResult(), TaskStatus::Success);
    EXPECT_TRUE(again->running());
    // The first tree has stopped, so this tick adds nothing to the trace, while the restarting
    // tree runs B a second time.
    once->Tick();
    again->Tick();
    EXPECT_EQ(TakeTrace(), "A+ A:S B+ B:S B+ B:S");
    EXPECT_EQ(again->tickCount(), 2u);
}

TEST_F(BtFixture, ATaskReturningNoAnswerFails) {
    // OnUpdate answering Inactive (or garbage) is taken as a failure, not trusted.
    struct Mute : engine::bt::Action {
        TaskStatus OnUpdate() override { return TaskStatus::Inactive; }
    };
    engine::bt::TaskRegistry::Instance().Register<Mute>("Mute");
    BehaviorTree* tree = AddTree(Sel({Node{"Mute"}, Act("B")}));
    tree->EnableTree();
    TakeTrace();
    // Mute writes no trace of its own. B starting in this very tick shows that the selector took
    // the Inactive answer as a failure; had it counted as Running, the selector would have waited.
    EXPECT_EQ(TickTimes(*tree, 1), "S");
    EXPECT_EQ(TakeTrace(), "B+ B:S");
    engine::bt::TaskRegistry::Instance().Unregister("Mute");
}

}  // namespace
}  // namespace bttest
