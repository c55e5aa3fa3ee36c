// Sub-tree references: a SubTree node runs the graph it names in its place (found through
// the installed resolver, or the asset loader without one), its variables join the tree's,
// one graph may be referenced twice, and references nest.
#include <filesystem>
#include <fstream>

#include "BtFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/bt/CompiledGraph.h"
#include "engine/bt/TreeDebugView.h"
#include "engine/platform/Paths.h"

namespace bttest {
namespace {

Node Sub(std::string graph) { return Node{"SubTree"}.Set("graph", std::move(graph)); }

class SubTrees : public BtFixture {
  protected:
    void SetUp() override {
        BtFixture::SetUp();
        engine::bt::TreeGraphs::SetResolver([this](const std::string& name) {
            auto it = graphs_.find(name);
            return it == graphs_.end() ? nullptr : it->second;
        });
    }
    void Put(const std::string& name, const std::string& text) {
        graphs_[name] = Graph(text, "TreeGraph/" + name);
    }

    std::map<std::string, std::shared_ptr<const engine::TreeGraphAsset>> graphs_;
};

TEST_F(SubTrees, ASubTreeRunsItsGraphInPlace) {
    Put("Attack", Flat(Seq({Act("B1"), Act("B2")}), {{{"name", "Target"}, {"type", "Object"}}}));
    BehaviorTree* tree = AddTree(Seq({Act("A"), Sub("Attack"), Act("C")}));
    tree->EnableTree();
    TakeTrace();
    EXPECT_EQ(TickTimes(*tree, 1), "S");
    EXPECT_EQ(TakeTrace(), "A+ A:S B1+ B1:S B2+ B2:S C+ C:S");
    EXPECT_NE(tree->GetVariable("Target"), nullptr) << "the sub-tree's variables join the tree's";
    // The sub-tree's nodes keep their graph and sit one level below the reference.
    const auto lines = engine::bt::TreeDebugView::Lines(*tree);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(tree->tasks()[3]->graphName(), "TreeGraph/Attack");
    EXPECT_EQ(lines[2].depth, 1);
    EXPECT_EQ(lines[3].depth, 2);
}

TEST_F(SubTrees, FindTaskPrefersTheIdsOfTheTreesOwnGraph) {
    Put("Attack", Flat(Seq({Act("B1"), Act("B2")})));
    BehaviorTree* tree = AddTree(Seq({Sub("Attack"), Act("A")}));
    tree->EnableTree();
    // Node 3 is B2 in the sub-tree, which comes first in tree order, and A in the tree's graph.
    EXPECT_EQ(tree->FindTask(3)->label(), "A");
    EXPECT_EQ(tree->FindTask(4), nullptr);
}

TEST_F(SubTrees, OneGraphReferencedTwiceAndReferencesThatNest) {
    Put("Leaf", Flat(Act("L")));
    Put("Middle", Flat(Seq({Sub("Leaf"), Act("M")})));
    BehaviorTree* tree = AddTree(Seq({Sub("Middle"), Sub("Leaf")}));
    tree->EnableTree();
    ASSERT_TRUE(tree->compiledGraph()->ok()) << tree->compiledGraph()->error();
    TakeTrace();
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "L+ L:S M+ M:S L+ L:S");
}

TEST_F(BtFixture, WithoutAResolverSubTreesAreFoundBelowTheResourceRoots) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(engine::Paths::DataFolder()) / "bt-roots";
    fs::create_directories(root / "TreeGraph");
    std::ofstream(root / "TreeGraph" / "Patrol.json") << Flat(Act("P"));
    const auto roots = engine::AssetLoader::Roots();
    engine::AssetLoader::SetRoots({root.string()});
    BehaviorTree* tree = AddTree(Seq({Sub("Patrol")}));
    engine::AssetLoader::SetRoots(roots);
    tree->EnableTree();
    TakeTrace();
    tree->Tick();
    EXPECT_EQ(TakeTrace(), "P+ P:S");
}

}  // namespace
}  // namespace bttest
