// Trees that hand over to trees of their own making, as the game's sub-tree hosts do: a
// task makes a child tree with a graph, a name and the parent's variables, points the
// child's tree-reference variable at the parent and pauses the parent inside itself; a task
// of the child resumes the parent and stops the child. Without the pause the parent ticks
// on, and a parent that gives the task up stops the child through the task's end hook.
#include "BtFixture.h"
#include "engine/core/Scene.h"

namespace bttest {
namespace {

using engine::bt::SharedVariable;
using engine::bt::TreeState;
using TreeRef = engine::Ref<BehaviorTree>;

// Hosts a child tree for as long as the flag stored under the child's tree name is true. OnStart
// raises that flag, Leave clears it from inside the child, OnUpdate polls it, and OnEnd uses it to
// tell a child that left from one that must be stopped.
class Enter : public engine::bt::Action {
  public:
    std::string graph;
    bool pauseParent = false;

  protected:
    void OnStart() override {
        const std::string name = owner().treeName() + "->" + graph;
        engine::GameObject* go =
            owner().gameObject().scene().CreateObject(name, &owner().transform());
        auto* tree = go->AddComponent<BehaviorTree>();
        tree->SetGraphByName(graph);
        tree->SetTreeName(name);
        // The default lets the parent keep ticking this task while the child runs.
        tree->SetStartWhenEnabled(true);
        tree->SetAllVariables(owner().GetAllVariables());
        // Set after SetAllVariables has filled the child's variables, so that the reference to the
        // parent is what remains. A graph that declares no such variable skips the step, and Leave
        // then has no parent to wake.
        if (auto parent = tree->GetVariable("ParentBehaviorTree")) parent->Set(TreeRef(&owner()));
        child_ = tree;
        Flags()[name] = true;
        owner().SetPauseWhenDisabled(pauseParent);
        // The flag on the line before must already be set, because it decides whether DisableTree
        // pauses or stops. A stop would end this task, and OnEnd would then shut down the child
        // just made.
        if (pauseParent) owner().DisableTree();
    }
    TaskStatus OnUpdate() override {
        return Flags()[child_->treeName()] ? TaskStatus::Running : TaskStatus::Success;
    }
    void OnEnd() override {
        // Undoes what OnStart set, so a later DisableTree on the parent stops it again instead of
        // pausing it.
        owner().SetPauseWhenDisabled(false);
        // After Leave the flag is already false and the child has stopped itself. A flag that is
        // still true means the parent ended this task early, so the child is stopped here.
        if (child_ && Flags()[child_->treeName()]) {
            Flags()[child_->treeName()] = false;
            child_->DisableTree();
        }
    }

  private:
    TreeRef child_;
};

class Leave : public engine::bt::Action {
  protected:
    void OnStart() override {
        if (auto parent = owner().GetVariable("ParentBehaviorTree"))
            if (BehaviorTree* p = parent->Get<TreeRef>()->get()) p->EnableTree();
        // The child's tree name is the same key Enter raised, so the parent's next OnUpdate
        // returns Success.
        Flags()[owner().treeName()] = false;
        owner().DisableTree();
    }
};

class Hosting : public BtFixture {
  protected:
    void SetUp() override {
        BtFixture::SetUp();
        auto& registry = engine::bt::TaskRegistry::Instance();
        registry.Register<Enter>("Enter")
            .Field("graph", &Enter::graph)
            .Field("pauseParent", &Enter::pauseParent);
        registry.Register<Leave>("Leave");
        // The lookup reads graphs_ when a name is resolved, so graphs added by Put after SetUp are
        // found too.
        engine::bt::TreeGraphs::SetResolver([this](const std::string& name) {
            auto it = graphs_.find(name);
            return it == graphs_.end() ? nullptr : it->second;
        });
        // The braces build a list holding one variable object, the form Flat takes for its
        // variables.
        parentVariable_ = {{{"name", "ParentBehaviorTree"}, {"type", "Tree"}}};
    }
    void TearDown() override {
        engine::bt::TaskRegistry::Instance().Unregister("Enter");
        engine::bt::TaskRegistry::Instance().Unregister("Leave");
        BtFixture::TearDown();
    }
    void Put(const std::string& name, const Node& root) {
        graphs_[name] = Graph(Flat(root, parentVariable_), "TreeGraph/" + name);
    }
    static Node EnterNode(std::string graph, bool pause) {
        return Node{"Enter"}.Set("graph", std::move(graph)).Set("pauseParent", pause);
    }
    BehaviorTree* Child(const std::string& name) {
        for (BehaviorTree* t : BehaviorTree::All())
            if (t->treeName() == name) return t;
        return nullptr;
    }

    std::map<std::string, std::shared_ptr<const engine::TreeGraphAsset>> graphs_;
    json parentVariable_;
};

// Frame 1 runs A and Enter, and main pauses. Frames 2 and 3 are the child's two ticks of S, with
// Leave running in the second. Frame 4 ticks main again, Enter succeeds and C runs.
TEST_F(Hosting, TheParentPausesInsideTheTaskUntilTheChildLeaves) {
    Put("Attack", Seq({Act("S", "S", 2), Node{"Leave"}}));
    BehaviorTree* main = AddTree(
        Graph(Flat(Seq({Act("A"), EnterNode("Attack", true), Act("C")}), parentVariable_)), "Main");
    main->EnableTree();
    TakeTrace();
    Frames(1);
    EXPECT_EQ(main->state(), TreeState::Paused);
    BehaviorTree* child = Child("Main->Attack");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->gameObject().transform().parent(), &main->transform());
    EXPECT_EQ(child->GetVariable("ParentBehaviorTree")->Get<TreeRef>()->get(), main);
    EXPECT_FALSE(*main->GetVariable("ParentBehaviorTree")->Get<TreeRef>())
        << "the parent's own is untouched";
    EXPECT_EQ(TakeTrace(), "A+ A:S");

    Frames(2);  // the child starts, runs S for two ticks and leaves
    EXPECT_EQ(TakeTrace(), "S* S+ S:S");
    EXPECT_EQ(child->state(), TreeState::Stopped);
    EXPECT_EQ(main->state(), TreeState::Running);
    Frames(1);
    EXPECT_EQ(TakeTrace(), "C+ C:S") << "the parent goes on after the task, which succeeded";
    EXPECT_EQ(main->lastResult(), TaskStatus::Success);
}

// P needs three ticks and the child starts in frame 2, so after three frames P has had two. In
// frame 4 main ticks first, the condition aborts Enter, and P ends unfinished as "P:-" instead of
// "P:S".
TEST_F(Hosting, WithoutThePauseTheParentTicksOnAndGivingTheTaskUpStopsTheChild) {
    Put("Patrol", Rep(0, Act("P", "S", 3)));
    BehaviorTree* main =
        AddTree(Graph(Flat(Sel({Cond("enemy"), EnterNode("Patrol", false)}).Abort("Self"),
                           parentVariable_)),
                "Main");
    main->EnableTree();
    Frames(3);
    BehaviorTree* child = Child("Main->Patrol");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(main->running());
    EXPECT_TRUE(child->running());
    TakeTrace();
    Flags()["enemy"] = true;
    Frames(1);
    EXPECT_EQ(TakeTrace(), "enemy? P:-")
        << "the abort ended the task, whose end hook stopped the child";
    EXPECT_EQ(child->state(), TreeState::Stopped);
    EXPECT_EQ(main->lastResult(), TaskStatus::Success);
}

}  // namespace
}  // namespace bttest
