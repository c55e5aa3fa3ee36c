// Bad graphs never crash: each is refused with one log line naming the graph and the
// problem (one line however many trees hold it), the trees given it do nothing, and a good
// tree beside them runs.
#include "BtFixture.h"
#include "engine/bt/CompiledGraph.h"
#include "engine/core/Log.h"

namespace bttest {
namespace {

// Feeds faulty graph documents to behaviour trees and checks the log and the trees' state
// afterwards. Each entry of kCases first goes through Graph(), which has to accept it as a
// document; the fault comes out once a tree is given the graph, and the parameterised test runs
// two such trees beside a good one for three frames. Sub-tree names are looked up through a
// resolver the test sets over its own map. Two plain tests add a task type that is registered
// later and a graph name that resolves to nothing.
struct BadCase {
    // Also becomes the test's name, with everything but letters and digits turned into '_', so
    // names must still differ after that: "a cycle" runs as "a_cycle".
    const char* name;
    std::string graph;                             // TreeGraph/Bad
    // The key is the name a SubTree node gives; the test builds the load path from it, so "Other"
    // appears in log lines as "TreeGraph/Other".
    std::map<std::string, std::string> subGraphs;  // more graphs by name, for sub-trees
    const char* problem;                           // what the line says
};

// Wraps one leaf in the given number of inverters, so the result is one level deeper than the
// argument: Deep(70) nests 71 nodes, past the limit of 64 named in its case. Inv() takes its node
// by value, so each round copies the tree built so far.
std::string Deep(int levels) {
    Node n = Act("leaf");
    for (int i = 0; i < levels; ++i) n = Inv(n);
    return Flat(n);
}

// Where an entry breaks more than one rule, the expected text also pins which one is reported: in
// the case of two nodes with id 1, the first also lists 1 as its child, yet the repeated id is
// named and not a cycle. In the three-node cycle every node has a parent, and the path is spelled
// from the first node listed, 1 -> 2 -> 3 -> 1. An entry has to pass Graph() first, so text that
// is not a graph document at all does not belong here.
const BadCase kCases[] = {
    {"no nodes", R"({"variables": []})", {}, "needs a list \"nodes\""},
    {"a node that is not an object", R"({"nodes": [3]})", {}, "nodes[0]: a node is an object"},
    {"a node without an id",
     R"({"nodes": [{"type": "Sequence"}]})",
     {},
     "\"id\" must be a whole number"},
    {"two nodes with one id",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [1]}, {"id": 1, "type": "Wait"}]})",
     {},
     "node 1 appears twice"},
    {"an unknown key",
     R"({"nodes": [{"id": 1, "type": "Wait", "feilds": {}}]})",
     {},
     "unknown key \"feilds\""},
    {"an unknown task type",
     R"({"nodes": [{"id": 1, "type": "Frobnicate"}]})",
     {},
     "node 1: unknown task type \"Frobnicate\""},
    {"a missing field",
     R"({"nodes": [{"id": 1, "type": "Flag"}]})",
     {},
     "node 1 (Flag): field \"flag\" is missing"},
    {"a mistyped field",
     R"({"nodes": [{"id": 1, "type": "Wait", "fields": {"duration": "long"}}]})",
     {},
     "node 1 (Wait): field \"duration\": expected a number, got a string"},
    {"a whole number that is not whole",
     R"({"nodes": [{"id": 1, "type": "Repeater", "children": [2], "fields": {"count": 2.5}}, {"id": 2, "type": "Wait"}]})",
     {},
     "field \"count\": expected a whole number"},
    {"a misspelt field",
     R"({"nodes": [{"id": 1, "type": "Wait", "fields": {"duraton": 1}}]})",
     {},
     "unknown field \"duraton\""},
    {"an enum name it does not have",
     R"({"nodes": [{"id": 1, "type": "Parallel", "fields": {"policy": "Most"}}]})",
     {},
     "expected one of All, One"},
    {"a list item of the wrong type",
     R"({"nodes": [{"id": 1, "type": "Probe", "fields": {"answers": ["Success", 4]}}]})",
     {},
     "field \"answers\": item 1"},
    {"a cycle",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [2]}, {"id": 2, "type": "Selector", "children": [3]},
                   {"id": 3, "type": "Sequence", "children": [1]}]})",
     {},
     "a cycle: node 1 -> 2 -> 3 -> 1"},
    {"a node that is its own child",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [1]}]})",
     {},
     "a cycle: node 1 -> 1"},
    {"a node with two parents",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [2, 3]}, {"id": 2, "type": "Inverter", "children": [4]},
                   {"id": 3, "type": "Inverter", "children": [4]}, {"id": 4, "type": "Wait"}]})",
     {},
     "node 4 is a child of both node 2 and node 3"},
    {"a child that is not there",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [9]}]})",
     {},
     "child 9 is not a node of the graph"},
    {"a node the root does not reach",
     R"({"nodes": [{"id": 1, "type": "Wait"}, {"id": 2, "type": "Wait"}]})",
     {},
     "node 2 is not reached from the root"},
    {"a leaf with children",
     R"({"nodes": [{"id": 1, "type": "Wait", "children": [2]}, {"id": 2, "type": "Wait"}]})",
     {},
     "node 1 (Wait): takes no children"},
    {"a decorator with two children",
     R"({"nodes": [{"id": 1, "type": "Inverter", "children": [2, 3]}, {"id": 2, "type": "Wait"}, {"id": 3, "type": "Wait"}]})",
     {},
     "takes exactly 1 child, the graph gives 2"},
    {"an abort on a parallel",
     R"({"nodes": [{"id": 1, "type": "Parallel", "abort": "Self"}]})",
     {},
     "node 1 (Parallel): takes no \"abort\""},
    {"an unknown abort",
     R"({"nodes": [{"id": 1, "type": "Sequence", "abort": "Sometimes"}]})",
     {},
     "\"abort\" must be one of None, Self, LowerPriority, Both"},
    {"weights that do not match the children",
     R"({"nodes": [{"id": 1, "type": "RandomSelector", "children": [2, 3, 4], "fields": {"weights": [1, 2]}},
                   {"id": 2, "type": "Wait"}, {"id": 3, "type": "Wait"}, {"id": 4, "type": "Wait"}]})",
     {},
     "node 1 (RandomSelector): weights: 2 given for 3 children"},
    {"a negative wait",
     R"({"nodes": [{"id": 1, "type": "Wait", "fields": {"duration": -1}}]})",
     {},
     "duration: a finite number of seconds of at least 0"},
    {"a tree deeper than the limit", Deep(70), {}, "deeper than 64 levels"},
    {"a variable of an unknown type",
     R"({"variables": [{"name": "x", "type": "Colour"}], "nodes": [{"id": 1, "type": "Wait"}]})",
     {},
     "variable \"x\": \"type\" must be one of"},
    {"a variable whose start value has another type",
     R"({"variables": [{"name": "x", "type": "Int", "value": "many"}], "nodes": [{"id": 1, "type": "Wait"}]})",
     {},
     "variable \"x\": expected a whole number, got a string"},
    {"a field bound to a variable the graph does not declare",
     R"({"nodes": [{"id": 1, "type": "Count", "fields": {"counter": {"var": "Total"}}}]})",
     {},
     "field \"counter\": names the variable \"Total\", which the graph does not declare"},
    {"a field bound to a variable of another type",
     R"({"variables": [{"name": "Total", "type": "Float"}], "nodes": [{"id": 1, "type": "Count", "fields": {"counter": {"var": "Total"}}}]})",
     {},
     "which is Float, not Int"},
    {"a sub-tree that names its own graph",
     R"({"nodes": [{"id": 1, "type": "Sequence", "children": [2]}, {"id": 2, "type": "SubTree", "fields": {"graph": "Bad"}}]})",
     {},
     "node 2 (SubTree): the sub-tree names its own graph \"Bad\""},
    {"sub-trees that recurse through another graph",
     R"({"nodes": [{"id": 1, "type": "SubTree", "fields": {"graph": "Other"}}]})",
     {{"Other", R"({"nodes": [{"id": 5, "type": "SubTree", "fields": {"graph": "Bad"}}]})"}},
     "sub-trees recurse: \"TreeGraph/Bad\" -> \"TreeGraph/Other\" -> \"TreeGraph/Bad\""},
    {"a sub-tree graph that does not exist",
     R"({"nodes": [{"id": 1, "type": "SubTree", "fields": {"graph": "Nowhere"}}]})",
     {},
     "node 1 (SubTree): no graph named \"Nowhere\""},
    {"a sub-tree without a graph name",
     R"({"nodes": [{"id": 1, "type": "SubTree"}]})",
     {},
     "field \"graph\" must name a graph"},
    {"a bad node inside a sub-tree",
     R"({"nodes": [{"id": 1, "type": "SubTree", "fields": {"graph": "Other"}}]})",
     {{"Other", R"({"nodes": [{"id": 5, "type": "Nope"}]})"}},
     "node 1 (SubTree): in sub-tree graph \"TreeGraph/Other\": node 5: unknown task type \"Nope\""},
    {"a mistyped field inside a sub-tree",
     R"({"nodes": [{"id": 1, "type": "SubTree", "fields": {"graph": "Other"}}]})",
     {{"Other", R"({"nodes": [{"id": 5, "type": "Wait", "fields": {"duration": true}}]})"}},
     "node 5 (Wait) of sub-tree graph \"TreeGraph/Other\": field \"duration\""},
    {"a variable declared with two types by a graph and its sub-tree",
     R"({"variables": [{"name": "x", "type": "Int"}], "nodes": [{"id": 1, "type": "SubTree", "fields": {"graph": "Other"}}]})",
     {{"Other",
       R"({"variables": [{"name": "x", "type": "Bool"}], "nodes": [{"id": 5, "type": "Wait"}]})"}},
     "variable \"x\" is Bool here but Int in graph \"TreeGraph/Bad\""},
};

class BadGraphs : public BtFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadGraphs, OneLineAndTheTreeDoesNothingWhileOthersRun) {
    const BadCase& c = GetParam();
    std::map<std::string, std::shared_ptr<const engine::TreeGraphAsset>> graphs;
    auto bad = Graph(c.graph, "TreeGraph/Bad");
    ASSERT_NE(bad, nullptr);
    // The bad graph is listed under its own name too, so that the cases in which a sub-tree leads
    // back to "Bad" can find it and show the recursion, not a missing graph.
    graphs["Bad"] = bad;
    for (const auto& [name, text] : c.subGraphs) graphs[name] = Graph(text, "TreeGraph/" + name);
    // The lambda reads the map by reference, so the map has to outlive the lookups. A name it does
    // not hold gives null, which the "Nowhere" case relies on.
    engine::bt::TreeGraphs::SetResolver([&](const std::string& name) {
        auto it = graphs.find(name);
        return it == graphs.end() ? nullptr : it->second;
    });

    // Capturing starts after the Graph() calls, so the lines counted below come from giving the
    // graphs to trees and running them.
    engine::Log::Capture log;
    BehaviorTree* first = AddTree(bad, "First");
    BehaviorTree* second = AddTree(bad, "Second");
    // Repeats for ever at one round a tick, so each of the three frames below leaves one "G+ G:S".
    BehaviorTree* good = AddTree(Rep(0, Act("G")), "Good");
    for (BehaviorTree* t : {first, second, good}) {
        t->SetStartWhenEnabled(true);
        t->EnableTree();
    }
    Frames(3);

    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u) << c.name << ": one line for both trees";
    // The line names the graph the trees were given, even in the cases whose fault lies in
    // "Other".
    EXPECT_NE(errors[0].find("behaviour-tree graph \"TreeGraph/Bad\""), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << c.name << "\n  line: " << errors[0];

    for (BehaviorTree* t : {first, second}) {
        EXPECT_FALSE(t->compiledGraph()->ok());
        EXPECT_EQ(t->state(), engine::bt::TreeState::Stopped);
        EXPECT_TRUE(t->tasks().empty());
    }
    EXPECT_TRUE(good->running());
    // Nothing has taken the trace before, so it still holds G's set-up line. A task set up in a
    // bad tree would show here too, such as a "leaf*" from the Deep(70) case.
    EXPECT_EQ(TakeTrace(), "G* G+ G:S G+ G:S G+ G:S") << "only the good tree ran";
}

INSTANTIATE_TEST_SUITE_P(Refused, BadGraphs, ::testing::ValuesIn(kCases), [](const auto& p) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative char values. GoogleTest
    // accepts only letters, digits and underscores in these names.
    for (const char* ch = p.param.name; *ch; ++ch)
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return name;
});

TEST_F(BtFixture, ARefusedGraphIsReadAgainOnceTheRegistryKnowsTheMissingType) {
    // Reading the text does not check task types, so Graph() succeeds; the unknown type only
    // matters once a tree is given the graph.
    auto graph = Graph(R"({"nodes": [{"id": 1, "type": "Later"}]})");
    engine::Log::Capture log;
    BehaviorTree* tree = AddTree(graph);
    EXPECT_FALSE(tree->compiledGraph()->ok());
    engine::bt::TaskRegistry::Instance().Register<Probe>("Later");
    BehaviorTree* again = AddTree(graph, "Again");
    EXPECT_TRUE(again->compiledGraph()->ok());
    // Still the one line from the first tree: giving the same graph to the second tree added none.
    EXPECT_EQ(log.Count("unknown task type"), 1u);
    // The registry is one shared instance that the fixture only adds to, so without this the type
    // would stay known to later tests in the same process.
    engine::bt::TaskRegistry::Instance().Unregister("Later");
}

TEST_F(BtFixture, AGraphNameTheResolverDoesNotKnowKeepsTheTreesGraph) {
    // AddTree() hands the tree its first graph directly and not by name, so only SetGraphByName()
    // below depends on this resolver.
    engine::bt::TreeGraphs::SetResolver([](const std::string&) { return nullptr; });
    BehaviorTree* tree = AddTree(Act("A"));
    auto before = tree->graph();
    engine::Log::Capture log;
    EXPECT_FALSE(tree->SetGraphByName("Missing"));
    EXPECT_EQ(tree->graph(), before);
    EXPECT_EQ(log.Count("no graph named \"Missing\""), 1u);
}

}  // namespace
}  // namespace bttest
