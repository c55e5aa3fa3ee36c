// The game's tasks, each ticked once on a building's own tree in a small city: the team
// tests, the searches and their acceptance rules, the links and cuts they lead to.
#include "game/ai/FindBuilding.h"
#include "tests/game/ai/AiFixture.h"

namespace aitest {
namespace {

constexpr auto S = TaskStatus::Success;
constexpr auto F = TaskStatus::Failure;

// 1 the asking opponent (team 2) at the centre; 2 and 3 neutral to the east, 3 behind 2;
// 4 the player's to the north; 5 a full own building to the south, 7 a weak own one to the
// west; 6 another opponent (team 3) to the north-west.
class Tasks : public AiFixture {
  protected:
    void SetUp() override {
        AiFixture::SetUp();
        ConfigBuilding::i()->m_Side = 0.5f;
        ASSERT_TRUE(Load(Buildings({B(1, 2, 12, 40, 0, 0), B(2, 0, 5, 20, 4, 0), B(3, 0, 3, 20, 8, 0),
                                    B(4, 1, 8, 20, 0, 4), B(5, 2, 20, 20, 0, -4), B(6, 3, 15, 30, -4, 4),
                                    B(7, 2, 4, 20, -4, 0)})));
    }
};

TEST_F(Tasks, TeamAndStateTestsAnswerForTheBuildingsOwnTeam) {
    struct Case {
        const char* task;
        int building;
        TaskStatus expected;
    } cases[] = {
        {"如果是机器人队伍", 1, S}, {"如果是机器人队伍", 6, S}, {"如果是机器人队伍", 2, F}, {"如果是机器人队伍", 4, F},
        {"如果是玩家队伍", 4, S},   {"如果是玩家队伍", 1, F},   {"如果是空白队伍", 2, S},   {"如果是空白队伍", 1, F},
        {"是否Max已满", 5, S},      {"是否Max已满", 1, F},      {"如果建筑物有可连接的线", 1, S},
    };
    for (const Case& c : cases) EXPECT_EQ(RunTask(c.building, c.task), c.expected) << c.task << " on " << c.building;
    // Score 12 holds two links; with both used the building can open none.
    Link(1, 2);
    Link(1, 4);
    EXPECT_EQ(RunTask(1, "如果建筑物有可连接的线"), F);
    EXPECT_EQ(RunTask(1, "手动测试条件", {{"测试条件", true}}), S);
    EXPECT_EQ(RunTask(1, "手动测试条件", {{"测试条件", false}}), F);
    EXPECT_EQ(RunTask(1, "无限等待"), TaskStatus::Inactive);  // still running: no result yet
    EXPECT_TRUE(Main(1).running());
}

TEST_F(Tasks, IsLevelTimeComparesTheGameTimeSinceTheCityLoaded) {
    Run(10.0f);
    struct Case {
        const char* type;
        float value;
        TaskStatus expected;
    } cases[] = {{"Greater", 5, S},      {"Greater", 15, F},   {"Less", 15, S},     {"Less", 5, F},
                 {"GreaterEqual", 5, S}, {"LessEqual", 5, F}, {"NotEqual", 5, S}, {"Equal", 5, F}};
    for (const Case& c : cases)
        EXPECT_EQ(RunTask(1, "IsLevelTime", {{"Type", c.type}, {"m_Value", c.value}}), c.expected) << c.type << c.value;
}

TEST_F(Tasks, FindBuildingTakesTheFirstRuleWhosePickIsWorthFeeding) {
    // No rule: no answer, whatever the candidates.
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "空颜色"}}), F);
    // Neutral and nearest: 2 (3 stands behind it, so no link reaches 3).
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "空颜色"}, {"建筑物条件列表", {"距离最远"}}}), S);
    EXPECT_EQ(Id(Building(1)->m_waitLinkBuilding.get()), 2);
    // Own buildings: the full one without links of its own is no target, so the next rule
    // gives the weak one.
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "同颜色"}, {"建筑物条件列表", {"score_Max", "score_最低"}}}), S);
    EXPECT_EQ(Id(Building(1)->m_waitLinkBuilding.get()), 7);
    // The full one passing soldiers on to a third building is worth feeding ...
    Link(5, 2);
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "同颜色"}, {"建筑物条件列表", {"score_Max"}}}), S);
    EXPECT_EQ(Id(Building(1)->m_waitLinkBuilding.get()), 5);
    // ... but not when it sends them back to the asker.
    Info(5).RemoveLinkItem(Building(2));
    Link(5, 1);
    Building(1)->m_waitLinkBuilding = nullptr;
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "同颜色"}, {"建筑物条件列表", {"score_Max"}}}), F);
    EXPECT_EQ(Building(1)->m_waitLinkBuilding.get(), nullptr);
    // 被进攻最多 picks as long as a candidate exists.
    EXPECT_EQ(RunTask(1, "FindBuilding", {{"建筑物颜色条件", "玩家颜色"}, {"建筑物条件列表", {"被进攻最多"}}}), S);
    EXPECT_EQ(Id(Building(1)->m_waitLinkBuilding.get()), 4);
}

TEST_F(Tasks, FindBuildingMaxFillsAnOwnBuildingOrLeavesTheMemoryAlone) {
    EXPECT_EQ(RunTask(1, "FindBuildingMax"), S);
    EXPECT_EQ(Id(Building(1)->m_waitLinkBuilding.get()), 7);  // 5 is full and passes nothing on
    // Building 6 (team 3) has no other building of its team: no answer, memory kept.
    Building(6)->m_waitLinkBuilding = Building(2);
    EXPECT_EQ(RunTask(6, "FindBuildingMax"), F);
    EXPECT_EQ(Id(Building(6)->m_waitLinkBuilding.get()), 2);
}

TEST_F(Tasks, IsBreakTakesTheFirstRuleThatNamesALink) {
    Link(1, 4);
    Link(1, 6);
    EXPECT_EQ(RunTask(1, "IsBreak", {{"breaks", {"同颜色Score最高", "不同颜色Score最低"}}}), S);
    EXPECT_EQ(Id(Building(1)->m_waitBreakBuilding.get()), 4);
    EXPECT_EQ(RunTask(1, "IsBreak"), F);
    EXPECT_EQ(RunTask(1, "IsBreak", {{"breaks", {"同颜色Score_Max"}}}), F);
}

TEST_F(Tasks, LinkAndCutActOnTheRememberedBuildingsAndAlwaysSucceed) {
    ItemBuilding* one = Building(1);
    one->m_waitLinkBuilding = Building(2);
    EXPECT_EQ(RunTask(1, "连接"), S);
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    EXPECT_EQ(RunTask(1, "连接"), S);  // linked already: nothing changes
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    one->m_AttackBuilding = Building(4);
    EXPECT_EQ(RunTask(1, "连接攻击者"), S);
    EXPECT_EQ(Targets(1), (std::vector<int>{2, 4}));
    one->m_waitBreakBuilding = Building(2);
    EXPECT_EQ(RunTask(1, "打断"), S);
    EXPECT_EQ(Targets(1), std::vector<int>{4});
    EXPECT_EQ(RunTask(1, "打断"), S);  // no such link any more
    EXPECT_EQ(Targets(1), std::vector<int>{4});
}

TEST_F(Tasks, WastedLinksAreThoseIntoFullOwnBuildingsThatPassNothingOn) {
    Set(7, 2, 20);
    Info(1).Score = 35;  // room for three links
    Link(1, 4);
    EXPECT_EQ(RunTask(1, "是否有打断SB连接"), F);
    Link(1, 5);
    Link(1, 7);
    EXPECT_EQ(RunTask(1, "是否有打断SB连接"), S);
    EXPECT_EQ(RunTask(1, "打断SB连接"), S);
    EXPECT_EQ(Targets(1), std::vector<int>{4});
    EXPECT_EQ(RunTask(1, "打断SB连接"), S);
}

TEST_F(Tasks, ATreeAboveNoBuildingHasNoBuildingToActFor) {
    auto* tree = app->scene().CreateObject("Loose")->AddComponent<BehaviorTree>();
    json node = {{"id", 1}, {"type", "Sequence"}, {"children", {2, 3}}};
    json graph = {{"nodes",
                   {node,
                    {{"id", 2}, {"type", "连接"}},
                    {{"id", 3}, {"type", "FindBuilding"}, {"fields", {{"建筑物条件列表", {"不限"}}}}}}}};
    tree->SetGraph(std::make_shared<engine::TreeGraphAsset>("Test/Loose", "inline", graph));
    tree->EnableTree();
    tree->Tick();
    EXPECT_EQ(tree->lastResult(), F);
    EXPECT_EQ(Targets(1), std::vector<int>{});
}

}  // namespace
}  // namespace aitest
