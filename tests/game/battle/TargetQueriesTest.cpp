// Target queries: team totals, colour filters, candidate lists, every pick rule and cut
// rule with its ties and starting values, the nearest building, the shuffle and the
// float comparison.
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "game/util/CommonFunction.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Each test writes teams, scores and links straight into a loaded city, then asks CityFun for a
// pick and compares building ids. Order matters throughout, because ties go to whichever candidate
// the query meets first, so reordering a list or a set of links can change the expected id.
class TargetQueries : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Scores must not grow by themselves, since the expected totals and ties are exact.
        ConfigTime::i()->m_ScoreDur = 1000.0f;
        ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 1000};
    }
    // Sets a building's team and score without events, so nothing ends the level.
    static void Set(int id, int team, int score) {
        // The score is stored as given, beyond the building's maximum if asked; the tests for
        // starting values and integer limits rely on this to write 9999 or INT_MIN.
        Info(id)._team = team;
        Info(id).Score = score;
    }
    // Links run one way, from the source's record, and calls add up: a second call for the same
    // source keeps the links laid before. Their order is the order the cut rules see.
    static void Links(int from, std::initializer_list<int> to) {
        for (int t : to) Info(from).AddLinkItem(Building(from), Building(t), nullptr);
    }
    // A query that finds nothing returns null, which becomes -1 here, so "no pick" can sit in the
    // same table column as an id.
    static int Id(const ItemBuilding* b) { return b ? b->info()->id : -1; }
    // Keeps the list's order, so comparing the result checks order as well as membership.
    static std::vector<int> Ids(const CityFun::BuildingList& list) {
        std::vector<int> out;
        for (const auto& ref : list) out.push_back(Id(ref.get()));
        return out;
    }
    static CityFun::BuildingList List(std::initializer_list<int> ids) {
        CityFun::BuildingList out;
        for (int id : ids) out.emplace_back(Building(id));
        return out;
    }
    // Eight buildings on a line at x = 0, 2, 4, ... (spaced beyond their squares).
    void LoadLine() {
        // Set before the load, as the buildings stand just 2 units apart.
        ConfigBuilding::i()->m_Side = 0.5f;
        std::vector<std::string> entries;
        // Odd ids go to team 1 and even ids to team 2, all at score 5. Building n stands 2(n - 1)
        // from building 1, so 3 is 4 away and 8 is 14 away.
        for (int id = 1; id <= 8; ++id)
            entries.push_back(B(id, id % 2 ? 1 : 2, 5, 60, 2.0f * (id - 1), 0));
        ASSERT_TRUE(Load(Buildings(entries)));
    }
};

TEST_F(TargetQueries, TeamTotalsAndTheOtherTeamsWithTheHighestAndLowest) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60), B(2, 2, 25, 60, 3), B(3, 3, 20, 60, 6),
                                B(4, 3, 5, 60, 9), B(5, 0, 10, 60, 12)})));
    // Team 3 owns two buildings, 20 + 5 = 25, which ties it with team 2.
    EXPECT_EQ(CityFun::GetGroupScore(), (CityFun::GroupScore{{1, 40}, {2, 25}, {3, 25}, {0, 10}}));
    EXPECT_EQ(CityFun::GetMaxScoreColor(2), 1);
    EXPECT_EQ(CityFun::GetMaxScoreColor(1), 2);  // 2 and 3 tie: the first
    EXPECT_EQ(CityFun::GetLowScoreColor(1), 0);  // neutral counts as a team
    // The neutral building joins team 1, raising it to 50 and leaving teams 2 and 3 tied at 25.
    Set(5, 1, 10);
    EXPECT_EQ(CityFun::GetLowScoreColor(1), 2);  // no neutral left: the first of the tie
    // With every building on team 2 there is no other team to name, so both queries give -1 and
    // the filter built on them gives an empty list, not the asker's own buildings.
    for (int id = 1; id <= 5; ++id) Set(id, 2, 5);
    EXPECT_EQ(CityFun::GetMaxScoreColor(2), -1);
    EXPECT_EQ(CityFun::GetLowScoreColor(2), -1);
    EXPECT_TRUE(
        CityFun::GetBuildingsByConditional(2, BuildingColorCondition::总体score最高的其他颜色)
            .empty());
    // Building 1 is now the sole building of another team, yet its total is still not picked as
    // the lowest.
    Set(1, 1, 9999);
    EXPECT_EQ(CityFun::GetLowScoreColor(2), -1);  // a total of 9999 never beats the start
}

// Totals are summed wider than a score: scores at the integer limits (a record written
// past the load's bounds) add up exactly.
TEST_F(TargetQueries, TeamTotalsAtTheIntegerLimits) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60), B(2, 2, 25, 60, 3), B(3, 2, 20, 60, 6), B(4, 3, 5, 60, 9)})));
    // Held in 64 bits so that 2 * max and min - 1 in the table are themselves computed without
    // overflowing an int.
    const std::int64_t max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    struct Case {
        int a, b;  // the scores of buildings 2 and 3, both of team 2
        std::int64_t total;
    };
    for (const Case& c : {Case{INT_MAX, INT_MAX, 2 * max}, Case{INT_MIN, INT_MIN, 2 * min}, Case{INT_MAX, 1, max + 1},
                          Case{INT_MIN, -1, min - 1}, Case{INT_MAX, INT_MIN, -1}}) {
        Set(2, 2, c.a);
        Set(3, 2, c.b);
        EXPECT_EQ(CityFun::GetGroupScore(), (CityFun::GroupScore{{1, 40}, {2, c.total}, {3, 5}})) << c.a << " " << c.b;
        // Team 1 is asking, so team 2 competes with team 3's total of 5. INT_MAX + 1 must win as
        // 2147483648; wrapped to an int it would be negative and lose. INT_MAX + INT_MIN is -1, so
        // team 3 wins there.
        EXPECT_EQ(CityFun::GetMaxScoreColor(1), c.total > 5 ? 2 : 3) << c.a << " " << c.b;
    }
}

TEST_F(TargetQueries, ColourFilters) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 30, 60), B(2, 2, 10, 60, 3), B(3, 0, 5, 60, 6),
                                B(4, 3, 40, 60, 9), B(5, 2, 1, 60, 12), B(6, 1, 1, 60, 15)})));
    struct Case {
        BuildingColorCondition filter;
        std::vector<int> ids;  // asking team 2
    };
    // The totals are 31 for team 1, 11 for team 2, 40 for team 3 and 5 for neutral. The highest
    // and lowest filters therefore return the buildings of team 3 and of neutral, and values
    // outside the enum match nothing.
    const Case cases[] = {
        {BuildingColorCondition::不限, {1, 2, 3, 4, 5, 6}},
        {BuildingColorCondition::同颜色, {2, 5}},
        {BuildingColorCondition::不同颜色, {1, 3, 4, 6}},
        {BuildingColorCondition::空颜色, {3}},
        {BuildingColorCondition::玩家颜色, {1, 6}},
        {BuildingColorCondition::总体score最高的其他颜色, {4}},  // team 3: 40 beats team 1's 31
        {BuildingColorCondition::总体score最低的其他颜色, {3}},
        {static_cast<BuildingColorCondition>(7), {}},
        {static_cast<BuildingColorCondition>(-1), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(CityFun::GetBuildingsByConditional(2, c.filter)), c.ids)
            << static_cast<int>(c.filter);
}

TEST_F(TargetQueries, CandidatesAreTheOnesTheOwnerMayLinkToInOrder) {
    ConfigBuilding::i()->m_Side = 0.5f;
    ASSERT_TRUE(Load(Buildings({B(1, 2, 10, 60, 0, 0), B(2, 1, 10, 60, 4, 0), B(3, 1, 10, 60, 8, 0),
                                B(4, 1, 10, 60, 0, 4), B(5, 1, 10, 60, -4, 0)})));
    // Building 5 has a clear line to the owner on the far side from 2, so the existing link is
    // what rules it out.
    Links(1, {5});
    // 3 is behind 2; 5 is linked already; the owner itself is skipped.
    EXPECT_EQ(Ids(CityFun::CanLinkList(Building(1), List({3, 1, 2, 5, 4}))),
              (std::vector<int>{2, 4}));
}

TEST_F(TargetQueries, PickRules) {
    LoadLine();
    Set(1, 2, 5);
    // Scores and attackers of the candidates 2..8 (owner 1 at x = 0).
    Set(2, 1, 7);
    // 3 and 4 tie for the lowest score; 5 and 6 below tie at the full 60. The table lists each
    // pair with the higher id first, so a pick by id instead of list order would fail.
    Set(3, 1, 3);
    Set(4, 1, 3);
    Set(5, 1, 60);
    Set(6, 1, 60);
    Set(7, 1, 9);
    Set(8, 1, 8);
    // Building 6 ends up with two incoming links (from 2 and 3) and so does 8 (from 3 and 4).
    // Sources and targets are all on team 1, so the most-attacked rule counts links even between
    // buildings of one team.
    Links(2, {6});
    Links(3, {6, 8});
    Links(4, {8});
    using C = BuildingCondition2;
    struct Case {
        const char* what;
        std::vector<int> candidates;
        C rule;
        int picked;  // -1 none
    };
    // The rules differ in which match they keep: full score takes the first, {2, 6, 5} giving 6,
    // while "not attacked" takes the last, {3, 4, 6, 7} passing over 6 and giving 7. An unknown
    // rule picks nothing, unlike the no-limit rule, which takes the first.
    const Case cases[] = {
        {"none: the first", {4, 2, 7}, C::不限, 4},
        {"none: an empty list", {}, C::不限, -1},
        {"nearest", {7, 4, 3, 8}, C::距离最近, 3},
        {"farthest", {3, 8, 4}, C::距离最远, 8},
        {"the first at full score", {2, 6, 5}, C::score_Max, 6},
        {"lowest score, the earlier of a tie", {7, 4, 3}, C::score_最低, 4},
        {"most attacked", {2, 6, 8}, C::被进攻最多, 6},
        {"most attacked, the earlier of a tie", {8, 6}, C::被进攻最多, 8},
        {"most attacked with no attackers: the first", {3, 4, 7}, C::被进攻最多, 3},
        {"not attacked: the last", {3, 4, 6, 7}, C::没有被进攻, 7},
        {"a value outside the rules", {2, 3}, static_cast<C>(7), -1},
    };
    for (const Case& c : cases) {
        CityFun::BuildingList list;
        // Filled by hand because List takes an initializer list, which a vector from the table
        // cannot supply.
        for (int id : c.candidates) list.emplace_back(Building(id));
        EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), list, c.rule)), c.picked)
            << c.what;
    }
}

TEST_F(TargetQueries, DistancePicksTieByOrderAndHaveTheirStartingValues) {
    // 2 and 3 are both 3 units from the owner on opposite sides, 4 shares the owner's spot, and 5
    // sits at the distance where the nearest search stops finding anything.
    ASSERT_TRUE(Load(Buildings({B(1, 2, 5, 60, 0, 0), B(2, 1, 5, 60, 3, 0), B(3, 1, 5, 60, -3, 0),
                                B(4, 1, 5, 60, 0, 0), B(5, 1, 5, 60, 9999, 0)})));
    using C = BuildingCondition2;
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({2, 3}), C::距离最近)), 2);
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({3, 2}), C::距离最近)), 3);
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({3, 2}), C::距离最远)), 3);
    // A candidate must be strictly farther than the search's start, so a lone candidate at
    // distance 0 is not picked even though it is the farthest there is.
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({4}), C::距离最远)),
              -1);  // at distance 0
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({5}), C::距离最近)),
              -1);  // 9999 away
    // The lowest-score pick has the same kind of ceiling: a score of 9999 is not low enough to be
    // taken.
    Set(2, 1, 9999);
    EXPECT_EQ(Id(CityFun::GetBuildingsByConditional2(Building(1), List({2}), C::score_最低)), -1);
}

TEST_F(TargetQueries, CutRules) {
    LoadLine();
    // Owner 1 (team 1) links to 3, 5, 7 of its own team and to 2, 4, 6 of team 2.
    Set(3, 1, 60);
    Set(5, 1, 60);
    Set(7, 1, 20);
    Set(2, 2, 30);
    Set(4, 2, 30);
    Set(6, 2, 10);
    // The owner's links interleave the two teams, so each rule must filter by team first. In link
    // order its own team is 3, 5, 7 and the other is 2, 4, 6.
    Links(1, {3, 2, 5, 4, 7, 6});
    // This outgoing link lets 5 pass soldiers on, which leaves 3 as the full building that cannot.
    Links(5, {8});
    // The link to 4 is laid before the one to 2, so picking 2 shows that the tie follows the
    // owner's links, not the order in which the attackers linked.
    Links(8, {4});
    Links(8, {2});
    using K = BreakCondition;
    struct Case {
        const char* what;
        K rule;
        int picked;
    };
    const Case cases[] = {
        {"same team, the last at full score", K::同颜色Score_Max, 5},
        {"same team, highest (first of a tie)", K::同颜色Score最高, 3},
        {"same team, lowest", K::同颜色Score最低, 7},
        {"same team, the last full one that does not pass on", K::同颜色Score_Max且不可穿过, 3},
        {"other teams, most attacked (first of a tie)", K::不同颜色被其他颜色进攻最多, 2},
        {"other teams, highest (first of a tie)", K::不同颜色Score最高, 2},
        {"other teams, lowest", K::不同颜色Score最低, 6},
        {"a value outside the rules", static_cast<K>(7), -1},
        {"a negative value", static_cast<K>(-1), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id(CityFun::GetBuildingsByBreak(Building(1), c.rule)), c.picked) << c.what;
}

TEST_F(TargetQueries, CutRulesWithEmptyPoolsAndStartingValues) {
    LoadLine();
    // No target shares the owner's team, so the same-team rule finds an empty pool, while the
    // other-team rule must look past 2 at 30 to reach 4 at 40.
    Links(1, {2, 4});  // team 1 linking only to team 2
    Set(2, 2, 30);
    Set(4, 2, 40);
    EXPECT_EQ(Id(CityFun::GetBuildingsByBreak(Building(1), BreakCondition::同颜色Score最高)), -1);
    EXPECT_EQ(Id(CityFun::GetBuildingsByBreak(Building(1), BreakCondition::不同颜色Score最高)), 4);
    Links(1, {3});
    // The lowest-score cut accepts scores below 999: at 999 the sole same-team target is missed,
    // at 998 it is found.
    Set(3, 1, 999);
    EXPECT_EQ(Id(CityFun::GetBuildingsByBreak(Building(1), BreakCondition::同颜色Score最低)), -1);
    Set(3, 1, 998);
    EXPECT_EQ(Id(CityFun::GetBuildingsByBreak(Building(1), BreakCondition::同颜色Score最低)), 3);
}

TEST_F(TargetQueries, TheNearestBuilding) {
    ASSERT_TRUE(
        Load(Buildings({B(1, 1, 5, 60, 0, 0), B(2, 2, 5, 60, 4, 0), B(3, 2, 5, 60, -4, 0)})));
    // With null nothing is left out, and building 1 is 1 unit away against 3 for building 2.
    // Passing a building excludes it from the search, as the next call does.
    EXPECT_EQ(Id(CityFun::FindNearestBuildingInfo(nullptr, {1, 0, 0})), 1);
    EXPECT_EQ(Id(CityFun::FindNearestBuildingInfo(Building(1), {0, 0, 0})),
              2);  // a tie: the earlier
    // Both remaining buildings are 4 across and 3 along from the point, hence 5.
    EXPECT_FLOAT_EQ(CityFun::FindNearestBuildingInfoDis(Building(1), {0, 0, 3}), 5.0f);
    ASSERT_TRUE(Load(Buildings({B(1, 1, 5, 60, 0, 0), B(2, 2, 5, 60, 4, 0)})));
    // What remains is the very building passed as excluded, so the search has no candidate: the
    // pointer form gives null and the distance form 999.
    data().m_itemBuildings.pop_back();  // the city of one building
    EXPECT_EQ(CityFun::FindNearestBuildingInfo(Building(1), {0, 0, 0}), nullptr);
    EXPECT_FLOAT_EQ(CityFun::FindNearestBuildingInfoDis(Building(1), {0, 0, 0}), 999.0f);
}

TEST_F(TargetQueries, TheShuffleIsUniformAndLeavesItsInputAlone) {
    const std::vector<int> input{1, 2, 3};
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        const std::vector<int> out = CommonFunction::RandomDisturbList(input);
        // Multisets compare contents without order, catching a shuffle that drops or repeats an
        // element.
        EXPECT_EQ(std::multiset<int>(out.begin(), out.end()),
                  std::multiset<int>(input.begin(), input.end()));
        ++seen[out];
    }
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
    // Three elements have 3! = 6 orders, and 600 draws average 100 for each. The floor of 60
    // leaves room for chance but still catches a clearly biased shuffle.
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, n] : seen) EXPECT_GT(n, 60) << order[0] << order[1] << order[2];
    EXPECT_TRUE(CommonFunction::RandomDisturbList(std::vector<int>{}).empty());
}

TEST_F(TargetQueries, FloatComparisonByOperator) {
    struct Case {
        int type;
        float current, target;
        bool result;
    };
    // Operators 0 and 1 reject equal values, 3 and 4 accept them, and 5 holds just for the
    // differing pair. Operator 2 tells 1 from 1.0001, so it has no tolerance that wide. Values
    // outside the range, 6 and -1, give false whatever the operands here.
    const Case cases[] = {
        {0, 2, 1, true},  {0, 1, 1, false},       {1, 1, 2, true},   {1, 2, 2, false},
        {2, 1, 1, true},  {2, 1, 1.0001f, false}, {3, 1, 1, true},   {3, 0, 1, false},
        {4, 1, 1, true},  {4, 2, 1, false},       {5, 1, 2, true},   {5, 1, 1, false},
        {6, 1, 2, false}, {6, 2, 1, false},       {-1, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonFunction::HehaviorTreeCompare(static_cast<CompareType>(c.type), c.current,
                                                      c.target),
                  c.result)
            << c.type << " " << c.current << " " << c.target;
}

}  // namespace
}  // namespace battletest
