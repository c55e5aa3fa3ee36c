// Links: the bookkeeping in both records, the reverse and computer-team rules, half
// display, placement, the crossing geometry, the soldier rhythm and cap, and requests
// by building id.
#include "engine/core/Log.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/util/CommonFunction.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Checks links from the laying to the soldiers they send: the entries in both buildings' records,
// the rules that refuse or replace a link, how it is drawn and placed, the geometry that blocks
// it, and requests by id. SetUp slows growth and soldiers to a standstill, and a test that needs
// soldiers sets its own intervals. Half and Full read how a link is shown, while Sources lists the
// links that arrive at a building, the counterpart of Targets. Tests that count link objects run a
// frame first, since a removed object leaves at the end of the frame.
class LinkRules : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ConfigTime::i()->m_ScoreDur = 1000.0f;  // no growth unless a test asks for it
        ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 1000};  // nor soldiers
    }
    // A null link gives false, so a link that is missing fails the expectation instead of crashing
    // the test. Mesh and image are both checked, since each has a whole and a half version that
    // must switch together.
    static bool Half(ItemPitchLink* link) {
        return link && !link->m_MeshRenderer->visible() && link->m_MeshRendererHalf->visible() &&
               !link->m_ImageOverrall->gameObject().activeSelf() &&
               link->m_ImageHalf->gameObject().activeSelf();
    }
    static bool Full(ItemPitchLink* link) {
        return link && link->m_MeshRenderer->visible() && !link->m_MeshRendererHalf->visible() &&
               link->m_ImageOverrall->gameObject().activeSelf() &&
               !link->m_ImageHalf->gameObject().activeSelf();
    }
    static std::vector<int> Sources(int id) {
        std::vector<int> out;
        for (const auto& ref : Info(id).LinkItemPassivity) out.push_back(ref->info()->id);
        return out;
    }
};

TEST_F(LinkRules, ASameTeamReverseLinkReplacesTheOlderOne) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 1, 10, 60, 4), B(3, 2, 10, 60, 0, 8)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    EXPECT_EQ(Sources(2), std::vector<int>{1});
    // Both buildings belong to team 1, so the new direction replaces the old one, and the old link
    // has to vanish from the targets of 1 as well as from the sources of 2.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(1)));
    EXPECT_TRUE(Targets(1).empty());
    EXPECT_EQ(Targets(2), std::vector<int>{1});
    EXPECT_TRUE(Sources(2).empty());
    EXPECT_EQ(Sources(1), std::vector<int>{2});
    EXPECT_TRUE(Full(LinkOf(2, 1)));
    // The replaced link object is still in the layer until the frame ends.
    Step();
    EXPECT_EQ(CountUnder(LayerControl::Link, "ItemPitchLink"), 1);
}

TEST_F(LinkRules, LayingALinkThatExistsChangesNothingAndSendsNoSecondSoldierStream) {
    ConfigTime::i()->m_BattleDur = {0.5f, 0.5f, 0.5f, 0.5f};
    // With speed 0 no soldier arrives and disappears, so the count of a team equals the number
    // sent.
    ConfigSpeed::i()->m_Human = 0.0f;  // soldiers stay where they leave
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60, -6), B(2, 2, 40, 60, 6)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    ItemPitchLink* first = LinkOf(1, 2);
    // The refusal must leave the first link object in place; the pointer taken before it is
    // compared below.
    EXPECT_FALSE(CityFun::LinkBuilding(Building(1), Building(2)));
    EXPECT_EQ(Targets(1), std::vector<int>{2});
    EXPECT_EQ(LinkOf(1, 2), first);
    Step();
    EXPECT_EQ(CountUnder(LayerControl::Link, "ItemPitchLink"), 1) << "no second link object";
    Run(2.0f, 0.125f);
    // Two seconds at one soldier per half second make 4; a second stream would make 8.
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 4) << "one soldier every half second, not two";
}

TEST_F(LinkRules, ASourcePastTheIntervalListSaysSoOnceAndReusesTheLastInterval) {
    // The list is read at the number of links the source has, counted from 0: three links read the
    // last entry, 7, and a fourth link would read past the end.
    ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 7};
    ASSERT_TRUE(Load(Buildings({B(1, 1, 60, 60, -6), B(2, 0, 5, 60, 6, 0), B(3, 0, 5, 60, 6, 4),
                                B(4, 0, 5, 60, 6, 8), B(5, 0, 5, 60, 6, 12), B(6, 0, 5, 60, 6, 16)})));
    auto warnings = [](const engine::Log::Capture& log) {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::Warning) lines.push_back(line.text);
        return lines;
    };
    // Capturing starts after the load, so warnings from loading do not count.
    engine::Log::Capture log;
    for (int to : {2, 3, 4}) ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(to)));
    EXPECT_TRUE(warnings(log).empty()) << "three links read entry 3 of four";
    // The fourth link is the first past the list: it brings the one warning and takes the last
    // interval instead.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(5)));
    ASSERT_EQ(warnings(log).size(), 1u);
    EXPECT_NE(warnings(log)[0].find("m_BattleDur"), std::string::npos) << warnings(log)[0];
    EXPECT_NE(warnings(log)[0].find("building 1"), std::string::npos) << warnings(log)[0];
    EXPECT_FLOAT_EQ(LinkOf(1, 5)->m_BattleDur(), 7.0f);
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(6)));
    EXPECT_EQ(warnings(log).size(), 1u) << "one line, not one per link or per soldier";
    EXPECT_FLOAT_EQ(LinkOf(1, 6)->m_BattleDur(), 7.0f);
}

TEST_F(LinkRules, LinksBetweenTeamsBothWaysShowHalfUntilOneGoes) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    EXPECT_TRUE(Full(LinkOf(1, 2)));
    // Between different teams the reverse link does not replace the first one. Both stay, and each
    // is drawn over its own half.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(1)));
    EXPECT_TRUE(Half(LinkOf(1, 2)));
    EXPECT_TRUE(Half(LinkOf(2, 1)));
    // Removing one link must also redraw the other, which now covers the whole way again.
    Info(1).RemoveLinkItem(Building(2));
    EXPECT_EQ(LinkOf(1, 2), nullptr);
    EXPECT_TRUE(Full(LinkOf(2, 1)));
}

TEST_F(LinkRules, AComputerTeamDoesNotFeedAFullFriendThatCannotPassOn) {
    struct Case {
        const char* what;
        int team;           // of source and target
        int targetScore;    // target max is 20
        int targetLinksTo;  // 0: none, 1: back to the source, 3: elsewhere
        bool laid;
    };
    // A computer team is refused when the target is its own, is full and has no link except one
    // back to the source, for the soldiers would have nowhere to go on to. One point below full, a
    // link elsewhere, or the player as owner is enough to allow it.
    const Case cases[] = {
        {"computer, full target without links", 2, 20, 0, false},
        {"computer, full target linking back only", 2, 20, 1, false},
        {"computer, full target passing on elsewhere", 2, 20, 3, true},
        {"computer, target not full", 2, 19, 0, true},
        {"player, full target without links", 1, 20, 0, true},
    };
    for (const Case& c : cases) {
        // Building 3 goes to the other side, so the player holds a building in each case and the
        // level does not end at load.
        const int other = c.team == 1 ? 2 : 1;
        ASSERT_TRUE(Load(Buildings({B(1, c.team, 10, 60, -4), B(2, c.team, c.targetScore, 20, 4),
                                    B(3, other, 10, 60, 0, 8), B(4, 0, 1, 60, 0, -8)})));
        if (c.targetLinksTo) {
            // Linked before the source's link, so the reverse rule cannot interfere.
            ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(c.targetLinksTo))) << c.what;
        }
        EXPECT_EQ(CityFun::LinkBuilding(Building(1), Building(2)), c.laid) << c.what;
        EXPECT_EQ(Info(1).IsLinkBuilding(Building(2)), c.laid) << c.what;
    }
}

TEST_F(LinkRules, ALinkLiesBetweenItsBuildingsWithItsStripsSized) {
    // The offset (6, 8) gives a length of exactly 10, so the expected centre (3, 0, 4), the z
    // scale 10 and the direction (0.6, 0.8) are easy to check.
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, 0, 0), B(2, 2, 10, 60, 6, 8)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    ItemPitchLink* link = LinkOf(1, 2);
    ASSERT_NE(link, nullptr);
    const engine::Transform& t = link->transform();
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(3, 0, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(t.eulerAngles().y, CommonFunction::PostionToAngle(glm::vec3(0), glm::vec3(6, 0, 8)),
                1e-3f);
    EXPECT_NEAR(glm::distance(t.localScale(), glm::vec3(0.5f, 0.1f, 10.0f)), 0.0f, 1e-5f);
    // The link's forward runs from the target to the source.
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(-0.6f, 0, -0.8f)), 0.0f, 1e-5f);
    // Strip sizes use 81 units per unit of ground: 810 is the full length of 10, and 410 is about
    // 5.06, slightly more than half.
    EXPECT_EQ(link->m_ImageOverrall->m_Size, glm::vec2(810, 42));
    EXPECT_EQ(link->m_ImageHalf->m_Size, glm::vec2(410, 42));
    // The half strip sits on the source's half, keeping its world size on the scaled link.
    const glm::vec3 halfCentre = link->m_ImageHalf->transform().position();
    // The point lies a quarter of the way from source to target, the middle of the source's half,
    // and 0.02 above the ground.
    EXPECT_NEAR(glm::distance(halfCentre, glm::vec3(1.5f, 0.02f, 2.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(link->m_ImageHalf->transform().lossyScale().z, 410.0f / 81.0f, 1e-3f);
    EXPECT_NEAR(link->m_ImageOverrall->transform().lossyScale().x, 42.0f / 81.0f, 1e-4f);
}

TEST_F(LinkRules, HeadingsAboutTheVerticalAxis) {
    struct Case {
        glm::vec3 to;
        float degrees;
    };
    // The angle is that of the way back from the target to the start, which is why +x gives 270
    // and +z gives 180. Straight along -z gives 360 and not 0, and the height of 7 in the last
    // case changes nothing.
    for (Case c : {Case{{1, 0, 0}, 270}, Case{{0, 0, -1}, 360}, Case{{0, 0, 1}, 180},
                   Case{{-1, 0, 0}, 90}, Case{{1, 0, 1}, 225}, Case{{3, 7, 0}, 270}})
        EXPECT_FLOAT_EQ(CommonFunction::PostionToAngle(glm::vec3(0), c.to), c.degrees)
            << c.to.x << "," << c.to.z;
}

TEST_F(LinkRules, SegmentCrossingOnTheGround) {
    struct Case {
        const char* what;
        glm::vec3 a, b, c, d;
        bool crosses;
    };
    // Only a crossing inside both segments counts. Shared end points, an end resting on the other
    // segment and overlap on one line all give false, which lets links meet at a point without
    // blocking each other.
    const Case cases[] = {
        {"a proper cross", {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, true},
        {"heights are ignored", {-1, 5, 0}, {1, -3, 0}, {0, 2, -1}, {0, 0, 1}, true},
        {"an end point on the other segment", {-1, 0, 0}, {0, 0, 0}, {0, 0, -1}, {0, 0, 1}, false},
        {"the other's end point on this one", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, false},
        {"two end points meeting", {-1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, false},
        {"parallel", {-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, false},
        {"collinear and overlapping", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, false},
        {"apart", {-1, 0, 0}, {1, 0, 0}, {3, 0, -1}, {3, 0, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityFun::IsCrossing(c.a, c.b, c.c, c.d), c.crosses) << c.what;
    // In space, segments that do not share a plane never cross.
    EXPECT_FALSE(
        CommonFunction::TryGetIntersectPoint({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}));
    // Both segments lie in the plane z = 0, the second one upright. Seen flat on the ground it
    // would be a single point, so this answer depends on the height being used.
    EXPECT_TRUE(CommonFunction::TryGetIntersectPoint({-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}));
}

TEST_F(LinkRules, SegmentsMeetingOnTheGroundCountEveryTouch) {
    struct Case {
        const char* what;
        glm::vec3 a, b, c, d;
        bool touches;
    };
    // Where IsCrossing says no to an end point or an overlap, IsTouching says yes. Segments of
    // zero length are allowed too and touch when their point lies on the other segment, its ends
    // included: (0, 0, 1) touches the segment z -1..1, (0, 0, 2) does not.
    const Case cases[] = {
        {"a proper cross", {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, true},
        {"heights are ignored", {-1, 5, 0}, {1, -3, 0}, {0, 2, -1}, {0, 0, 1}, true},
        {"an end point on the other segment", {-1, 0, 0}, {0, 0, 0}, {0, 0, -1}, {0, 0, 1}, true},
        {"the other's end point on this one", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, true},
        {"an end point on the other's end point", {-1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, true},
        {"a single point on the segment", {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, -1}, {0, 0, 1}, true},
        {"a single point on an end", {0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1}, true},
        {"a single point beside it", {0.01f, 0, 0}, {0.01f, 0, 0}, {0, 0, -1}, {0, 0, 1}, false},
        {"a single point on the line past the end", {0, 0, 2}, {0, 0, 2}, {0, 0, -1}, {0, 0, 1}, false},
        {"collinear and overlapping", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, true},
        {"collinear, one inside the other", {-3, 0, 0}, {3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, true},
        {"collinear, end to end", {-1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 0, 0}, true},
        {"collinear and apart", {-1, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}, false},
        {"parallel", {-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, false},
        {"on the line beyond its end", {-1, 0, 2}, {1, 0, 2}, {0, 0, -1}, {0, 0, 1}, false},
        {"apart", {-1, 0, 0}, {1, 0, 0}, {3, 0, -1}, {3, 0, 1}, false},
        {"a slanted end point on a slanted link", {1, 0, 1}, {3, 0, 0}, {-2, 0, -2}, {2, 0, 2}, true},
    };
    for (const Case& c : cases) {
        // The answer may not depend on which segment comes first or which way either one runs, so
        // each row is asked three ways.
        EXPECT_EQ(CityFun::IsTouching(c.a, c.b, c.c, c.d), c.touches) << c.what;
        EXPECT_EQ(CityFun::IsTouching(c.c, c.d, c.a, c.b), c.touches) << c.what << " (swapped)";
        EXPECT_EQ(CityFun::IsTouching(c.b, c.a, c.d, c.c), c.touches) << c.what << " (reversed)";
    }
}

TEST_F(LinkRules, BuildingSquaresAndObstacleFootprintsBlockButTouchesDoNot) {
    // The distance from centre to side, so building 3 covers -2..2 on both axes and has a corner
    // at (2, 0, 2).
    ConfigBuilding::i()->m_Side = 2.0f;
    const std::string obstacle =
        R"("m_Obstacles": [{"obstacles_pos": [0, 0, -6], "obstacles_rot": [0, 0, 0], "obstacles_scale": [2, 1, 1]}])";
    ASSERT_TRUE(Load(Buildings(
        {B(1, 1, 5, 60, -6, 0), B(2, 2, 10, 60, 6, 0), B(3, 0, 10, 60, 0, 0), B(4, 1, 10, 60, 0, 4),
         B(5, 2, 10, 60, 4, 0), B(6, 1, 10, 60, -6, -6), B(7, 2, 10, 60, 6, -6)},
        obstacle)));
    // Straight through building 3.
    EXPECT_FALSE(CityFun::IsCanLinkTwoBuilding(Building(1), Building(2)));
    // The same path as a drag, with both end buildings skipped, is blocked by building 3 as well.
    EXPECT_TRUE(CityFun::IsCrossingLine({-6, 0, 0}, {6, 0, 0}, Building(1), Building(2)));
    // Through the corner (2, 0, 2) of building 3's square only.
    EXPECT_TRUE(CityFun::IsCanLinkTwoBuilding(Building(4), Building(5)));
    // Through the obstacle's footprint (x in -1..1, z in -6.5..-5.5).
    EXPECT_FALSE(CityFun::IsCanLinkTwoBuilding(Building(6), Building(7)));
    // A drag that ends on the obstacle's side is not blocked; one that goes in is.
    EXPECT_FALSE(CityFun::IsCrossingLine({-6, 0, -6}, {-1, 0, -6}, Building(6), nullptr));
    EXPECT_TRUE(CityFun::IsCrossingLine({-6, 0, -6}, {0, 0, -6}, Building(6), nullptr));
    // The capacity test of two buildings.
    EXPECT_TRUE(CityFun::IsCanLink(Building(1), Building(2)));
    // This succeeds although building 3 is in the way: LinkBuilding does not test the path, so a
    // caller that cares has to ask first.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    EXPECT_FALSE(CityFun::IsCanLink(Building(1), Building(2)));  // score 5: its one link is used
}

TEST_F(LinkRules, SoldiersLeaveAtTheSourcesRhythm) {
    // One link reads entry 1, an interval of 1.0, and two links read entry 2, an interval of 0.75.
    // Steps of 0.125 are exact in binary, so the times add up without rounding.
    ConfigTime::i()->m_BattleDur = {0.5f, 1.0f, 0.75f, 0.5f};
    ConfigSpeed::i()->m_Human = 0.0f;  // soldiers stay where they leave
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60, -6), B(2, 2, 10, 60, 6), B(3, 2, 10, 60, 6, 6)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // One step short of the first interval, so nobody has left yet; the next step reaches 1.0 and
    // sends the first soldier.
    Run(0.875f, 0.125f);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 0);
    Run(0.125f, 0.125f);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 1);  // one interval of one link
    EXPECT_EQ(Info(1).Score, 40);             // sending costs nothing
    // The next soldier of 1->2 is due at 2.0 (scheduled with one link); the new link's
    // first leaves one two-link interval after it was made, and every soldier after
    // that waits the two-link interval.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(3)));
    struct Due {
        float until;
        int soldiers;
    };
    // The new link, laid at 1.0, sends at 1.75 and 2.5; the old one sends at 2.0 and then at 2.75.
    // The next would be due at 3.25, so the count is still 5 at 3.125.
    for (Due d : {Due{1.625f, 1}, Due{1.75f, 2}, Due{2.0f, 3}, Due{2.5f, 4}, Due{2.75f, 5},
                  Due{3.125f, 5}}) {
        while (engine::Time::time() < d.until) Step(1, 0.125f);
        EXPECT_EQ(ItemHuman::CountOfTeam(1), d.soldiers) << "at " << d.until;
    }
}

TEST_F(LinkRules, DoublePowerHalvesThePlayersInterval) {
    ConfigTime::i()->m_BattleDur = {1.0f, 1.0f, 1.0f, 1.0f};
    ConfigSpeed::i()->m_Human = 0.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60, -6), B(2, 2, 40, 60, 6), B(3, 0, 1, 60, 0, 8)})));
    // Set before the links are laid, so that the first wait is halved too: the player sends at
    // 0.5, 1.0, 1.5 and 2.0, the computer team at 1.0 and 2.0.
    data().isDoublePower = true;
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(3)));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(3)));
    Run(2.0f, 0.125f);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 4);
    EXPECT_EQ(ItemHuman::CountOfTeam(2), 2);
}

TEST_F(LinkRules, TheSoldierCapPerTeamSkipsTurnsUntilSoldiersGo) {
    ConfigTime::i()->m_BattleDur = {0.25f, 0.25f, 0.25f, 0.25f};
    // Three seconds hold twelve turns of 0.25, so each team would send far more than 3 without the
    // cap.
    ConfigBuilding::i()->m_humanMax = 3;
    ConfigSpeed::i()->m_Human = 0.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 40, 60, -6), B(2, 2, 40, 60, 6), B(3, 0, 1, 60, 0, 8)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(3)));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(3)));
    Run(3.0f, 0.125f);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 3);
    EXPECT_EQ(ItemHuman::CountOfTeam(2), 3);  // each team its own cap
    // One soldier goes, which makes room under the cap for one more.
    ItemHuman::groupHuman[1].front()->Reset();
    Step(1, 0.125f);  // gone at the end of the frame
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 2);
    // Two frames make up one interval, so they contain one turn of the link, and that turn fills
    // the free place.
    Run(0.25f, 0.125f);  // the link's next turn
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 3);
}

TEST_F(LinkRules, RequestsByIdAnswerWhyTheyWereRefused) {
    // With this size, building 3 covers -1..1 and blocks the way from 1 to 2, but not the way from
    // 1 to 4.
    ConfigBuilding::i()->m_Side = 1.0f;
    ASSERT_TRUE(
        Load(Buildings({B(1, 1, 5, 60, -6), B(2, 2, 10, 20, 6), B(3, 0, 5, 60, 0, 0),
                        B(4, 1, 5, 60, -6, 6), B(5, 2, 20, 20, 6, 6), B(6, 0, 5, 60, 0, 12)})));
    struct Case {
        int from, to;
        bool cut;
        const char* reason;  // empty: accepted
    };
    // The rows run in order on one city and build on each other. The link 1 to 4 has to be
    // accepted before it can be "linked already", and before it uses up the single link that a
    // score of 5 allows; the last row cuts it again.
    const Case cases[] = {
        {1, 9, false, "no building 9"},
        {1, 1, false, "cannot link to itself"},
        {1, 2, false, "crosses an obstacle or a building"},
        {1, 4, false, ""},
        {1, 4, false, "linked already"},
        {1, 6, false, "uses all of its 1 links"},
        {2, 5, false, "full building of the same computer team"},
        {2, 6, false, ""},  // a computer team's request does not test the path
        {3, 4, false, "belongs to nobody"},
        {4, 1, true, "does not link to 1"},
        {1, 4, true, ""},
    };
    for (const Case& c : cases) {
        const auto answer =
            c.cut ? CityFun::RequestCut(c.from, c.to) : CityFun::RequestLink(c.from, c.to);
        const std::string what =
            std::to_string(c.from) + (c.cut ? " cut " : " link ") + std::to_string(c.to);
        // An empty reason marks a request that must be accepted.
        if (*c.reason) {
            // This has to be an ASSERT, because the next statement reads error(), which exists
            // only in a refusal.
            ASSERT_FALSE(answer.has_value()) << what;
            EXPECT_NE(answer.error().find(c.reason), std::string::npos)
                << what << ": " << answer.error();
        } else {
            // The streamed text is evaluated only when the expectation fails, so error() is not
            // read from an accepted answer.
            EXPECT_TRUE(answer.has_value()) << what << ": " << answer.error();
        }
    }
    // After the whole sequence the player's link is cut, and the one accepted for building 2 still
    // stands.
    EXPECT_TRUE(Targets(1).empty());
    EXPECT_EQ(Targets(2), std::vector<int>{6});
    // The link 1 to 4 was accepted earlier and has been cut since, so the end of the level is the
    // one reason left to refuse it.
    data().IsGameOver = true;
    EXPECT_NE(CityFun::RequestLink(1, 4).error().find("the level is over"), std::string::npos);
}

}  // namespace
}  // namespace battletest
