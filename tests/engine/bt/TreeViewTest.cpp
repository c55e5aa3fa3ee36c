// The developer view: the graph as an indented outline with the running task marked, the
// header of a running and of a refused tree, the variables, and drawing through DevGui
// (headless ImGui frames) without a crash.
#include "BtFixture.h"
#include "engine/bt/TreeDebugView.h"
#include "engine/gui/DevGui.h"

namespace bttest {
namespace {

using engine::bt::TreeDebugView;

TEST_F(BtFixture, TheOutlineIndentsTheGraphAndMarksTheRunningTask) {
    BehaviorTree* tree = AddTree(Graph(Flat(
        Rep(0, Seq({Act("Scout"), Node{"Wait", "Think"}.Set("duration", 2.0f), Act("Strike")})),
        {{{"name", "Rounds"}, {"type", "Int"}, {"value", 3}}})));
    tree->EnableTree();
    tree->Tick();
    const auto lines = TreeDebugView::Lines(*tree);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].depth, 0);
    EXPECT_EQ(lines[1].depth, 1);
    EXPECT_EQ(lines[2].depth, 2);
    EXPECT_EQ(lines[2].text, "Scout (Probe) #3 Success");
    EXPECT_EQ(lines[3].text.rfind("Think (Wait) #4 Running: 2.00 of 2.00 s left", 0), 0u)
        << lines[3].text;
    EXPECT_EQ(lines[4].text, "Strike (Probe) #5");
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].current, i == 3) << i;
    EXPECT_EQ(lines[0].text, "Repeater #1 Running: round 1");

    EXPECT_EQ(TreeDebugView::Header(*tree),
              "\"Main\" on Main host, graph TreeGraph/Test, Running, tick 1");
    const auto vars = TreeDebugView::Variables(*tree);
    ASSERT_EQ(vars.size(), 1u);
    EXPECT_EQ(vars[0].first, "Rounds (Int)");
    EXPECT_EQ(vars[0].second, "3");
}

TEST_F(BtFixture, ARefusedTreeShowsWhy) {
    BehaviorTree* tree = AddTree(Graph(R"({"nodes": [{"id": 1, "type": "Nope"}]})"));
    EXPECT_TRUE(TreeDebugView::Lines(*tree).empty());
    EXPECT_EQ(
        TreeDebugView::Header(*tree),
        "\"Main\" on Main host, graph TreeGraph/Test refused: node 1: unknown task type \"Nope\"");
}

TEST_F(BtFixture, TheViewDrawsInDevGuiFrames) {
    BehaviorTree* tree = AddTree(Rep(0, Seq({Act("A"), WaitFor(1.0f)})));
    tree->SetStartWhenEnabled(true);
    AddTree(Graph(R"({"nodes": [{"id": 1, "type": "Nope"}]})"), "Broken");
    engine::DevGui::Enable(*app);
    for (int i = 0; i < 3; ++i) {
        // Between the frame's input and its end, as a developer overlay draws.
        app->Step(1.0f / 60.0f);
    }
    TreeDebugView::Draw(*tree);  // outside a frame: nothing, no crash
    app->AddFrameHook(engine::FramePhase::AfterLateUpdate, [] {
        TreeDebugView::DrawAll();
        for (BehaviorTree* t : BehaviorTree::All()) TreeDebugView::Draw(*t);
    });
    Frames(3);
    engine::DevGui::Disable();
    EXPECT_TRUE(tree->running());
}

}  // namespace
}  // namespace bttest
