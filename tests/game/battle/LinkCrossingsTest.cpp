// The crossing index answers every crossing test as the plain walk over the city does
// (a table of cases and many generated cities), and is built anew by every change of the
// city's geometry while links, teams and scores leave it standing.
#include <random>

#include "game/battle/LinkCrossings.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Checks that the crossing index and the plain walk over the city give the same answers, and that
// the index is rebuilt when it has to be and not otherwise. CityFun::CrossesCity serves as the
// plain reference, and LinkCrossings::SetEnabled(false) makes CanLinkList walk the city as well.
// The helpers write obstacle JSON, compare all ordered pairs of buildings and compare candidate
// lists; the tests run them on a hand-made city, on random ones and after changes. The switch is
// shared by the whole process, so whoever turns it off has to turn it on again.
class LinkCrossingsTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ConfigTime::i()->m_ScoreDur = 1000.0f;
        ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 1000};
        // m_Side is the distance from a building's centre to the sides of its square, so 2 gives a
        // square of side 4: a building at (0, 0) covers -2..2 on both axes.
        ConfigBuilding::i()->m_Side = 2.0f;
        LinkCrossings::SetEnabled(true);
    }
    void TearDown() override {
        // Turned on again before the base class tears down, so that no later test runs with the
        // plain walk by accident.
        LinkCrossings::SetEnabled(true);
        BattleFixture::TearDown();
    }
    static LinkCrossings& Index() {
        LinkCrossings& index = LinkCrossings::Instance();
        // A direct question to the index needs Refresh first, or it could be answered from
        // geometry that has since changed. The tests that go through CityFun do without this call.
        index.Refresh();
        return index;
    }
    // One obstacle as JSON, centred on (x, z) on the ground, turned about the vertical axis and sx
    // by sz in size. Unturned, Obstacle(0, -6, 0, 2, 1) covers x -1..1 and z -6.5..-5.5.
    static std::string Obstacle(float x, float z, float rot, float sx, float sz) {
        return "{\"obstacles_pos\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
               "], \"obstacles_rot\": [0, " + std::to_string(rot) + ", 0], \"obstacles_scale\": [" +
               std::to_string(sx) + ", 1, " + std::to_string(sz) + "]}";
    }
    static std::string Obstacles(const std::vector<std::string>& entries) {
        std::string s = "\"m_Obstacles\": [";
        // The separator goes before each entry but the first, so an empty list still gives a valid
        // empty array.
        for (std::size_t i = 0; i < entries.size(); ++i) s += (i ? ", " : "") + entries[i];
        return s + "]";
    }
    // CanLinkList of every building over the whole city, by the index and by the plain walk.
    static void ExpectSameCandidates(const std::string& what) {
        for (const auto& owner : data().m_itemBuildings) {
            const auto indexed = CityFun::CanLinkList(owner.get(), data().m_itemBuildings);
            // The index is on again before the assertion, because a failing ASSERT leaves this
            // function at once and would otherwise leave it off for the rest of the test.
            LinkCrossings::SetEnabled(false);
            const auto plain = CityFun::CanLinkList(owner.get(), data().m_itemBuildings);
            LinkCrossings::SetEnabled(true);
            // Comparing the lists as they stand also checks their order, so the index may not
            // return the same buildings in another sequence.
            ASSERT_EQ(indexed, plain) << what << ", owner " << owner->info()->id;
        }
    }
    // Every ordered pair of buildings, by the index and by the plain walk.
    static void ExpectSamePairs(const std::string& what) {
        const auto& all = data().m_itemBuildings;
        // Both directions of a pair are tested, since a to b and b to a are separate questions to
        // the index.
        for (const auto& a : all)
            for (const auto& b : all) {
                if (a == b) continue;
                // The two end buildings are passed as the ones to skip; a link starts and ends
                // inside their squares and would otherwise be blocked by them.
                const bool plain = !CityFun::CrossesCity(a->position(), b->position(), a.get(), b.get());
                ASSERT_EQ(CityFun::IsCanLinkTwoBuilding(a.get(), b.get()), plain)
                    << what << ", " << a->info()->id << " to " << b->info()->id;
            }
    }
};

// Buildings 2 apart in side (squares of side 4) on whole coordinates, so that links run
// along square sides and through corners, and an obstacle of x -1..1, z -6.5..-5.5.
TEST_F(LinkCrossingsTest, ATableOfSegmentsIsAnsweredAsThePlainWalkAnswersIt) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 5, 60, -6, 0), B(2, 2, 10, 60, 6, 0), B(3, 0, 10, 60, 0, 0),
                                B(4, 1, 10, 60, 0, 4), B(5, 2, 10, 60, 4, 0), B(6, 1, 10, 60, -6, -6),
                                B(7, 2, 10, 60, 6, -6), B(8, 0, 10, 60, 40, 40)},
                               Obstacles({Obstacle(0, -6, 0, 2, 1)}))));
    struct Case {
        const char* what;
        glm::vec3 p0, p1;
        int skip0, skip1;  // building ids, 0 for none
        bool crosses;
    };
    // Touching does not count as crossing: a segment may run along a side, end on it or pass
    // through corners, even from corner to corner of a square as z = x does here. Going through a
    // side does count, so the segment that ends inside the obstacle crosses at x = -1. Steep,
    // upright, far-reaching and zero-length segments are there because an index has to find the
    // right part of the city for them.
    const Case cases[] = {
        {"straight through a square", {-6, 0, 0}, {6, 0, 0}, 1, 2, true},
        {"through a square's corner only", {0, 0, 4}, {4, 0, 0}, 4, 5, false},
        {"through the obstacle", {-6, 0, -6}, {6, 0, -6}, 6, 7, true},
        {"ending on the obstacle's side", {-6, 0, -6}, {-1, 0, -6}, 6, 0, false},
        {"ending inside the obstacle", {-6, 0, -6}, {0, 0, -6}, 6, 0, true},
        {"along a square's side", {2, 0, -10}, {2, 0, 10}, 0, 0, false},
        {"upright through two squares", {0, 0, -20}, {0, 0, 20}, 0, 0, true},
        {"upright, its squares skipped", {0, 0, 2.5f}, {0, 0, 5}, 3, 4, false},
        {"a long diagonal from far outside the city", {-100, 0, -99}, {100, 0, 101}, 0, 0, true},
        {"a diagonal through corners only", {-100, 0, -100}, {100, 0, 100}, 0, 0, false},
        {"wholly outside the city", {-100, 0, 50}, {-50, 0, 90}, 0, 0, false},
        {"past the city's edge into the last square", {100, 0, 40}, {40, 0, 40}, 0, 0, true},
        {"a single point", {0, 0, 0}, {0, 0, 0}, 0, 0, false},
        {"steep, barely off upright", {1.0f, 0, -30}, {1.00001f, 0, 30}, 0, 0, true},
        {"between the squares", {-3, 0, 10}, {3, 0, 10}, 0, 0, false},
        {"the drag above the ground counts flat", {-6, 5, 0}, {6, -3, 0}, 1, 2, true},
    };
    for (const Case& c : cases) {
        // Id 0 becomes null, which skips no building.
        const ItemBuilding* s0 = c.skip0 ? Building(c.skip0) : nullptr;
        const ItemBuilding* s1 = c.skip1 ? Building(c.skip1) : nullptr;
        // The walk is checked against the table first, so a wrong expectation shows up as such and
        // not as a fault of the index. The index then answers in both directions, and the drag's
        // own entry point comes last.
        EXPECT_EQ(CityFun::CrossesCity(c.p0, c.p1, s0, s1), c.crosses) << c.what << " (plain)";
        EXPECT_EQ(Index().Crosses(c.p0, c.p1, s0, s1), c.crosses) << c.what;
        EXPECT_EQ(Index().Crosses(c.p1, c.p0, s0, s1), CityFun::CrossesCity(c.p1, c.p0, s0, s1))
            << c.what << " (reversed)";
        EXPECT_EQ(CityFun::IsCrossingLine(c.p0, c.p1, s0, s1), c.crosses) << c.what << " (drag)";
    }
    ExpectSamePairs("the table's city");
    ExpectSameCandidates("the table's city");
}

// Generated cities: buildings on whole coordinates (touches and runs along sides), on
// arbitrary ones and in tight clusters, a few obstacles turned any way; every pair, every
// candidate list and random drags, then again after some buildings moved.
TEST_F(LinkCrossingsTest, GeneratedCitiesGiveThePlainAnswersAndTheSameCandidatesInOrder) {
    // The seed is fixed, so a failing city number comes back on the next run. Distributions are
    // not fixed by the C++ standard, so another standard library may generate other cities.
    std::mt19937 rng(20270103);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int city = 0; city < 40; ++city) {
        const int n = whole(2, 70);
        // The three styles take turns: whole coordinates, arbitrary ones, and clusters. Whole
        // coordinates with obstacles at right angles produce exact touches, which arbitrary
        // numbers hardly ever do.
        const int style = city % 3;
        const float span = float(whole(8, 80));
        std::vector<std::string> buildings;
        for (int i = 0; i < n; ++i) {
            float x, z;
            if (style == 0) {
                x = float(whole(-int(span), int(span)));
                z = float(whole(-int(span), int(span)));
            } else if (style == 1) {
                x = uniform(-span, span);
                z = uniform(-span, span);
            } else {
                // Cluster centres lie on a five by five grid half a span apart, and buildings fall
                // within 6 of a centre, so many squares overlap.
                const float cx = float(whole(-2, 2)) * span * 0.5f, cz = float(whole(-2, 2)) * span * 0.5f;
                x = cx + uniform(-6, 6);
                z = cz + uniform(-6, 6);
            }
            // The player and one opponent always hold a building, so the city plays on.
            buildings.push_back(B(i + 1, i < 2 ? i + 1 : whole(0, 3), whole(1, 60), 60, x, z));
        }
        std::vector<std::string> obstacles;
        // The count is drawn once, at the start of the loop, and gives zero to four obstacles.
        for (int k = whole(0, 4); k > 0; --k)
            obstacles.push_back(Obstacle(uniform(-span, span), uniform(-span, span),
                                         style == 0 ? 90.0f * float(whole(0, 3)) : uniform(0, 360),
                                         uniform(0.5f, 12), uniform(0.5f, 4)));
        ASSERT_TRUE(Load(Buildings(buildings, Obstacles(obstacles)))) << "city " << city;
        // The random picks below index the list with 0..n-1, so all n buildings must have been
        // created.
        ASSERT_EQ(data().m_itemBuildings.size(), std::size_t(n)) << "city " << city;
        ASSERT_EQ(data().m_itemObstacles.size(), obstacles.size()) << "city " << city;
        const std::string what = "city " + std::to_string(city);
        ExpectSamePairs(what);
        ExpectSameCandidates(what);
        for (int drag = 0; drag < 100; ++drag) {
            // Drags reach a fifth past the span, so some start or end outside the city. One in
            // four keeps its x and runs upright, where a slope over x would divide by zero.
            const glm::vec3 p0(uniform(-span * 1.2f, span * 1.2f), 0, uniform(-span * 1.2f, span * 1.2f));
            const glm::vec3 p1 = drag % 4 == 0 ? glm::vec3(p0.x, 0, uniform(-span, span))
                                               : glm::vec3(uniform(-span * 1.2f, span * 1.2f), 0,
                                                           uniform(-span * 1.2f, span * 1.2f));
            // One building is skipped, as for a drag that starts from it and has no target yet.
            const ItemBuilding* skip = data().m_itemBuildings[whole(0, n - 1)].get();
            ASSERT_EQ(CityFun::IsCrossingLine(p0, p1, skip, nullptr), CityFun::CrossesCity(p0, p1, skip, nullptr))
                << what << ", drag " << drag;
        }
        // The same building may be picked twice. Nothing tells the index about the moves; the
        // comparison after them passes only if it notices by itself.
        for (int moved = whole(1, 3); moved > 0; --moved) {
            ItemBuilding* b = data().m_itemBuildings[whole(0, n - 1)].get();
            b->transform().SetPosition({uniform(-span, span), 0, uniform(-span, span)});
        }
        ExpectSamePairs(what + " after moves");
    }
}

// Each change of the city that the answers depend on is seen, and the answer flips with it.
TEST_F(LinkCrossingsTest, EveryChangeOfTheCitysGeometryBuildsTheIndexAnew) {
    // The obstacle covers z -0.1..0.9 and so lies across the line z = 0 from building 1 to
    // building 2. At a depth of 0.5 it covers 0.15..0.65 and leaves the line free; with building 1
    // at z = 5 the link passes it at about z 2.3..2.8.
    const std::string city = Buildings({B(1, 1, 20, 60, -10, 0), B(2, 2, 20, 60, 10, 0),
                                        B(3, 0, 10, 60, 0, 20), B(4, 3, 10, 60, 0, -20)},
                                       Obstacles({Obstacle(0, 0.4f, 0, 2, 1)}));
    struct Change {
        const char* what;
        std::function<void()> make;
        bool clearAfter;  // building 1 may then link to building 2
    };
    const Change changes[] = {
        {"the obstacle between them removed", [] { data().DelegateObstacles(0); }, true},
        {"the obstacle moved aside", [] { data().m_itemObstacles[0]->transform().SetPosition({0, 0, 8}); }, true},
        {"the obstacle made narrower", [] {
             data().m_itemObstacles[0]->transform().SetLocalScale({2, 1, 0.5f});
         }, true},
        {"a building moved aside", [] {
             Building(1)->transform().SetPosition({-10, 0, 5});
         }, true},
        {"a new city loaded", [] {}, true},  // loaded below
    };
    for (const Change& c : changes) {
        ASSERT_TRUE(Load(city));
        ASSERT_EQ(data().m_itemObstacles.size(), 1u);
        ASSERT_FALSE(CityFun::IsCanLinkTwoBuilding(Building(1), Building(2))) << c.what;
        // Read after the question above, which has already brought the index up to date, so a
        // higher count later comes from the change.
        const std::uint64_t built = LinkCrossings::Instance().rebuilds();
        // This case replaces the whole city, so it is done here and its `make` is left empty.
        if (std::string(c.what) == "a new city loaded")
            ASSERT_TRUE(Load(Buildings({B(1, 1, 20, 60, -10, 0), B(2, 2, 20, 60, 10, 0)})));
        else
            c.make();
        // The question comes before the look at the counter, so the test holds even if the index
        // is rebuilt only when it is next asked.
        EXPECT_EQ(CityFun::IsCanLinkTwoBuilding(Building(1), Building(2)), c.clearAfter) << c.what;
        EXPECT_GT(LinkCrossings::Instance().rebuilds(), built) << c.what;
        ExpectSamePairs(c.what);
    }
    // And the other way round: what comes into the way blocks.
    const std::string open = Buildings({B(1, 1, 20, 60, -10, 0), B(2, 2, 20, 60, 10, 0),
                                        B(3, 0, 10, 60, 0, 5)});
    const Change blocking[] = {
        {"a building moved into the way", [] { Building(3)->transform().SetPosition({0, 0, 1}); }, false},
        {"a building added in the way", [] {
             auto info = BuildingInfo::Clone(*Building(3)->info());
             // The copy needs an id of its own, because the tests look buildings up by id.
             info->id = 9;
             info->m_Pos = glm::vec3(0, 0, -1);
             CityFun::CreateItemBuilding(info);
         }, false},
        {"the squares grown", [] { ConfigBuilding::i()->m_Side = 6.0f; }, false},
    };
    for (const Change& c : blocking) {
        // Put back before each load, so that the case that grows the squares cannot affect another
        // one, whatever their order.
        ConfigBuilding::i()->m_Side = 2.0f;
        ASSERT_TRUE(Load(open));
        ASSERT_TRUE(CityFun::IsCanLinkTwoBuilding(Building(1), Building(2))) << c.what;
        c.make();
        EXPECT_EQ(CityFun::IsCanLinkTwoBuilding(Building(1), Building(2)), c.clearAfter) << c.what;
        ExpectSamePairs(c.what);
    }
}

// Links, teams and scores are not geometry: the index stands, while the candidate lists
// still follow the links as they are now.
TEST_F(LinkCrossingsTest, LinksTeamsAndScoresLeaveTheIndexStandingAndTheCandidatesFollowTheLinks) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 20, 60, -10, 0), B(2, 3, 20, 60, 10, 0), B(3, 0, 10, 60, 0, 20),
                                B(4, 2, 10, 60, 0, -20)})));
    const auto candidates = [] {
        // The ids of the buildings that building 1 may link to now, in list order.
        std::vector<int> ids;
        for (const auto& b : CityFun::CanLinkList(Building(1), data().m_itemBuildings))
            ids.push_back(b->info()->id);
        return ids;
    };
    EXPECT_EQ(candidates(), (std::vector<int>{2, 3, 4}));
    // The first call of candidates() has built the index, so from here on the count must not move.
    const std::uint64_t built = LinkCrossings::Instance().rebuilds();
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(3)));
    EXPECT_EQ(candidates(), (std::vector<int>{2, 4})) << "a link laid";
    ExpectSameCandidates("a link laid");
    Info(1).RemoveLinkItem(Building(3));
    EXPECT_EQ(candidates(), (std::vector<int>{2, 3, 4})) << "the link cut";
    // Both changes go through the setters that play uses, so anything they set off would show in
    // the rebuild count at the end.
    Info(2).Set_m_team(2);
    Info(3).Set_m_Score(55);
    ExpectSameCandidates("a team and a score changed");
    Step(3);
    EXPECT_EQ(candidates(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(LinkCrossings::Instance().rebuilds(), built) << "nothing moved: the index stood";
}

}  // namespace
}  // namespace battletest
