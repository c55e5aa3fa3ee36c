// The shipped opponents through the real registrations: every shipped graph is read with
// the game's tasks, the tree configuration names graphs that exist, and on every shipped
// level the opponents act while the player does nothing, at a human pace.
#include <algorithm>
#include <map>

#include "engine/bt/CompiledGraph.h"
#include "engine/core/GameObject.h"
#include "game/ai/ConfigTree.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/CityFun.h"
#include "game/resources/tables/LevelPathInfo.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace aitest {
namespace {

class ShippedOpponents : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        ConfigTree::ResetForTests();
    }
    void TearDown() override {
        ConfigTree::ResetForTests();
        ShippedGameFixture::TearDown();
    }
    // Whether the graph of that id is read without a problem.
    static bool Reads(const std::string& id) {
        auto* tree = engine::GameObject::Create("Probe")->AddComponent<engine::bt::BehaviorTree>();
        const bool ok = tree->SetGraphByName(id) && tree->compiledGraph() && tree->compiledGraph()->ok();
        engine::Destroy(&tree->gameObject());
        return ok;
    }
};

TEST_F(ShippedOpponents, EveryShippedGraphIsReadAndTheConfigurationNamesThem) {
    int graphs = 0;
    for (const std::string& key : ConfigManager::Instance().GetAllResourcesFormName()) {
        const TextMap line = ConfigManager::Instance().GetResourcesTxtByName(key);
        const std::string* type = line.Find("type");
        if (!type || *type != "TreeGraph") continue;
        ++graphs;
        EXPECT_TRUE(Reads(key)) << key;
    }
    EXPECT_GE(graphs, 9);
    const ConfigTree* config = ConfigTree::i();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(Reads(config->m_normal));
    for (const EntryTree& row : config->m_EntryTree) EXPECT_TRUE(Reads(row.m_Entry)) << "level " << row.m_Id;
    for (const char* entry : {"MainEasy", "MainNormal", "MainHard", "Defense"}) EXPECT_TRUE(Reads(entry)) << entry;
}

TEST_F(ShippedOpponents, OnEveryShippedLevelTheOpponentsActAtAHumanPaceWhileThePlayerWaits) {
    LayerControl::Static_CreateLayers();
    for (const LevelPathInfo& row : LevelPathInfo::GetAllInfo(1)) {
        SCOPED_TRACE("level " + std::to_string(row.m_Id));
        ASSERT_TRUE(CityFun::LoadLevel(row.m_Id));
        Data& data = Data::Instance();
        std::map<int, int> laid;  // links laid per building in the first minute
        std::map<int, int> before;
        float first = -1.0f;
        const float dt = 1.0f / 20.0f;
        for (float t = 0.0f; t < 60.0f && !data.IsGameOver; t += dt) {
            engine::Application::Current()->Step(dt);
            for (const auto& ref : data.m_itemBuildings) {
                const BuildingInfo* info = ref->info();
                const int now = info->m_UseLink();
                if (now > before[info->id] && info->m_team() >= 2) {
                    laid[info->id] += now - before[info->id];
                    if (first < 0.0f) first = t;
                }
                before[info->id] = now;
            }
        }
        EXPECT_GE(first, 0.0f) << "no opponent laid a link in the first minute";
        EXPECT_LT(first, 25.0f);
        // A decision every few seconds at most (the hardest thinks 1.2 s at least), and an
        // answer to each attack: never a link every frame.
        for (const auto& [id, n] : laid) EXPECT_LE(n, 25) << "building " << id;
        if (data.IsGameOver) continue;
        // No opponent is stuck: its main tree runs, or waits paused for a sub-tree that runs
        // (a sub-tree made in the last frame starts in the next one's start pass).
        engine::Application::Current()->Step(0.0f);
        for (const auto& ref : data.m_itemBuildings) {
            ItemBuilding* b = ref.get();
            const int team = b->info()->m_team();
            if (team < 2 || std::count(data.m_RobotID.begin(), data.m_RobotID.end(), team)) continue;
            bool subRunning = false;
            for (const auto& [name, sub] : b->m_dicTree) subRunning = subRunning || (sub && sub->running());
            EXPECT_TRUE(b->m_MainBehaviorTree->running() || (b->m_MainBehaviorTree->paused() && subRunning))
                << "building " << b->info()->id;
        }
    }
}

}  // namespace
}  // namespace aitest
