// AiFixture: the battle's fixture with the opponents' registrations, the test building
// carrying the two trees, and the test graphs of tests/game/ai/fixtures (registered over
// the battle's fixtures and the shipped catalogue, whose graphs stay reachable). Its calls
// run one task on a building's own tree, tick trees and read the sub-trees made.
#pragma once

#include "engine/assets/TreeGraphAsset.h"
#include "engine/bt/TreeGraphs.h"
#include "game/ai/AiComponents.h"
#include "game/ai/ConfigTree.h"
#include "game/ai/ItemRobot.h"
#include "tests/game/battle/BattleFixture.h"

namespace aitest {

using engine::bt::BehaviorTree;
using engine::bt::TaskStatus;
using json = nlohmann::json;
namespace fs = std::filesystem;

class AiFixture : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::bt::TreeGraphs::Reset();
        ConfigTree::ResetForTests();
        engine::AssetLoader::SetRoots(
            {STONERIDGE_AI_FIXTURES, STONERIDGE_BATTLE_FIXTURES, STONERIDGE_RESOURCE_ROOT, STONERIDGE_CATALOGUE_DIR});
        std::string text = "{{LoadMode = Resources}}";
        std::vector<std::string> ids;
        const fs::path root = STONERIDGE_AI_FIXTURES;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const fs::path rel = fs::relative(entry.path(), root);
            const std::string id = rel.stem().string();
            text += "\n{{type = " + rel.begin()->string() + "},{id = " + id + "},{path = /" + rel.generic_string() +
                    "},{loadPath = " + (rel.parent_path() / rel.stem()).generic_string() +
                    "},{size = 1},{version = 0},{AssetBundleName = x},{atlas = }}";
            ids.push_back(id);
        }
        ConfigManager::Instance().ParseResources(text);
        AiComponents::Register();
        // The opponents' shipped templates were read before their components were known.
        ids.push_back("ItemRobot");
        ids.push_back("ItemBehaviorTree");
        for (std::string id : ids) {
            for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            LoadManager::Remove(id);
            LoadManager::Add(id);
        }
        ConfigTime::i()->m_ScoreDur = 1000.0f;  // scores stay as written unless a test runs soldiers
        // No entry graph unless a test gives one: the opponents stand still.
        ConfigTree::i()->m_normal.clear();
        ConfigTree::i()->m_dic.clear();
    }
    void TearDown() override {
        engine::bt::TreeGraphs::Reset();
        ConfigTree::ResetForTests();
        BattleFixture::TearDown();
    }

    // Sets a building's team and score without events.
    static void Set(int id, int team, int score) {
        Info(id)._team = team;
        Info(id).Score = score;
    }
    static void Link(int from, int to) { Info(from).AddLinkItem(Building(from), Building(to), nullptr); }
    static int Id(const ItemBuilding* b) { return b && b->info() ? b->info()->id : -1; }
    static BehaviorTree& Main(int id) { return *Building(id)->m_MainBehaviorTree; }
    static BehaviorTree& Defence(int id) { return *Building(id)->m_DefenseTree; }

    // Runs one task of `type` with `fields` as the whole graph of the building's main tree,
    // one tick, and answers its status.
    static TaskStatus RunTask(int id, const std::string& type, json fields = json::object()) {
        json node = {{"id", 1}, {"type", type}};
        if (!fields.empty()) node["fields"] = fields;
        BehaviorTree& tree = Main(id);
        tree.SetGraph(std::make_shared<engine::TreeGraphAsset>("Test/" + type, "inline", json{{"nodes", {node}}}));
        tree.StopTree();
        tree.SetEnabled(true);
        tree.EnableTree();
        tree.Tick();
        return tree.lastResult();
    }

    // The sub-tree objects below a tree, by name.
    static std::vector<std::string> SubTrees(BehaviorTree& tree) {
        std::vector<std::string> names;
        for (const engine::Transform* child : tree.gameObject().transform().children())
            if (!child->gameObject().IsDestroyQueued()) names.push_back(child->gameObject().name());
        return names;
    }
};

}  // namespace aitest
