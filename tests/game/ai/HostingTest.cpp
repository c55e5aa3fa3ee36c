// Trees on buildings: sub-trees entered, reused, paused for and abandoned; the weighted
// entry; the defence started once per attack; a capture ending a building's sub-trees; and
// graphs that would enter themselves.
#include <map>

#include "game/ai/ManualTestCondition.h"
#include "game/ai/EnterRandomSubTree.h"
#include "tests/game/ai/AiFixture.h"

namespace aitest {
namespace {

class Hosting : public AiFixture {
  protected:
    void SetUp() override {
        AiFixture::SetUp();
        ConfigBuilding::i()->m_Side = 0.5f;
        ASSERT_TRUE(Load(Buildings({B(1, 2, 12, 40, 0, 0), B(2, 0, 5, 20, 4, 0), B(3, 1, 8, 20, 0, 4),
                                    B(4, 2, 12, 40, -4, 0), B(5, 0, 5, 20, 0, -4),
                                    B(6, 3, 12, 40, 4, -4)})));
    }
    // Gives building 1's main tree a graph by name and starts it as the hand-over does.
    void Start(const std::string& graph, int id = 1) {
        ASSERT_TRUE(Main(id).SetGraphByName(graph));
        Building(id)->OnEnableBehaviorTree();
    }
    BehaviorTree* Sub(const std::string& name, int id = 1) {
        auto it = Building(id)->m_dicTree.find(name);
        return it == Building(id)->m_dicTree.end() ? nullptr : it->second.get();
    }
};

TEST_F(Hosting, ThePausedParentWaitsForTheSubTreeAndGoesOnAfterTheEntry) {
    Start("TestEnterPause");
    Step(2);
    EXPECT_EQ(SubTrees(Main(1)), std::vector<std::string>{"Main->TestChild"});
    BehaviorTree* child = Sub("Main->TestChild");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->treeName(), "Main->TestChild");
    EXPECT_TRUE(Main(1).paused());
    EXPECT_TRUE(Building(1)->GetSubTreeFlags("Main->TestChild").flag);
    EXPECT_EQ(Building(1)->SubTreePauseFlags.count("Main->TestChild"), 1u);
    // The child's variables are copies of the parent's, and it knows its parent.
    auto parent = child->GetVariable("ParentBehaviorTree");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Get<engine::Ref<BehaviorTree>>()->get(), &Main(1));
    EXPECT_NE(child->GetVariable("PauseWhenDisabled"), nullptr);

    Run(1.2f);  // the child's wait is over: it leaves
    EXPECT_FALSE(Building(1)->GetSubTreeFlags("Main->TestChild").flag);
    EXPECT_TRUE(Building(1)->SubTreePauseFlags.empty());
    EXPECT_FALSE(child->running());
    EXPECT_TRUE(Main(1).running());
    EXPECT_EQ(Main(1).RunningTask()->label(), "after the sub-tree");
    EXPECT_EQ(Main(1).FindTask(2)->status(), TaskStatus::Success);  // the entry reported Success
}

TEST_F(Hosting, EnteringAgainRestartsTheSameSubTree) {
    Start("TestEnterPause");
    Run(1.5f);
    BehaviorTree* first = Sub("Main->TestChild");
    Main(1).StopTree();
    Main(1).EnableTree();
    Step(2);
    EXPECT_EQ(Sub("Main->TestChild"), first);
    EXPECT_EQ(SubTrees(Main(1)).size(), 1u);
    EXPECT_TRUE(first->running());
    EXPECT_TRUE(Main(1).paused());
}

TEST_F(Hosting, WithoutThePauseTheParentTicksOnAndAnInterruptStopsTheSubTree) {
    Start("TestEnterBeside");
    Step(2);
    BehaviorTree* child = Sub("Main->TestChild");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(Main(1).running());
    EXPECT_FALSE(Main(1).pauseWhenDisabled());
    const auto ticks = Main(1).tickCount();
    Step(3);
    EXPECT_GT(Main(1).tickCount(), ticks);
    EXPECT_TRUE(child->running());
    // The higher branch's condition turns true: the entry is abandoned and takes its
    // sub-tree down with it.
    dynamic_cast<手动测试条件*>(Main(1).FindTask(3))->测试条件 = true;
    Step(1);
    EXPECT_EQ(Main(1).RunningTask()->label(), "abandoned");
    EXPECT_FALSE(child->running());
    EXPECT_FALSE(Building(1)->GetSubTreeFlags("Main->TestChild").flag);
}

TEST_F(Hosting, TheRandomEntryDrawsByWeightFromTheSeededRandom) {
    ASSERT_TRUE(Main(1).SetGraphByName("TestRandom"));
    std::map<std::string, int> picks;
    for (int round = 0; round < 1000; ++round) {
        Main(1).StopTree();
        Main(1).SetEnabled(true);
        Main(1).EnableTree();
        Main(1).Tick();
        ++picks[dynamic_cast<进入子行为树_随机*>(Main(1).FindTask(1))->随机查看_只读];
    }
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_NEAR(picks["TestChild"], 100, 30);
    EXPECT_NEAR(picks["TestChildB"], 300, 45);
    EXPECT_NEAR(picks["TestChildC"], 600, 50);
    // One object per name, reused by every draw.
    EXPECT_EQ(Building(1)->m_dicTree.size(), 3u);
}

TEST_F(Hosting, ARandomEntryWithoutAPositiveWeightSucceedsAndMakesNothing) {
    EXPECT_EQ(RunTask(1, "进入子行为树_随机",
                      {{"randomBehavior", {{{"BehaviorName", "TestChild"}, {"weight", 0}},
                                           {{"BehaviorName", "TestChildB"}, {"weight", -5}}}}}),
              TaskStatus::Success);
    EXPECT_TRUE(Building(1)->m_dicTree.empty());
    // A graph name nobody knows: the same.
    EXPECT_EQ(RunTask(1, "进入子行为树", {{"行为树名称", "NoSuchGraph"}}), TaskStatus::Success);
    EXPECT_TRUE(SubTrees(Main(1)).empty());
}

TEST_F(Hosting, TheDefenceStartsOncePerAttackAndNeverForAScriptedTeam) {
    ItemBuilding* one = Building(1);
    one->OnEnableDefenseTree(Building(3));
    one->OnEnableDefenseTree(Building(2));
    EXPECT_TRUE(one->isDefense);
    EXPECT_EQ(Id(one->m_AttackBuilding.get()), 3);
    EXPECT_TRUE(Defence(1).running());
    const auto ticks = Defence(1).tickCount();
    Step(1);
    EXPECT_EQ(Defence(1).tickCount(), ticks + 1);  // not restarted by the second hit
    // The shipped defence answers the attacker and ends.
    Run(8.0f);
    EXPECT_EQ(Targets(1), std::vector<int>{3});
    EXPECT_FALSE(one->isDefense);
    EXPECT_FALSE(Defence(1).running());
    one->OnEnableDefenseTree(Building(2));
    EXPECT_EQ(Id(one->m_AttackBuilding.get()), 2);
    EXPECT_TRUE(Defence(1).running());

    data().m_RobotID.push_back(2);
    ItemBuilding* four = Building(4);
    four->OnEnableDefenseTree(Building(3));
    EXPECT_FALSE(four->isDefense);
    EXPECT_FALSE(Defence(4).running());
}

TEST_F(Hosting, ACaptureEndsTheBuildingsSubTreesAndTheNextEntryBuildsThemAnew) {
    Start("TestEnterPause");
    Step(2);
    ASSERT_NE(Sub("Main->TestChild"), nullptr);
    engine::Ref<engine::GameObject> old = &Sub("Main->TestChild")->gameObject();
    Building(1)->OnEnableDefenseTree(Building(3));
    Info(1).Set_m_team(1);  // the player takes it
    EXPECT_TRUE(Building(1)->m_dicTree.empty());
    EXPECT_TRUE(old->IsDestroyQueued());
    EXPECT_FALSE(Building(1)->GetSubTreeFlags("Main->TestChild").flag);
    EXPECT_FALSE(Building(1)->isDefense);
    EXPECT_FALSE(Main(1).running() || Main(1).paused());
    EXPECT_FALSE(Defence(1).running());
    Step(1);
    EXPECT_FALSE(old);
    // A computer team takes it back: the main tree starts again and enters anew.
    Info(1).Set_m_team(2);
    Step(2);
    ASSERT_NE(Sub("Main->TestChild"), nullptr);
}

TEST_F(Hosting, ClearingTheLevelStopsEveryTree) {
    Start("TestEnterPause");
    Step(2);
    ItemBuilding* one = Building(1);
    one->OnEnableDefenseTree(Building(3));
    engine::Ref<engine::GameObject> sub = &Sub("Main->TestChild")->gameObject();
    data().ClearData();
    EXPECT_FALSE(one->m_MainBehaviorTree->running() || one->m_MainBehaviorTree->paused());
    EXPECT_FALSE(one->m_DefenseTree->running());
    EXPECT_FALSE(one->isDefense);
    Step(1);
    EXPECT_FALSE(sub);
}

// A city loaded again starts every building from the description alone: the decisions
// its trees took in the previous attempt (the link target, the link to cut, the attacker)
// go with that attempt, so the tasks that act on them lay and cut nothing at once, and no
// building holds a link nobody made in the new city.
TEST_F(Hosting, ACityLoadedAgainKeepsNoDecisionOfThePreviousAttempt) {
    const std::vector<int> ids{1, 2, 3, 4, 5, 6};
    const std::string city = Buildings({B(1, 2, 12, 40, 0, 0), B(2, 0, 5, 20, 4, 0), B(3, 1, 8, 20, 0, 4),
                                        B(4, 2, 12, 40, -4, 0), B(5, 0, 5, 20, 0, -4), B(6, 3, 12, 40, 4, -4)});
    // Building 1 runs a sub-tree when the city goes: it stops with the load, not at the
    // end of the frame, when its object goes.
    Start("TestEnterPause");
    Step(2);
    BehaviorTree* sub = Sub("Main->TestChild");
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->running());
    const engine::Ref<BehaviorTree> subRef(sub);
    for (int id : ids) {
        ItemBuilding* b = Building(id);
        b->m_waitLinkBuilding = Building(id % 6 + 1);
        b->m_waitBreakBuilding = Building((id + 1) % 6 + 1);
        b->m_AttackBuilding = Building((id + 2) % 6 + 1);
    }
    ASSERT_TRUE(Load(city));
    ASSERT_TRUE(subRef);
    EXPECT_FALSE(subRef->running()) << "the previous attempt's sub-tree ticks on into the new city";
    for (int id : ids) {
        SCOPED_TRACE("building " + std::to_string(id));
        ItemBuilding* b = Building(id);
        EXPECT_FALSE(b->m_waitLinkBuilding);
        EXPECT_FALSE(b->m_waitBreakBuilding);
        EXPECT_FALSE(b->m_AttackBuilding);
        EXPECT_EQ(RunTask(id, "连接"), TaskStatus::Success);
        EXPECT_EQ(RunTask(id, "连接攻击者"), TaskStatus::Success);
        EXPECT_TRUE(Targets(id).empty()) << "a link from the previous attempt's decision";
    }
}

TEST_F(Hosting, AGraphRunByNameOnTheBuildingIsMadeOnceAndRestarted) {
    ItemBuilding* one = Building(1);
    one->AddBehaviorTreeEntry("NoSuchGraph");
    EXPECT_TRUE(one->gameObject().GetComponents<BehaviorTree>().empty());
    one->AddBehaviorTreeEntry("testhold");  // ids in any letter case
    Step(2);
    auto trees = one->gameObject().GetComponents<BehaviorTree>();
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]->treeName(), "testhold");
    EXPECT_TRUE(trees[0]->running());
    // Asked again: the same tree, switched on and running, no second one.
    trees[0]->SetEnabled(false);
    one->AddBehaviorTreeEntry("testhold");
    EXPECT_EQ(one->gameObject().GetComponents<BehaviorTree>().size(), 1u);
    EXPECT_TRUE(trees[0]->enabled());
    EXPECT_TRUE(trees[0]->running());
}

TEST_F(Hosting, AGraphThatEntersItselfIsRefusedWithOneLineWhileTheOthersRun) {
    engine::Log::Capture log;
    Start("TestSelf");
    Start("TestLoopA", 4);
    Start("TestLinkNeutral", 6);
    Run(1.0f);
    Start("TestSelf");  // again: no second line
    Run(0.5f);
    EXPECT_TRUE(Building(1)->m_dicTree.empty());
    // A enters B; B would enter A, which runs above it.
    EXPECT_EQ(Building(4)->m_dicTree.size(), 1u);
    EXPECT_EQ(log.Count("would enter the sub-tree \"TestSelf\""), 1u);
    EXPECT_EQ(log.Count("would enter the sub-tree \"TestLoopA\""), 1u);
    EXPECT_EQ(log.Count("not entered"), 2u);
    // The sound tree links to a neutral building and holds.
    EXPECT_EQ(Targets(6).size(), 1u);
    EXPECT_TRUE(Main(6).running());
}

}  // namespace
}  // namespace aitest
