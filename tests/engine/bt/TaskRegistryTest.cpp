// Task types and their fields as graphs write them: every field type, enums by name or
// number, lists of records with defaults and required fields, a type registered again
// replacing the old one, and the tree component in object templates.
#include <nlohmann/json.hpp>

#include "BtFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/bt/CompiledGraph.h"
#include "engine/bt/TreeComponents.h"
#include "engine/core/Log.h"

namespace bttest {
namespace {

// The order matters: the name lists given to Enum and EnumList match these values by position, and
// numbers in a graph index them from 0, so 1 reads as Green.
enum class Colour { Red, Green, Blue };

struct Choice {
    std::string name;
    // Stays in force for a record that omits "weight", as the second choice in
    // EveryFieldTypeIsRead does.
    int weight = 10;
    std::vector<Colour> colours;
};

class EveryField : public engine::bt::Action {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    std::vector<int> ids;
    std::vector<float> times;
    std::vector<std::string> names;
    Colour colour = Colour::Red;
    // Registered through plain Field without a name list, so the test writes it as a number,
    // unlike colour.
    Colour colourByNumber = Colour::Red;
    std::vector<Colour> palette;
    std::vector<Choice> choices;
    // A graph may give a plain value, which replaces the 0.5, or name a tree variable as an object
    // with the key "var".
    engine::bt::Shared<float> shared{0.5f};
};

class EveryFieldTest : public BtFixture {
  protected:
    // Types must be registered before a graph that uses them is built, so this runs ahead of every
    // Build call.
    void SetUp() override {
        BtFixture::SetUp();
        engine::bt::TaskRegistry::Instance()
            .Register<EveryField>("EveryField")
            .Field("flag", &EveryField::flag)
            .Field("count", &EveryField::count)
            .Field("speed", &EveryField::speed)
            .Field("text", &EveryField::text)
            .Field("size", &EveryField::size)
            .Field("offset", &EveryField::offset)
            .Field("ids", &EveryField::ids)
            .Field("times", &EveryField::times)
            .Field("names", &EveryField::names)
            .Enum("colour", &EveryField::colour, {"Red", "Green", "Blue"})
            .Field("colourByNumber", &EveryField::colourByNumber)
            .EnumList("palette", &EveryField::palette, {"Red", "Green", "Blue"})
            .Records("choices", &EveryField::choices,
                     [](engine::bt::RecordBuilder<Choice>& r) {
                         // Required makes a record without "name" an error that rejects the whole
                         // graph; the other two fields may be left out.
                         r.Field("name", &Choice::name).Required();
                         r.Field("weight", &Choice::weight);
                         r.EnumList("colours", &Choice::colours, {"Red", "Green", "Blue"});
                     })
            .Field("shared", &EveryField::shared);
    }
    // The registry is a single shared instance that outlives the fixture, so the type is removed
    // here to keep it out of later tests.
    void TearDown() override {
        engine::bt::TaskRegistry::Instance().Unregister("EveryField");
        BtFixture::TearDown();
    }
    // Builds a tree whose graph is a single EveryField node holding the given fields. A graph that
    // is refused leaves the tree without tasks and gives null, which the mistake cases rely on.
    // The static_cast holds because that one node is the first task. The tree owns the result, so
    // callers must not delete it.
    EveryField* Build(const json& fields) {
        BehaviorTree* tree = AddTree(Graph(
            json{{"nodes", {{{"id", 1}, {"type", "EveryField"}, {"fields", fields}}}}}.dump()));
        tree->EnableTree();
        return tree->tasks().empty() ? nullptr
                                     : static_cast<EveryField*>(tree->tasks().front().get());
    }
};

TEST_F(EveryFieldTest, EveryFieldTypeIsRead) {
    // The values cover the loose spellings as well as the plain ones: 3.0 for an int, whole
    // numbers inside float lists, and a palette that mixes a name with a number, where "Green" and
    // 0 give Green and Red.
    EveryField* t =
        Build({{"flag", true},
               {"count", 3.0},
               {"speed", 2.5},
               {"text", "north"},
               {"size", {1, 2}},
               {"offset", {1, 2, 3}},
               {"ids", {4, 5}},
               {"times", {0.5, 1}},
               {"names", {"a", "b"}},
               {"colour", "Blue"},
               {"colourByNumber", 1},
               {"palette", {"Green", 0}},
               {"choices",
                {{{"name", "attack"}, {"weight", 30}, {"colours", {"Red"}}}, {{"name", "wait"}}}},
               {"shared", 4}});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->flag);
    EXPECT_EQ(t->count, 3) << "a whole number may be written 3.0";
    EXPECT_EQ(t->speed, 2.5f);
    EXPECT_EQ(t->text, "north");
    EXPECT_EQ(t->size, glm::vec2(1, 2));
    EXPECT_EQ(t->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(t->ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(t->times, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(t->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t->colour, Colour::Blue);
    EXPECT_EQ(t->colourByNumber, Colour::Green);
    EXPECT_EQ(t->palette, (std::vector<Colour>{Colour::Green, Colour::Red}));
    ASSERT_EQ(t->choices.size(), 2u);
    EXPECT_EQ(t->choices[0].name, "attack");
    EXPECT_EQ(t->choices[0].weight, 30);
    EXPECT_EQ(t->choices[0].colours, (std::vector<Colour>{Colour::Red}));
    EXPECT_EQ(t->choices[1].weight, 10) << "a record field left out keeps its default";
    EXPECT_EQ(t->shared.Get(), 4.0f);
}

TEST_F(EveryFieldTest, FieldsLeftOutKeepTheirDefaults) {
    // An explicit empty object is needed, since a default-made json value is null and not an
    // object.
    EveryField* t = Build(json::object());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 0);
    EXPECT_TRUE(t->choices.empty());
    EXPECT_EQ(t->shared.Get(), 0.5f);
}

// Each case pairs faulty fields with a piece of the expected message, matched as a substring.
// Entries and items are counted from 0, so the misspelt "wieght" in the second record is reported
// as entry 1. That record also lacks "name", yet the unknown field is what the test looks for.
TEST_F(EveryFieldTest, RecordMistakesNameTheEntryAndTheField) {
    const struct {
        json fields;
        const char* problem;
    } cases[] = {
        {{{"choices", {{{"name", "a"}}, {{"wieght", 3}}}}},
         "field \"choices\": entry 1: unknown field \"wieght\""},
        {{{"choices", {{{"weight", 3}}}}}, "field \"choices\": entry 0: field \"name\" is missing"},
        {{{"choices", {{{"name", "a"}, {"colours", {"Pink"}}}}}},
         "entry 0: field \"colours\": item 0: expected one of"},
        {{{"choices", "attack"}}, "field \"choices\": expected a list of objects, got a string"},
        {{{"count", "3"}}, "field \"count\": expected a whole number, got a string"},
        {{{"colour", 3}}, "field \"colour\": expected one of Red, Green, Blue, got a number"},
        {{{"shared", {{"variable", "x"}}}}, "a variable is written {\"var\": \"<name>\"}"},
        {{{"size", {1, 2, 3}}}, "field \"size\": expected a list of 2 numbers"},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, and before Build, so that it sees the message logged while the
        // graph is read and counts nothing from earlier cases.
        engine::Log::Capture log;
        EveryField* t = Build(c.fields);
        EXPECT_EQ(t, nullptr) << c.fields.dump();
        // Exactly one line must match: zero would mean a silent or differently worded failure, two
        // a mistake reported twice.
        EXPECT_EQ(log.Count(c.problem), 1u)
            << c.fields.dump() << "\n  lines: " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

// Both trees are given the same graph asset, so the different outcomes show that the graph is
// checked against the registry for each tree as it is added. The first tree's result must not
// change when the type is replaced.
TEST_F(BtFixture, RegisteringATypeAgainReplacesItForGraphsReadAfterwards) {
    struct First : engine::bt::Action {
        int a = 0;
    };
    auto& registry = engine::bt::TaskRegistry::Instance();
    registry.Register<First>("Swap").Field("a", &First::a);
    auto graph = Graph(R"({"nodes": [{"id": 1, "type": "Swap", "fields": {"a": 1}}]})");
    BehaviorTree* before = AddTree(graph, "Before");
    EXPECT_TRUE(before->compiledGraph()->ok());
    // The new registration replaces the field list as a whole. Field "a" from First does not carry
    // over, which makes the unchanged graph invalid for the second tree.
    registry.Register<Probe>("Swap");  // no field "a" any more
    engine::Log::Capture log;
    BehaviorTree* after = AddTree(graph, "After");
    EXPECT_FALSE(after->compiledGraph()->ok());
    EXPECT_EQ(log.Count("unknown field \"a\""), 1u);
    EXPECT_TRUE(before->compiledGraph()->ok()) << "a tree keeps the graph it read";
    ASSERT_NE(registry.Find("Swap"), nullptr);
    // Find must return the replacement, whose kind comes from Probe.
    EXPECT_EQ(registry.Find("Swap")->kind, engine::bt::TaskKind::Action);
    registry.Unregister("Swap");
    EXPECT_EQ(registry.Find("Swap"), nullptr);
}

// A changed kind would alter how graphs may nest these nodes, so each is pinned by name. SubTree
// counts as a decorator although its graph text gives it no child.
TEST_F(BtFixture, StockTypesAndTheirKinds) {
    auto& registry = engine::bt::TaskRegistry::Instance();
    const std::pair<const char*, engine::bt::TaskKind> stock[] = {
        {"Sequence", engine::bt::TaskKind::Composite},
        {"Selector", engine::bt::TaskKind::Composite},
        {"Parallel", engine::bt::TaskKind::Composite},
        {"RandomSelector", engine::bt::TaskKind::Composite},
        {"Repeater", engine::bt::TaskKind::Decorator},
        {"Inverter", engine::bt::TaskKind::Decorator},
        {"UntilSuccess", engine::bt::TaskKind::Decorator},
        {"UntilFailure", engine::bt::TaskKind::Decorator},
        {"SubTree", engine::bt::TaskKind::Decorator},
        {"Wait", engine::bt::TaskKind::Action},
        {"Flag", engine::bt::TaskKind::Conditional}};
    for (const auto& [name, kind] : stock) {
        auto info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->kind, kind) << name;
    }
}

// Follows a tree from template text to its first tick: the component type is registered, the graph
// name is resolved, the object is instantiated, and one frame starts it without a call to
// EnableTree.
TEST_F(BtFixture, ATemplateCarriesATreeWithItsGraphByName) {
    engine::bt::TreeComponents::Register(engine::ComponentRegistry::Instance());
    auto graph = Graph(Flat(Act("A")), "TreeGraph/Main");
    // Answers to the short name "Main", while the asset itself is called "TreeGraph/Main".
    engine::bt::TreeGraphs::SetResolver(
        [&](const std::string& name) { return name == "Main" ? graph : nullptr; });
    const json doc =
        json::parse(R"({"name": "ItemBehaviorTree", "components": [{"type": "BehaviorTree",
        "fields": {"treeName": "Main", "graph": "Main", "startWhenEnabled": true, "pauseWhenDisabled": true}}]})");
    auto t = engine::Template::FromJson("Prefabs/ItemBehaviorTree", "", doc);
    ASSERT_TRUE(t.has_value()) << t.error();
    engine::GameObject* go = (*t)->Instantiate();
    auto* tree = go->GetComponent<BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->treeName(), "Main");
    // Compares pointers, so the tree must hold the very asset the resolver returned and not a copy
    // of it.
    EXPECT_EQ(tree->graph(), graph);
    // A graph set by name reports that name. A graph handed over as an asset reports the asset's
    // own name, as the new-graph test in the lifecycle tests shows with "TreeGraph/Other".
    EXPECT_EQ(tree->graphName(), "Main") << "read back as it was named";
    EXPECT_TRUE(tree->pauseWhenDisabled());
    TakeTrace();
    Frames(1);
    // The set-up mark "A*" falls in this frame too, so instantiating the template alone does not
    // set up the tasks.
    EXPECT_EQ(TakeTrace(), "A* A+ A:S") << "started by start-when-enabled";
}

}  // namespace
}  // namespace bttest
