// Conditional aborts: Self interrupts a composite's own running child when an earlier
// conditional changes its answer, LowerPriority interrupts what runs after a composite
// that has ended; both go on from the changed conditional in the same tick. Without an
// abort type nothing is re-evaluated.
#include "BtFixture.h"

namespace bttest {
namespace {

// Drives small trees tick by tick with TickTimes() and compares the root's letters and the trace
// with what an abort leaves behind. The tests steer the conditionals by changing Flags() between
// ticks, and a probe given 100 ticks stays running for the whole test, so an "A:-" on such a probe
// can only come from an abort. TakeTrace() empties the trace as it returns it, so each expectation
// covers just the ticks since the previous call; the call after EnableTree() drops set-up lines
// such as "A*".
TEST_F(BtFixture, SelfAbortOnASequenceStopsTheRunningChildWhenItsConditionFails) {
    Flags()["c"] = true;
    BehaviorTree* tree = AddTree(Seq({Cond("c"), Act("A", "S", 100)}).Abort("Self"));
    tree->EnableTree();
    TakeTrace();
    EXPECT_EQ(TickTimes(*tree, 2), "RR");
    EXPECT_EQ(TakeTrace(), "c? A+ c?") << "re-evaluated on the second tick, unchanged";
    Flags()["c"] = false;
    EXPECT_EQ(TickTimes(*tree, 1), "F");
    EXPECT_EQ(TakeTrace(), "c? A:-") << "the changed answer is used, not asked again";
}

TEST_F(BtFixture, SelfAbortOnASelectorTakesTheConditionOnceItSucceeds) {
    // c is not set yet: Flags() creates it as false on the first reading, so c fails and the
    // selector moves on to A.
    BehaviorTree* tree = AddTree(Sel({Cond("c"), Act("A", "S", 100)}).Abort("Self"));
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? A+");
    Flags()["c"] = true;
    EXPECT_EQ(TickTimes(*tree, 1), "S");
    EXPECT_EQ(TakeTrace(), "c? A:-");
}

TEST_F(BtFixture, WithoutAnAbortTypeTheRunningChildRunsOn) {
    Flags()["c"] = true;
    BehaviorTree* tree = AddTree(Seq({Cond("c"), Act("A", "S", 100)}));
    tree->EnableTree();
    TickTimes(*tree, 1);
    Flags()["c"] = false;
    // Drops the "c? A+" of the first tick, so the empty trace below shows that c was not asked and
    // A neither ended nor started again.
    TakeTrace();
    EXPECT_EQ(TickTimes(*tree, 3), "RRR");
    EXPECT_EQ(TakeTrace(), "") << "no re-evaluation";
}

TEST_F(BtFixture, LowerPriorityAbortInterruptsTheLaterBranchAndGoesOnAfterTheCondition) {
    // Under a repeater, so the watch is found below decorators too.
    BehaviorTree* tree = AddTree(Rep(
        0, Sel({Seq({Cond("c"), Act("A", "S", 100)}).Abort("LowerPriority"), Act("B", "S", 100)})));
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 2);
    EXPECT_EQ(TakeTrace(), "c? B+ c?");
    Flags()["c"] = true;
    EXPECT_EQ(TickTimes(*tree, 1), "R");
    EXPECT_EQ(TakeTrace(), "c? B:- A+") << "B interrupted, the sequence resumed after c";
    // Running inside the branch itself, LowerPriority watches nothing.
    Flags()["c"] = false;
    TickTimes(*tree, 2);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(BtFixture, LowerPriorityUnderASequenceFailsTheParentWhenTheConditionTurns) {
    Flags()["c"] = true;
    // A takes one tick, so the inner sequence has already succeeded and B starts within the same
    // first tick. When c turns, the inner sequence's result becomes a failure and the outer
    // sequence fails with it; A has ended by then, so only B is interrupted.
    BehaviorTree* tree =
        AddTree(Seq({Seq({Cond("c"), Act("A")}).Abort("LowerPriority"), Act("B", "S", 100)}));
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? A+ A:S B+");
    Flags()["c"] = false;
    EXPECT_EQ(TickTimes(*tree, 1), "F");
    EXPECT_EQ(TakeTrace(), "c? B:-");
}

TEST_F(BtFixture, LowerPriorityReachesThroughADecoratorAboveTheComposite) {
    Flags()["c"] = true;
    BehaviorTree* tree =
        AddTree(Sel({Inv(Seq({Cond("c")}).Abort("LowerPriority")), Act("B", "S", 100)}));
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? B+");
    Flags()["c"] = false;
    EXPECT_EQ(TickTimes(*tree, 1), "S") << "the sequence now fails, the inverter succeeds";
    EXPECT_EQ(TakeTrace(), "c? B:-");
}

TEST_F(BtFixture, BothWatchesTheCompositesOwnChildAndTheLaterBranch) {
    BehaviorTree* tree = AddTree(
        Sel({Seq({Cond("c"), Cond("d"), Act("A", "S", 100)}).Abort("Both"), Act("B", "S", 100)}));
    Flags()["c"] = true;
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? d? B+");
    Flags()["d"] = true;  // lower priority: B gives way
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? d? B:- A+") << "c unchanged, d changed: resumed after d";
    // Only c is asked: its change settles the sequence, so d is not reached, and the selector
    // starts B within the same tick.
    Flags()["c"] = false;  // self: A gives way, the sequence fails, B runs
    TickTimes(*tree, 1);
    EXPECT_EQ(TakeTrace(), "c? A:- B+");
}

TEST_F(BtFixture, AnInverterOfAConditionCountsAsAConditionForAborts) {
    BehaviorTree* tree = AddTree(Seq({Inv(Cond("c")), Act("A", "S", 100)}).Abort("Self"));
    tree->EnableTree();
    TakeTrace();
    TickTimes(*tree, 1);
    Flags()["c"] = true;
    EXPECT_EQ(TickTimes(*tree, 1), "F");
    EXPECT_EQ(TakeTrace(), "c? A+ c? A:-");
}

TEST_F(BtFixture, AbortsArePaused) {
    Flags()["c"] = true;
    BehaviorTree* tree = AddTree(Seq({Cond("c"), Act("A", "S", 100)}).Abort("Self"));
    tree->SetPauseWhenDisabled(true);
    tree->EnableTree();
    TickTimes(*tree, 1);
    tree->DisableTree();
    Flags()["c"] = false;
    // Drops the "A~" that pausing writes. The ticks below are called directly, so it is the paused
    // state that keeps the trace empty, not a lack of frames.
    TakeTrace();
    TickTimes(*tree, 2);
    EXPECT_EQ(TakeTrace(), "") << "a paused tree re-evaluates nothing";
    tree->EnableTree();
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "A^ c? A:-");
}

}  // namespace
}  // namespace bttest
