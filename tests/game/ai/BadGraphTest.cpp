// Bad graphs of the game's tasks never crash: one log line names the graph and the
// problem, that building's tree does nothing, and the other buildings' trees run on.
#include "tests/game/ai/AiFixture.h"

namespace aitest {
namespace {

struct BadGraph {
    const char* what;
    const char* graph;    // the nodes, or a graph id of the fixtures when it starts with '@'
    const char* problem;  // part of the log line
};

const BadGraph kBadGraphs[] = {
    {"an unknown task type", R"([{"id": 1, "type": "连接s"}])", "unknown task type"},
    {"a missing field",
     R"([{"id": 1, "type": "进入子行为树_随机", "fields": {"randomBehavior": [{"weight": 5}]}}])", "BehaviorName"},
    {"a mistyped enum", R"([{"id": 1, "type": "FindBuilding", "fields": {"建筑物颜色条件": "紫色"}}])", "建筑物颜色条件"},
    {"a mistyped flag", R"([{"id": 1, "type": "手动测试条件", "fields": {"测试条件": "yes"}}])", "测试条件"},
    {"a mistyped number", R"([{"id": 1, "type": "IsLevelTime", "fields": {"m_Value": "soon"}}])", "m_Value"},
    {"a cycle",
     R"([{"id": 1, "type": "Sequence", "children": [2]}, {"id": 2, "type": "Selector", "children": [1]}])", "cycle"},
    {"a sub-tree that names itself", "@TestSubSelf", "TestSubSelf"},
};

class BadGraphs : public AiFixture, public ::testing::WithParamInterface<BadGraph> {};

TEST_P(BadGraphs, OneLineAndThatTreeDoesNothingWhileTheOthersRun) {
    ConfigBuilding::i()->m_Side = 0.5f;
    ASSERT_TRUE(Load(Buildings({B(1, 2, 12, 40, 0, 0), B(2, 0, 5, 20, 4, 0), B(3, 3, 12, 40, 0, -4),
                                B(4, 0, 5, 20, 0, -8), B(5, 1, 12, 40, -6, 6)})));
    const BadGraph& bad = GetParam();
    engine::Log::Capture log;
    std::string name;
    if (bad.graph[0] == '@') {
        name = bad.graph + 1;
        EXPECT_FALSE(Main(1).SetGraphByName(name) && Main(1).compiledGraph() && Main(1).compiledGraph()->ok());
    } else {
        name = "Test/Bad";
        Main(1).SetGraph(std::make_shared<engine::TreeGraphAsset>(
            name, "inline", json{{"nodes", json::parse(bad.graph)}}));
    }
    Building(1)->OnEnableBehaviorTree();
    Main(3).SetGraphByName("TestLinkNeutral");
    Building(3)->OnEnableBehaviorTree();
    Run(1.0f);
    Building(1)->OnEnableBehaviorTree();  // asked again: read once, told once
    Run(0.5f);
    std::size_t lines = 0;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error && line.text.find(name) != std::string::npos) {
            ++lines;
            EXPECT_NE(line.text.find(bad.problem), std::string::npos) << line.text;
        }
    EXPECT_EQ(lines, 1u) << bad.what;
    EXPECT_FALSE(Main(1).running());
    EXPECT_EQ(Targets(1), std::vector<int>{});
    EXPECT_EQ(Targets(3), std::vector<int>{4});
    EXPECT_TRUE(Main(3).running());
}

INSTANTIATE_TEST_SUITE_P(Graphs, BadGraphs, ::testing::ValuesIn(kBadGraphs), [](const auto& param) {
    std::string n;
    for (const char* c = param.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

}  // namespace
}  // namespace aitest
