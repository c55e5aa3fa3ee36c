// Shared variables: declared by the graph with start values, read, registered, read all
// and replaced all (as copies) by name; task fields bound to them by name follow the
// tree's current variable; the tree-reference type reads none once its tree is gone.
#include "BtFixture.h"
#include "engine/core/Scene.h"

namespace bttest {
namespace {

using engine::bt::SharedVariable;
using engine::bt::VariableType;

// Builds one entry of a graph's variable list. A null value leaves the "value" key out altogether,
// so Declare("Target", "Object") gives just a name and a type, while Declare("Count", "Int", 5)
// also carries the start value.
json Declare(std::string name, std::string type, json value = nullptr) {
    json v = {{"name", std::move(name)}, {"type", std::move(type)}};
    if (!value.is_null()) v["value"] = std::move(value);
    return v;
}

TEST_F(BtFixture, AGraphDeclaresVariablesWithStartValues) {
    // The last three entries have no start value, yet they count towards the eight variables
    // expected below: a declaration alone is enough to create one.
    const json variables = {Declare("Count", "Int", 5),
                            Declare("Speed", "Float", 1.5),
                            Declare("Label", "String", "north"),
                            Declare("Armed", "Bool", true),
                            Declare("Aim", "Vector3", {1, 2, 3}),
                            Declare("Target", "Object"),
                            Declare("ParentBehaviorTree", "Tree"),
                            Declare("Next", "Graph")};
    BehaviorTree* tree = AddTree(Graph(Flat(Act("A"), variables)));
    ASSERT_EQ(tree->GetAllVariables().size(), 8u);
    // Get returns a pointer to the stored value, so each check dereferences it; the type asked for
    // must match the declared one exactly.
    EXPECT_EQ(*tree->GetVariable("Count")->Get<int>(), 5);
    EXPECT_EQ(*tree->GetVariable("Speed")->Get<float>(), 1.5f);
    EXPECT_EQ(*tree->GetVariable("Label")->Get<std::string>(), "north");
    EXPECT_TRUE(*tree->GetVariable("Armed")->Get<bool>());
    EXPECT_EQ(*tree->GetVariable("Aim")->Get<glm::vec3>(), glm::vec3(1, 2, 3));
    EXPECT_EQ(tree->GetVariable("ParentBehaviorTree")->type(), VariableType::Tree);
    // The star matters: it tests the reference held in the variable, which is empty. Without it
    // the check would be on Get's pointer, which is null only when the type does not match.
    EXPECT_FALSE(*tree->GetVariable("ParentBehaviorTree")->Get<engine::Ref<BehaviorTree>>());
    EXPECT_EQ(tree->GetVariable("Nothing"), nullptr);
    EXPECT_EQ(tree->GetVariable("Count")->Get<float>(), nullptr) << "read as another type: none";
}

TEST_F(BtFixture, RegisterByNameAndWriteThroughTheRegisteredObject) {
    BehaviorTree* tree = AddTree(Act("A"));
    EXPECT_EQ(tree->GetVariable("PauseWhenDisabled"), nullptr);
    auto pause = SharedVariable::Make<bool>("PauseWhenDisabled", false);
    tree->SetVariable(pause);
    // Written through the caller's pointer after registration; a write before SetVariable would
    // also pass if the tree had taken a copy.
    pause->Set(true);
    EXPECT_TRUE(*tree->GetVariable("PauseWhenDisabled")->Get<bool>())
        << "the tree holds that very object";

    // No graph declares "Rounds", so this first write creates it and the int fixes its type for
    // the writes that follow.
    EXPECT_TRUE(tree->SetVariableValue("Rounds", 3));
    EXPECT_EQ(*tree->GetVariable("Rounds")->Get<int>(), 3);
    EXPECT_FALSE(tree->SetVariableValue("Rounds", std::string("three")))
        << "a write of another type is refused";
    EXPECT_EQ(*tree->GetVariable("Rounds")->Get<int>(), 3);
    EXPECT_FALSE(pause->Set(7));
    // PauseWhenDisabled and Rounds; the two refused writes added nothing.
    EXPECT_EQ(tree->GetAllVariables().size(), 2u);
}

TEST_F(BtFixture, ReplaceAllCopiesSoTheTreesDoNotShareValues) {
    const json variables = {Declare("ParentBehaviorTree", "Tree"), Declare("Count", "Int", 1)};
    BehaviorTree* parent = AddTree(Graph(Flat(Act("A"), variables)), "Main");
    BehaviorTree* child = AddTree(Act("B"), "Main->Attack");
    // Gives the child a variable the parent lacks, so the replacement can be told from a merge.
    child->SetVariableValue("Own", true);
    child->SetAllVariables(parent->GetAllVariables());
    EXPECT_EQ(child->GetVariable("Own"), nullptr) << "its own variables are replaced";
    ASSERT_NE(child->GetVariable("ParentBehaviorTree"), nullptr);
    child->GetVariable("ParentBehaviorTree")->Set(engine::Ref<BehaviorTree>(parent));
    // Both counts start at 1 after the copy; the child's goes to 9 and the parent's must stay 1.
    child->GetVariable("Count")->Set(9);
    EXPECT_FALSE(*parent->GetVariable("ParentBehaviorTree")->Get<engine::Ref<BehaviorTree>>())
        << "setting the child's parent reference leaves the parent's own";
    EXPECT_EQ(*parent->GetVariable("Count")->Get<int>(), 1);
    EXPECT_EQ(child->GetVariable("ParentBehaviorTree")->Get<engine::Ref<BehaviorTree>>()->get(),
              parent);
}

TEST_F(BtFixture, ATreeReferenceReadsNoneOnceTheTreeIsGone) {
    BehaviorTree* parent = AddTree(Act("A"), "Main");
    BehaviorTree* child = AddTree(Act("B"), "Sub");
    child->SetVariableValue("ParentBehaviorTree", engine::Ref<BehaviorTree>(parent));
    EXPECT_EQ(child->GetVariable("ParentBehaviorTree")->ValueText(), "tree \"Main\" on Main host");
    // Destroys the host object and the tree with it at once, so the next line already sees the
    // reference as empty. The parent pointer dangles from here on and must not be used.
    engine::DestroyImmediate(&parent->gameObject());
    EXPECT_FALSE(*child->GetVariable("ParentBehaviorTree")->Get<engine::Ref<BehaviorTree>>());
    EXPECT_EQ(child->GetVariable("ParentBehaviorTree")->ValueText(), "none");
}

TEST_F(BtFixture, FieldsBoundByNameFollowTheTreesVariable) {
    // The counter field names the variable "Total" instead of holding a number, so each run of the
    // task adds its step of 2 there: 5 becomes 7.
    Node count = Node{"Count"}.Set("counter", {{"var", "Total"}}).Set("step", 2);
    BehaviorTree* tree = AddTree(Graph(Flat(count, {Declare("Total", "Int", 5)})));
    // Each later tick must run the task again; without the restart the tree would stay finished
    // after the first tick and the totals below would not move.
    tree->SetRestartWhenComplete(true);
    tree->EnableTree();
    tree->Tick();
    EXPECT_EQ(*tree->GetVariable("Total")->Get<int>(), 7);

    // A task still holding the old object would raise that one from 7 to 9 and leave 100 here;
    // looking at the current variable gives 102.
    tree->SetVariable(SharedVariable::Make<int>("Total", 100));  // a new object under the name
    tree->Tick();
    EXPECT_EQ(*tree->GetVariable("Total")->Get<int>(), 102);

    tree->SetAllVariables({SharedVariable::Make<int>("Total", 1)});
    tree->Tick();
    EXPECT_EQ(*tree->GetVariable("Total")->Get<int>(), 3);

    // An int's default is 0, so one more step gives 2.
    tree->SetAllVariables({});  // the bound name comes back with its type's default
    tree->Tick();
    ASSERT_NE(tree->GetVariable("Total"), nullptr);
    EXPECT_EQ(*tree->GetVariable("Total")->Get<int>(), 2);
}

TEST_F(BtFixture, AFieldWithAValueOfItsOwnIsPrivateToTheTask) {
    // A plain number instead of a "var" entry leaves the field unbound. Three runs with the
    // default step take it from 10 to 13, and no variable appears in the tree.
    BehaviorTree* a = AddTree(Node{"Count"}.Set("counter", 10), "A");
    a->SetRestartWhenComplete(true);
    a->EnableTree();
    TickTimes(*a, 3);
    // The cast is unchecked: it relies on the tree's only task having id 1 and being a Count.
    auto* task = static_cast<Count*>(a->FindTask(1));
    EXPECT_EQ(task->counter.Get(), 13);
    EXPECT_EQ(task->counter.variableName(), "");
    EXPECT_TRUE(a->GetAllVariables().empty());
}

TEST_F(BtFixture, ValueTexts) {
    EXPECT_EQ(SharedVariable::Make<bool>("b", true)->ValueText(), "true");
    EXPECT_EQ(SharedVariable::Make<int>("i", -4)->ValueText(), "-4");
    EXPECT_EQ(SharedVariable::Make<float>("f", 0.25f)->ValueText(), "0.25");
    // Strings are shown in quotes, unlike the object's name further down.
    EXPECT_EQ(SharedVariable::Make<std::string>("s", "x")->ValueText(), "\"x\"");
    EXPECT_EQ(SharedVariable::Make<glm::vec3>("v", {1, 2, 3})->ValueText(), "(1, 2, 3)");
    engine::GameObject* go = app->scene().CreateObject("Tower");
    EXPECT_EQ(
        SharedVariable::Make<engine::Ref<engine::Object>>("o", engine::Ref<engine::Object>(go))
            ->ValueText(),
        "Tower");
    // Built from a name and a type alone, so it holds no graph.
    EXPECT_EQ(SharedVariable("g", VariableType::Graph).ValueText(), "none");
}

}  // namespace
}  // namespace bttest
