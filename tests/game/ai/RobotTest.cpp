// Scripted robots: the timing of their actions, skipped and idle actions, the hand-over
// to the behaviour trees, and two robots sharing a team.
#include "tests/game/ai/AiFixture.h"

namespace aitest {
namespace {

// 1 and 4 belong to the robots' team 3; 2 is neutral, 3 the player's.
class Robots : public AiFixture {
  protected:
    void SetUp() override {
        AiFixture::SetUp();
        ConfigBuilding::i()->m_Side = 0.5f;
        ConfigTree::i()->m_normal = "TestHold";
    }
    // A robot record for team 3: actions as {type, wait, from, to}.
    static std::string Robot(bool takeover, const std::vector<std::array<float, 4>>& actions) {
        std::string list;
        for (const auto& a : actions)
            list += std::string(list.empty() ? "" : ", ") + "{\"actionType\": " + std::to_string(int(a[0])) +
                    ", \"waitTime\": " + std::to_string(a[1]) + ", \"fromBuildingID\": " + std::to_string(int(a[2])) +
                    ", \"toBuildingID\": " + std::to_string(int(a[3])) + "}";
        return std::string("{\"team\": 3, \"minDecisionMakingTime\": 0, \"maxDecisionMakingTime\": 0, ") +
               "\"allowTakeover\": " + (takeover ? "true" : "false") + ", \"botActions\": [" + list + "]}";
    }
    void LoadWith(const std::vector<std::string>& robots) {
        std::string list;
        for (const auto& r : robots) list += (list.empty() ? "" : ", ") + r;
        ASSERT_TRUE(Load(Buildings({B(1, 3, 12, 40, 0, 0), B(2, 0, 5, 20, 4, 0), B(3, 1, 12, 40, 0, 4),
                                    B(4, 3, 12, 40, -4, 0)},
                                   "\"m_Robots\": [" + list + "]")));
    }
    // Runs until `t` seconds of game time after the load.
    void Until(float t) { Run(t - (engine::Time::time() - data().LevelTime)); }
    static bool Decides(int id) { return Main(id).running(); }
};

TEST_F(Robots, AnEmptyScriptHandsItsTeamOverAfterTwoSecondsWhenAllowed) {
    LoadWith({Robot(true, {})});
    EXPECT_EQ(data().m_RobotID, std::vector<int>{3});
    EXPECT_FALSE(Decides(1));
    Until(1.9f);
    EXPECT_FALSE(Decides(1));
    Until(2.1f);
    EXPECT_TRUE(Decides(1));
    EXPECT_TRUE(Decides(4));
    EXPECT_TRUE(data().m_RobotID.empty());
}

TEST_F(Robots, WithoutTakeoverTheTeamNeverDecidesNorDefends) {
    LoadWith({Robot(false, {})});
    Until(10.0f);
    EXPECT_FALSE(Decides(1));
    EXPECT_EQ(data().m_RobotID, std::vector<int>{3});
    Building(1)->OnEnableDefenseTree(Building(3));
    EXPECT_FALSE(Building(1)->isDefense);
    EXPECT_FALSE(Defence(1).running());
}

TEST_F(Robots, EachWaitCountsFromThePreviousActionAndTheTreesComeTwoSecondsAfterTheLast) {
    LoadWith({Robot(true, {{0, 1, 1, 2}, {1, 3, 1, 2}})});
    struct Check {
        float t;
        std::vector<int> links;
        bool decides;
    } checks[] = {{0.9f, {}, false}, {1.1f, {2}, false}, {3.9f, {2}, false},
                  {4.1f, {}, false}, {5.9f, {}, false},  {6.1f, {}, true}};
    for (const Check& c : checks) {
        Until(c.t);
        EXPECT_EQ(Targets(1), c.links) << "at " << c.t << " s";
        EXPECT_EQ(Decides(1), c.decides) << "at " << c.t << " s";
    }
}

TEST_F(Robots, ActionsThatCannotBeCarriedOutAreSkippedButKeepTheirWait) {
    LoadWith({Robot(false, {{0, 0.5f, 1, 2},    // made
                            {0, 0.5f, 1, 2},    // linked already
                            {1, 0.5f, 1, 4},    // no such link to cut
                            {0, 0.5f, 1, 99},   // no such building
                            {0, 0.5f, 1, 1},    // the same building twice
                            {0, 0.5f, 1, 4}})});  // made at 3.0 s
    Until(2.9f);
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    Until(3.1f);
    EXPECT_EQ(Targets(1), (std::vector<int>{2, 4}));
    Until(8.0f);
    EXPECT_FALSE(Decides(1));  // finished without takeover: idle
}

TEST_F(Robots, AScriptedActionRunsWhoeverHoldsItsBuildingsNow) {
    LoadWith({Robot(false, {{0, 1, 1, 2}})});
    Info(1).Set_m_team(1);  // the player took the source meanwhile
    Until(1.1f);
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    EXPECT_EQ(Info(1).m_team(), 1);
}

TEST_F(Robots, TwoRobotsOfOneTeamHandItOverOnlyWhenBothAreDone) {
    LoadWith({Robot(true, {}), Robot(true, {{0, 5, 4, 2}})});
    EXPECT_EQ(data().m_RobotID, (std::vector<int>{3, 3}));
    Until(2.5f);
    // The first hand-over starts the team's trees through the event ...
    EXPECT_EQ(data().m_RobotID, std::vector<int>{3});
    EXPECT_TRUE(Decides(1));
    // ... but the team still counts as scripted: no defence, and a building it takes
    // starts no tree.
    Building(1)->OnEnableDefenseTree(Building(3));
    EXPECT_FALSE(Building(1)->isDefense);
    Main(2).StopTree();  // its neutral tree, started at load, is done
    Info(2).Set_m_team(3);
    EXPECT_FALSE(Decides(2));
    Until(7.5f);
    EXPECT_EQ(Targets(4), std::vector<int>{2});
    EXPECT_TRUE(data().m_RobotID.empty());
    Building(1)->OnEnableDefenseTree(Building(3));
    EXPECT_TRUE(Building(1)->isDefense);
}

TEST_F(Robots, TheNextCityEndsTheRobotsAndTheirPendingActions) {
    LoadWith({Robot(true, {{0, 1, 1, 2}})});
    EXPECT_EQ(CountUnder(LayerControl::Human, "ItemRobot"), 1);
    LoadWith({});
    Until(3.0f);
    EXPECT_EQ(CountUnder(LayerControl::Human, "ItemRobot"), 0);
    EXPECT_EQ(Targets(1), std::vector<int>{});
    EXPECT_TRUE(data().m_RobotID.empty());
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

TEST_F(AiFixture, TheEntryGraphOfALevelIsItsRowOrTheNormalOne) {
    ConfigTree::ResetForTests();
    engine::Log::Capture log;
    const ConfigTree* config = ConfigTree::i();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->EntryTreeByLevelId(1), "TestChildB");  // a later row of a level wins
    EXPECT_EQ(config->EntryTreeByLevelId(3), "TestChildC");
    EXPECT_EQ(config->EntryTreeByLevelId(2), "TestHold");    // its row was bad
    EXPECT_EQ(config->EntryTreeByLevelId(146), "TestHold");
    EXPECT_EQ(log.Count("m_EntryTree[1]"), 1u);
    // City loading gives each main tree the graph of the city's level.
    ASSERT_TRUE(Load(Buildings({B(1, 2, 12, 40, 0, 0), B(2, 1, 12, 40, 4, 0)}), 3));
    EXPECT_EQ(Main(1).graphName(), "TestChildC");
    EXPECT_TRUE(Main(1).running());
}

}  // namespace
}  // namespace aitest
