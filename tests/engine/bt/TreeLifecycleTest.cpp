// How a tree moves between stopped, running and paused: disabling with and without
// pause-when-disabled, the component's switch and its object's activity, start-when-
// enabled, requests a tree's own tasks make during its tick, a new graph on a running
// tree, destruction, and a task that throws.
#include "BtFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace bttest {
namespace {

using engine::bt::TreeState;

// A, then B for 100 ticks, then C.
Node ThreeSteps() { return Seq({Act("A"), Act("B", "S", 100), Act("C")}); }

// The marks read: "*" set up, "+" started, "~" paused, "^" resumed, and ":" followed by the
// result. A finishes in the first tick and B starts in that same tick; the second tick only
// updates B, which is why it leaves no mark.
TEST_F(BtFixture, DisablingWithPauseWhenDisabledPausesAndEnablingResumesAtTheRunningTask) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->SetPauseWhenDisabled(true);
    tree->EnableTree();
    TickTimes(*tree, 2);
    EXPECT_EQ(TakeTrace(), "A* B* C* A+ A:S B+");
    tree->DisableTree();
    EXPECT_EQ(tree->state(), TreeState::Paused);
    EXPECT_EQ(TakeTrace(), "B~");
    // Ids follow the order of the tree: the sequence is 1, A is 2, B is 3 and C is 4.
    auto* b = static_cast<Probe*>(tree->FindTask(3));
    const int updates = b->updates;
    TickTimes(*tree, 5);
    EXPECT_EQ(b->updates, updates) << "a paused tree does not tick";
    tree->EnableTree();
    EXPECT_EQ(tree->state(), TreeState::Running);
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "B^") << "resumed in B: A does not run again";
    EXPECT_EQ(b->updates, updates + 1);
    // Still one run: resuming carries on with the old run of B instead of starting another.
    EXPECT_EQ(b->runs, 1);
}

// The second run shows no "*" marks, because stopping keeps the built tasks and discards only
// their progress.
TEST_F(BtFixture, DisablingWithoutTheFlagStopsAndEnablingStartsFromTheFirstTask) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->EnableTree();
    TickTimes(*tree, 2);
    TakeTrace();
    tree->DisableTree();
    EXPECT_EQ(tree->state(), TreeState::Stopped);
    EXPECT_EQ(TakeTrace(), "B:-") << "a stop ends the running task";
    tree->EnableTree();
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "A+ A:S B+") << "set-up ran once; the run starts over";
}

TEST_F(BtFixture, DisablingAPausedTreeStopsIt) {
    // So "switch off, then disable" stops a tree whatever its flag says.
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->SetPauseWhenDisabled(true);
    tree->EnableTree();
    TickTimes(*tree, 2);
    tree->DisableTree();
    TakeTrace();
    // The tree is already paused, so the flag no longer matters: this call ends B, which was still
    // held open by the pause.
    tree->DisableTree();
    EXPECT_EQ(tree->state(), TreeState::Stopped);
    EXPECT_EQ(TakeTrace(), "B:-");
}

TEST_F(BtFixture, PauseAndStopAskedDirectly) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->EnableTree();
    TickTimes(*tree, 2);
    TakeTrace();
    tree->PauseTree();  // without the flag
    EXPECT_EQ(tree->state(), TreeState::Paused);
    // Stopping from the paused state still has to end B, hence "B:-" after "B~".
    tree->StopTree();
    EXPECT_EQ(tree->state(), TreeState::Stopped);
    EXPECT_EQ(TakeTrace(), "B~ B:-");
    // Both calls meet a stopped tree and must leave it as it is; a pause here must not turn
    // stopped into paused.
    tree->StopTree();
    tree->PauseTree();
    EXPECT_EQ(tree->state(), TreeState::Stopped) << "nothing to pause";
}

// Two trees are switched off in different ways, one through its component and one through its
// object. What happens depends on pause-when-disabled and not on which switch was used: the tree
// with the flag pauses, the other stops.
TEST_F(BtFixture, TheSwitchAndTheObjectActAsDisableAndEnable) {
    BehaviorTree* paused = AddTree(ThreeSteps(), "Paused");
    paused->SetPauseWhenDisabled(true);
    BehaviorTree* stopped = AddTree(ThreeSteps(), "Stopped");
    stopped->SetStartWhenEnabled(true);
    paused->EnableTree();
    stopped->EnableTree();
    Frames(2);
    TakeTrace();

    paused->SetEnabled(false);
    stopped->gameObject().SetActive(false);
    EXPECT_EQ(paused->state(), TreeState::Paused);
    EXPECT_EQ(stopped->state(), TreeState::Stopped);
    EXPECT_EQ(TakeTrace(), "B~ B:-");
    Frames(3);
    EXPECT_EQ(TakeTrace(), "") << "neither ticks while off";

    // This tree has no start-when-enabled flag. It runs again because it was paused, and so
    // continues in B, while the other starts over from A.
    paused->SetEnabled(true);
    stopped->gameObject().SetActive(true);
    EXPECT_EQ(paused->state(), TreeState::Running);
    EXPECT_EQ(stopped->state(), TreeState::Running) << "start-when-enabled starts it again";
    Frames(1);
    EXPECT_EQ(TakeTrace(), "B^ A+ A:S B+");
}

// Switching off stopped the tree, so there is no paused run to resume, and without
// start-when-enabled nothing begins a new one. EnableTree still works afterwards.
TEST_F(BtFixture, SwitchingOnWithoutStartWhenEnabledLeavesAStoppedTreeStopped) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->EnableTree();
    Frames(2);
    tree->SetEnabled(false);
    tree->SetEnabled(true);
    EXPECT_EQ(tree->state(), TreeState::Stopped);
    tree->EnableTree();
    EXPECT_TRUE(tree->running());
}

TEST_F(BtFixture, StartWhenEnabledStartsAtTheComponentsStart) {
    // Made, named, given a graph and flagged in one frame, as a host does: it begins in the
    // next frame's start pass and ticks in that frame's update.
    engine::GameObject* go = app->scene().CreateObject("host");
    auto* tree = go->AddComponent<BehaviorTree>();
    tree->SetGraph(Graph(Flat(ThreeSteps())));
    tree->SetStartWhenEnabled(true);
    EXPECT_EQ(tree->state(), TreeState::Stopped);
    Frames(1);
    EXPECT_TRUE(tree->running());
    EXPECT_EQ(TakeTrace(), "A* B* C* A+ A:S B+");

    auto* idle = AddTree(ThreeSteps(), "Idle");
    // Gives the idle tree its start pass and a further frame, so a late start would show as well.
    Frames(2);
    EXPECT_EQ(idle->state(), TreeState::Stopped) << "without the flag a tree waits for EnableTree";
}

// An action that pauses its own tree when it starts (as a task that hands over to a
// sub-tree does) and runs until Flags()["go"] is set.
class PauseOwner : public engine::bt::Action {
  protected:
    // The flag comes first because DisableTree goes by it. The call is made inside the tree's own
    // tick, so the pause waits until that tick is over and OnUpdate still runs once.
    void OnStart() override {
        Trace("P+");
        owner().SetPauseWhenDisabled(true);
        owner().DisableTree();
    }
    TaskStatus OnUpdate() override {
        Trace("P.");
        return Flags()["go"] ? TaskStatus::Success : TaskStatus::Running;
    }
    void OnEnd() override { Trace(std::string("P:") + Letter(status())); }
};

// In the first tick PauseOwner starts and updates once, giving "P+ P.". Setting "go" changes
// nothing while the tree is paused. After EnableTree the next tick goes straight to OnUpdate, with
// no second "P+", and the sequence moves on to C.
TEST_F(BtFixture, ATaskDisablingItsOwnTreeDuringTheTickPausesItAfterTheTick) {
    engine::bt::TaskRegistry::Instance().Register<PauseOwner>("PauseOwner");
    BehaviorTree* tree = AddTree(Seq({Act("A"), Node{"PauseOwner"}, Act("C")}));
    tree->EnableTree();
    TakeTrace();
    tree->Tick();
    EXPECT_EQ(tree->state(), TreeState::Paused);
    EXPECT_EQ(TakeTrace(), "A+ A:S P+ P.") << "the tick finishes first; the task stays running";
    Flags()["go"] = true;
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "");
    tree->EnableTree();
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "P. P:S C+ C:S") << "resumed inside the task";
    // The registry is shared between tests, so a type registered inside a test body is removed at
    // its end.
    engine::bt::TaskRegistry::Instance().Unregister("PauseOwner");
}

// An action whose end hook asks its own tree to start again, and one that stops it.
class RestartOnEnd : public engine::bt::Action {
  protected:
    // Does not finish by itself, so OnEnd is reached through a stop of the tree.
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
    void OnEnd() override {
        Trace("R:end");
        if (Flags()["again"]) owner().EnableTree();
    }
};

// OnEnd calls EnableTree while StopTree is still at work. The request is held until the stop has
// finished, so StopTree returns with the tree running. The tasks themselves wait for the next
// tick, which is why "A+" is missing from the first trace.
TEST_F(BtFixture, ARequestMadeByAHookDuringAStopTakesEffectAfterIt) {
    engine::bt::TaskRegistry::Instance().Register<RestartOnEnd>("RestartOnEnd");
    BehaviorTree* tree = AddTree(Seq({Act("A"), Node{"RestartOnEnd"}}));
    tree->EnableTree();
    tree->Tick();
    TakeTrace();
    Flags()["again"] = true;
    tree->StopTree();
    EXPECT_EQ(TakeTrace(), "R:end");
    EXPECT_TRUE(tree->running()) << "stopped, then started again as the hook asked";
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "A+ A:S");
    engine::bt::TaskRegistry::Instance().Unregister("RestartOnEnd");
}

// The old graph's B has to end before X is set up, or it would lose its end hook along with its
// tree. The second half shows that a stopped tree takes the new graph without setting up its
// tasks.
TEST_F(BtFixture, ANewGraphOnARunningTreeEndsTheOldTasksAndStartsTheNewGraph) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->EnableTree();
    TickTimes(*tree, 2);
    TakeTrace();
    tree->SetGraph(Graph(Flat(Seq({Act("X")})), "TreeGraph/Other"));
    EXPECT_TRUE(tree->running());
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "B:- X* X+ X:S");
    EXPECT_EQ(tree->graphName(), "TreeGraph/Other");

    BehaviorTree* stopped = AddTree(ThreeSteps(), "Stopped");
    stopped->SetGraph(Graph(Flat(Seq({Act("Y")}))));
    EXPECT_EQ(stopped->state(), TreeState::Stopped) << "a stopped tree stays stopped";
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(BtFixture, TheSameGraphAgainKeepsTheBuiltTasks) {
    // Kept in a variable so that both calls pass the same asset; the test above passes a different
    // one and gets a fresh set-up.
    auto graph = Graph(Flat(ThreeSteps()));
    BehaviorTree* tree = AddTree(graph);
    tree->EnableTree();
    tree->StopTree();
    TakeTrace();
    tree->SetGraph(graph);
    tree->EnableTree();
    EXPECT_EQ(TakeTrace(), "") << "no second set-up";
}

// The pause flag is set to make both steps visible: going inactive pauses B first, and destruction
// must then still end it, so its end hook runs even for a paused tree.
TEST_F(BtFixture, DestroyingTheObjectEndsTheRunningTasks) {
    BehaviorTree* tree = AddTree(ThreeSteps());
    tree->SetPauseWhenDisabled(true);
    tree->EnableTree();
    Frames(2);
    TakeTrace();
    engine::Destroy(&tree->gameObject());
    Frames(1);
    EXPECT_EQ(TakeTrace(), "B~ B:-") << "disabled (paused) first, then stopped when destroyed";
    // A destroyed tree also has to leave the list of all trees, or lookups over it would meet a
    // dead pointer.
    EXPECT_TRUE(BehaviorTree::All().empty());
}

class Thrower : public engine::bt::Action {
  protected:
    TaskStatus OnUpdate() override { throw std::runtime_error("broken task"); }
};

// A takes three ticks, so the throw comes in the third of six frames. The remaining frames show
// that the stopped tree does not tick and log again, and that the other tree keeps its pace.
TEST_F(BtFixture, ATaskThatThrowsStopsItsTreeWithOneLineWhileTheOthersRun) {
    engine::bt::TaskRegistry::Instance().Register<Thrower>("Thrower");
    BehaviorTree* bad = AddTree(Seq({Act("A", "S", 3), Node{"Thrower"}}), "Bad");
    BehaviorTree* good = AddTree(Rep(0, Act("G")), "Good");
    bad->EnableTree();
    good->EnableTree();
    engine::Log::Capture log;
    Frames(6);
    EXPECT_EQ(bad->state(), TreeState::Stopped);
    EXPECT_EQ(log.Count("broken task"), 1u);
    EXPECT_TRUE(log.Contains("behaviour tree \"Bad\""));
    EXPECT_TRUE(good->running());
    // G is node 2 under the repeater and finishes once per tick, so six frames leave room for at
    // least five runs.
    EXPECT_GE(static_cast<Probe*>(good->FindTask(2))->runs, 5);
    // Started again, it runs from the beginning.
    bad->EnableTree();
    TakeTrace();
    bad->Tick();
    // A is back at the first of its three ticks, so it starts but does not finish, and Thrower is
    // not reached.
    EXPECT_EQ(TakeTrace(), "A+");
    engine::bt::TaskRegistry::Instance().Unregister("Thrower");
}

}  // namespace
}  // namespace bttest
