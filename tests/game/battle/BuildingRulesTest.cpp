// Buildings: the score setter and its cap, floors, link capacity, soldiers arriving
// (capture, attack and defence), growth timing and double power.
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemTower.h"
#include "game/util/CommonFunction.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Loads small two- to four-building cities, changes a building through its setters, through
// arriving soldiers or through running time, and checks what follows for score, team, links,
// floors, sounds and label. A score write raises events, and the tower and the label redraw from
// these, so several tests count events or read the tower after one. Configured thresholds are set
// before Load, because loading already works out the height. Hooks that have to witness loading
// are installed before it too, while listeners that should ignore it are registered after.
class BuildingRules : public BattleFixture {
  protected:
    // Counts the two events of a score write for building `id`.
    struct Events {
        // The two are counted apart because they differ in reach: the progress event is shared by
        // the buildings, the display event belongs to one.
        int progress = 0, display = 0;
        void Progress(const std::any&) { ++progress; }
        void Display(const std::any&) { ++display; }
    };
    // The delegates are built from the address of `e`, so it has to outlive any event that can
    // still reach it.
    void Listen(Events& e, int id) {
        DispathMethod::registerEvent(ItemProgress::EventUIUpdate,
                                     MethodDelgate(&e, &Events::Progress));
        // The id is part of the event name, so Listen(e, 1) hears "EventUIUpdateItemBuilding1" and
        // nothing from building 2.
        DispathMethod::registerEvent("EventUIUpdateItemBuilding" + std::to_string(id),
                                     MethodDelgate(&e, &Events::Display));
    }
};

TEST_F(BuildingRules, TheScoreSetterCapsButAlwaysRaisesBothEvents) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 10), B(2, 2, 4, 50, 6)})));
    Events e;
    // Registered after Load, so score writes made while loading are not in the counts.
    Listen(e, 1);
    // One above the maximum of 10: the value is refused, not clamped, and both events still go
    // out.
    Info(1).Set_m_Score(11);
    EXPECT_EQ(Info(1).Score, 10);  // refused by the cap
    EXPECT_EQ(e.progress, 1);
    EXPECT_EQ(e.display, 1);
    Info(1).Set_m_Score(-3);  // no lower bound
    EXPECT_EQ(Info(1).Score, -3);
    EXPECT_EQ(e.display, 2);
}

TEST_F(BuildingRules, AFullBuildingKeepsItsScoreOnGrowthTicksAndStillRaisesTheEvents) {
    ConfigTime::i()->m_ScoreDur = 1.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 10), B(2, 2, 4, 50, 6)})));
    Events e;
    Listen(e, 1);
    // 24 frames of 0.125 s give ticks at 1, 2 and 3 s. The first is skipped, so building 1
    // attempts 11 twice, is refused twice and raises two display events.
    Run(3.0f, 0.125f);  // the first tick of a new building is skipped: two ticks write
    EXPECT_EQ(Info(1).Score, 10);
    EXPECT_EQ(e.display, 2);
    // A lower bound, since building 2 grows on the same ticks and raises the same shared event.
    EXPECT_GE(e.progress, 2);
}

TEST_F(BuildingRules, FloorsFromThresholds) {
    ConfigBuilding::i()->Score = {10, 20, 40};
    struct Case {
        int score, floors;
    };
    // Each threshold is the last score of its floor: 10 still has one floor and 11 has two. A
    // score above the last threshold, such as 41, falls back to one floor.
    for (Case c : {Case{0, 1}, Case{10, 1}, Case{11, 2}, Case{20, 2}, Case{40, 3}, Case{41, 1}})
        EXPECT_EQ(CityFun::ScoreChangeHeight(c.score), c.floors) << c.score;
}

TEST_F(BuildingRules, LinkCapacityByScore) {
    BuildingInfo info;
    struct Case {
        int score, links;
    };
    // The capacity steps up at 10 and at 30 and stays at three from there. Score is written
    // directly here, so no setter, event or city takes part.
    for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{29, 2}, Case{30, 3}, Case{80, 3}}) {
        info.Score = c.score;
        EXPECT_EQ(info.Link(), c.links) << c.score;
    }
}

TEST_F(BuildingRules, LostFloorsDuringPlayShowTheDropEffectAndTheTowerFollows) {
    ConfigBuilding::i()->Score = {10, 20, 40};
    std::vector<std::string> sounds;
    // Installed before Load, so that a sound made by loading would be caught by the check below.
    BattleHooks::PlayAudioDic = [&](std::string_view key) { sounds.emplace_back(key); };
    ASSERT_TRUE(Load(Buildings({B(1, 1, 15, 60), B(2, 2, 4, 50, 6)})));
    EXPECT_EQ(Info(1).height, 2);
    EXPECT_TRUE(sounds.empty());  // loading makes no sound
    ItemTower* tower = Building(1)->m_Tower.get();
    ASSERT_NE(tower, nullptr);
    // With score 15 and thresholds 10, 20 and 40 there are two floors, so the object at index 1 is
    // on and the one at index 2 is off.
    EXPECT_TRUE(tower->m_NormalTowerObj[1]->activeSelf());
    EXPECT_FALSE(tower->m_NormalTowerObj[2]->activeSelf());
    EXPECT_FLOAT_EQ(tower->m_NormalTowerTra->localPosition().y, ConfigBuilding::i()->floor * 2);

    Info(1).Set_m_Score(12);  // still two floors
    EXPECT_TRUE(sounds.empty());
    // 12 lies between 10 and 20 and kept both floors; 5 is under the first threshold, so one floor
    // is lost, with one sound and one effect.
    Info(1).Set_m_Score(5);
    EXPECT_EQ(Info(1).height, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "建筑楼层降低"), 1);
    EXPECT_EQ(CountUnder(LayerControl::Bomb, "BOX"), 1);
    // The setter raises its display event before it stores: the tower shows the new
    // floors at the next display event (a hit raises one after its writes).
    EXPECT_TRUE(tower->m_NormalTowerObj[1]->activeSelf());
    // A friendly soldier takes the score from 5 to 6, still one floor. The display event that
    // follows its write is what lets the tower catch up. The source building may be null here.
    Info(1).AddScoreTeam(1, 1, HumanType::Noirmal, nullptr);
    EXPECT_FALSE(tower->m_NormalTowerObj[1]->activeSelf());
}

// A drop effect that has played its time goes back to its pool, and the next drop takes
// it again instead of instancing the template: nothing is made, and it plays as a new
// instance would (the same particles from the same random state).
TEST_F(BuildingRules, ADropEffectThatHasPlayedIsTakenAgainAndPlaysAsANewOne) {
    ConfigBuilding::i()->Score = {10, 20, 40};
    ConfigBuilding::i()->m_EffectBox.assign(6, "BOX_Played");
    ASSERT_TRUE(Load(Buildings({B(1, 1, 15, 60), B(2, 2, 4, 50, 6)})));
    const auto drop = [&] {
        Info(1).Set_m_Score(15);
        engine::Random::InitState(7);
        Info(1).Set_m_Score(5);  // a floor lost: the effect
        app->Step(1.0f / 60.0f);  // it starts: its burst
        std::vector<engine::ParticleSystem::Particle> particles;
        for (const engine::Transform* child : LayerControl::Bomb->children())
            if (child->gameObject().name() == "BOX_Played" && child->gameObject().activeInHierarchy())
                if (auto* system = child->gameObject().GetComponentInChildren<engine::ParticleSystem>())
                    particles = system->particles();
        return particles;
    };
    const auto first = drop();
    ASSERT_EQ(first.size(), 6u);
    Run(2.0f);  // played its time: out of sight
    for (const engine::Transform* child : LayerControl::Bomb->children())
        if (child->gameObject().name() == "BOX_Played") {
            EXPECT_FALSE(child->gameObject().activeSelf());
        }
    const std::size_t objects = engine::Object::LiveCount();
    const auto second = drop();
    EXPECT_EQ(engine::Object::LiveCount(), objects);  // nothing instanced
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].position, first[i].position) << i;
        EXPECT_EQ(second[i].velocity, first[i].velocity) << i;
    }
    Run(2.0f);
    EXPECT_EQ(CityFun::ScoreChangeHeight(Info(1).Score), 1);
}

// The score 2 example: two links, two normal soldiers, then the take-over.
TEST_F(BuildingRules, CaptureSequenceRemovesLinksByCapacity) {
    ASSERT_TRUE(Load(Buildings(
        {B(1, 1, 30, 60, -6), B(2, 2, 2, 60, 6), B(3, 1, 5, 60, 6, 6), B(4, 1, 5, 60, 6, -6)})));
    // LinkBuilding accepts both links although a score of 2 has a capacity of one. The surplus
    // goes when a hit lowers the score, not when the link is made.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(3)));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(4)));
    ASSERT_EQ(Targets(2), (std::vector<int>{3, 4}));

    BuildingInfo& target = Info(2);
    // The score goes from 2 to 1. Two links then stand against a capacity of one, so the earlier
    // one, to building 3, is cut.
    target.AddScoreTeam(1, 1, HumanType::Noirmal, Building(1));
    EXPECT_EQ(target.Score, 1);
    EXPECT_EQ(target.m_team(), 2);
    EXPECT_EQ(Targets(2), (std::vector<int>{4}));  // the oldest went: capacity is 1
    // Cutting a link clears both ends: the target's passive list empties along with the source's
    // own list.
    EXPECT_TRUE(Info(3).LinkItemPassivity.empty());

    // From 1 to 0 the building turns neutral and loses its last link, even though a score of 0
    // still has a capacity of one.
    target.AddScoreTeam(1, 1, HumanType::Noirmal, Building(1));
    EXPECT_EQ(target.Score, 0);
    EXPECT_EQ(target.m_team(), 0);
    EXPECT_TRUE(Targets(2).empty());

    // A neutral building at 0 has nothing left to lower, so this hit changes the team and leaves
    // the score at 0.
    target.AddScoreTeam(1, 1, HumanType::Noirmal, Building(1));
    EXPECT_EQ(target.Score, 0);
    EXPECT_EQ(target.m_team(), 1);
    EXPECT_EQ(CountUnder(LayerControl::Bomb, "BALL"), 1);  // the capture effect
}

TEST_F(BuildingRules, SoldierKindsOnArrival) {
    struct Case {
        const char* what;
        int team;  // the building's team
        int score, max;
        int soldierTeam;
        HumanType kind;
        int score2, team2;  // after one arrival
    };
    // Two rows trace the limits: 1 - 2 would be -1 but stops at 0 and turns neutral, and 59 + 2
    // would be 61 but ends at 60. The last two rows differ only in the owner at 0: a building with
    // a team is taken with score 1, a neutral one with score 0.
    const Case cases[] = {
        {"a normal soldier lowers an enemy by one", 2, 5, 60, 1, HumanType::Noirmal, 4, 2},
        {"an attack soldier lowers an enemy by two", 2, 5, 60, 1, HumanType::Attack, 3, 2},
        {"an attack soldier hitting 1 stops at 0", 2, 1, 60, 1, HumanType::Attack, 0, 0},
        {"an attack soldier adds one to a friend", 1, 5, 60, 1, HumanType::Attack, 6, 1},
        {"a defence soldier adds two to a friend", 1, 5, 60, 1, HumanType::Defense, 7, 1},
        {"a defence soldier at max - 1 reaches the cap", 1, 59, 60, 1, HumanType::Defense, 60, 1},
        {"a defence soldier lowers an enemy by one", 2, 5, 60, 1, HumanType::Defense, 4, 2},
        {"a team at score 0 hit by an enemy takes its team with 1", 2, 0, 60, 1, HumanType::Noirmal,
         1, 1},
        {"a neutral building at 0 is taken with 0", 0, 0, 60, 1, HumanType::Noirmal, 0, 1},
    };
    for (const Case& c : cases) {
        // The city is loaded again for each row, so no row starts from the score or team left by
        // the one before.
        ASSERT_TRUE(Load(Buildings(
            {B(1, 1, 30, 60, -6), B(7, 3, 30, 60, 6, 6), B(2, c.team, c.score, c.max, 6)})));
        Info(2).AddScoreTeam(1, c.soldierTeam, c.kind, Building(1));
        EXPECT_EQ(Info(2).Score, c.score2) << c.what;
        EXPECT_EQ(Info(2).m_team(), c.team2) << c.what;
    }
}

TEST_F(BuildingRules, TeamChangesSoundVibrateAndCallTheTrees) {
    std::vector<std::string> sounds, trees;
    BattleHooks::PlayAudioDic = [&](std::string_view key) { sounds.emplace_back(key); };
    BattleHooks::StopAllTrees = [&](ItemBuilding& b) {
        trees.push_back("stop" + std::to_string(b.info()->id));
    };
    BattleHooks::EnableMainTree = [&](ItemBuilding& b) {
        trees.push_back("main" + std::to_string(b.info()->id));
    };
    int guide = 0;
    // A delegate needs an object and a member function, so this small type stands between the
    // event and the local counter.
    struct Guide {
        int* n;
        void On(const std::any&) { ++*n; }
    } g{&guide};
    DispathMethod::registerEvent("GuideControlEvenContinue", MethodDelgate(&g, &Guide::On));
    // Gives team 3 a robot and leaves team 2 without one; the tree checks below rest on this
    // difference.
    const std::string robot =
        R"("m_Robots": [{"team": 3, "minDecisionMakingTime": 1, "maxDecisionMakingTime": 2,
        "allowTakeover": false, "botActions": []}])";
    ASSERT_TRUE(
        Load(Buildings({B(1, 1, 30, 60, -6), B(2, 2, 5, 60, 6), B(3, 3, 5, 60, 6, 6)}, robot)));
    EXPECT_EQ(guide, 1);  // building 1 joined the player while loading (silently)
    EXPECT_TRUE(sounds.empty());
    guide = 0;
    // Loading calls the tree hooks as well, so the list is emptied before the changes under test.
    trees.clear();

    Info(2).Set_m_team(1);  // the player takes it
    EXPECT_EQ(sounds, std::vector<std::string>{"建筑被我方占领"});
    EXPECT_EQ(guide, 1);
    // Taking the building from team 2 stops its trees, and none are started for the player.
    EXPECT_EQ(trees, std::vector<std::string>{"stop2"});
    // The team setter also moves the building between the lists per team: building 2 now stands
    // beside building 1.
    EXPECT_EQ(data().GetBuildingsByTeam(1).size(), 2u);

    sounds.clear();
    trees.clear();
    Info(2).Set_m_team(2);  // lost to a tree-driven team: vibration, trees restart
    EXPECT_EQ(sounds, std::vector<std::string>{"建筑被敌方占领"});
    EXPECT_EQ(engine::Device::vibrateCount(), 1);
    EXPECT_EQ(trees, (std::vector<std::string>{"stop2", "main2"}));

    trees.clear();
    // Neither a stop nor a start is recorded, because team 3 has a robot.
    Info(2).Set_m_team(3);  // a robot team: trees untouched
    EXPECT_TRUE(trees.empty());
    Info(2).Set_m_team(0);
    // Neutral gets the stop without a restart, unlike the change to team 2 above, which gave
    // "stop2" and then "main2".
    EXPECT_EQ(trees, std::vector<std::string>{"stop2"});
    EXPECT_EQ(engine::Device::vibrateCount(), 1);  // only losing a player's building vibrates

    // With the shake setting off, even the loss of a player's building, which vibrated before,
    // leaves the count at 1.
    data().SetIsShake(false);
    Info(1).Set_m_team(2);
    EXPECT_EQ(engine::Device::vibrateCount(), 1);
}

TEST_F(BuildingRules, GrowthSkipsTheFirstTickOfANewBuildingOnly) {
    ConfigTime::i()->m_ScoreDur = 1.0f;
    const std::string city = Buildings({B(1, 1, 5, 60), B(2, 2, 5, 60, 6)});
    ASSERT_TRUE(Load(city));
    // Eight steps of 0.125 add up to exactly 1 in binary floating point, so the tick falls on the
    // last frame of the run.
    Run(1.0f, 0.125f);
    EXPECT_EQ(Info(1).Score, 5);  // a new component skips its first tick
    Run(1.0f, 0.125f);
    EXPECT_EQ(Info(1).Score, 6);

    ASSERT_TRUE(Load(city));  // the same components, reused from the pool
    // Seven frames stop one step short of the interval, so the score must still be 5; the eighth
    // frame brings the first tick, and this time it writes.
    Run(0.875f, 0.125f);
    EXPECT_EQ(Info(1).Score, 5);
    Run(0.125f, 0.125f);
    EXPECT_EQ(Info(1).Score, 6);  // after one interval
}

TEST_F(BuildingRules, NeutralBuildingsAndBuildingsWithLinksDoNotGrow) {
    ConfigTime::i()->m_ScoreDur = 1.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 5, 60), B(2, 2, 5, 60, 6), B(3, 0, 5, 60, 0, 6)})));
    // The link blocks growth at its source, building 1. Its target, building 2, keeps growing,
    // which the last check shows.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // Such long intervals keep soldiers from leaving along the link, so a changed score could come
    // from growth alone.
    ConfigTime::i()->m_BattleDur = {100, 100, 100, 100};  // no soldier during the test
    Run(4.0f, 0.125f);
    EXPECT_EQ(Info(1).Score, 5);
    EXPECT_EQ(Info(3).Score, 5);
    EXPECT_GT(Info(2).Score, 5);
}

TEST_F(BuildingRules, DoublePowerGrowsThePlayersBuildingsByTwo) {
    ConfigTime::i()->m_ScoreDur = 1.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 5, 60), B(2, 2, 5, 60, 6)})));
    data().isDoublePower = true;
    // Building 1 goes 5, 7, 9 and building 2 goes 5, 6, 7: the doubling applies to the player's
    // team and not to the other.
    Run(3.0f, 0.125f);  // two writing ticks
    EXPECT_EQ(Info(1).Score, 9);
    EXPECT_EQ(Info(2).Score, 7);
}

TEST_F(BuildingRules, AStartScoreAboveTheCapStaysAndCannotGrow) {
    ConfigTime::i()->m_ScoreDur = 1.0f;
    ASSERT_TRUE(Load(Buildings({B(1, 1, 80, 60), B(2, 2, 5, 60, 6)})));
    // Loading takes the start score as it is; the cap acts in the setter, which then refuses
    // growth to 81.
    EXPECT_EQ(Info(1).Score, 80);
    Run(3.0f, 0.125f);
    EXPECT_EQ(Info(1).Score, 80);
    EXPECT_EQ(Info(1).DesScore(), "Max");
}

TEST_F(BuildingRules, TheLabelShowsScoreSlotsFlagsAndFollowsItsBuilding) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 12, 60), B(2, 2, 5, 60, 6)})));
    ItemBuildDes* des = Building(1)->m_itemBuildDes.get();
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->m_Count->text(), "12");
    // A score of 12 has a capacity of two, so the slots at index 0 and 1 are shown and the one at
    // index 2 is hidden.
    EXPECT_TRUE(des->m_Link[1]->activeSelf());  // capacity 2
    EXPECT_FALSE(des->m_Link[2]->activeSelf());
    EXPECT_TRUE(des->m_Flag->activeSelf());
    EXPECT_FALSE(des->m_DoubleFlag->activeSelf());
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // The used slot takes the colour at index 1, the team of the building that links, not that of
    // its target in team 2. The free slot stays white.
    EXPECT_EQ(des->m_LinkColor[0]->color, ConfigColor::i()->m_Buildings[1]);
    EXPECT_EQ(des->m_LinkColor[1]->color, engine::colors::white);

    // 12 + 48 is exactly the maximum of 60, where the label changes from the number to "Max".
    Info(1).AddScoreTeam(48, 1, HumanType::Noirmal, nullptr);
    EXPECT_EQ(des->m_Count->text(), "Max");

    // The 12-second element, on real time.
    Step(1);
    EXPECT_TRUE(des->m_Hide->activeSelf());
    // 48 frames of 0.25 s make the 12 seconds after which the element hides.
    Step(12 * 4, 0.25f);
    EXPECT_FALSE(des->m_Hide->activeSelf());

    // Shown and hidden with its building.
    Building(1)->gameObject().SetActive(false);
    EXPECT_FALSE(des->gameObject().activeSelf());
}

TEST_F(BuildingRules, TheLabelFollowsItsBuildingOnTheScreen) {
    ConfigBuilding::i()->Score = {10, 20, 40};
    // The size is fixed because the checks are in pixels: a width of 1080 puts the middle at 540.
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* eye = app->scene().CreateObject("Camera");
    eye->transform().SetPosition({0, 20, -12});
    eye->transform().LookAt({0, 0, 0});
    eye->AddComponent<engine::Camera>();
    // The camera stands at z -12 and looks at the origin. Building 1 at x 3 is therefore in view
    // on the right, and building 2 at z -60 is behind it.
    ASSERT_TRUE(Load(Buildings({B(1, 1, 15, 60, 3, 2), B(2, 2, 5, 60, 0, -60)})));
    Step();
    auto* label = dynamic_cast<engine::RectTransform*>(&Building(1)->m_itemBuildDes->transform());
    ASSERT_NE(label, nullptr);
    const glm::vec3 screen = CommonFunction::Pos3DToScreenPosition(&Building(1)->transform());
    EXPECT_GT(screen.x, 540.0f);  // right of the middle
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, screen.x);
    // Score 15 gives two floors, and each lifts the label by 12, so it stands 24 above the
    // projected point.
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, screen.y + 12.0f * 2);  // two floors
    // Behind the camera the label goes far off the screen.
    auto* behind = dynamic_cast<engine::RectTransform*>(&Building(2)->m_itemBuildDes->transform());
    // The absolute value is compared, so the label may leave on either side.
    EXPECT_EQ(std::abs(behind->anchoredPosition().x), 1000000.0f);
}

}  // namespace
}  // namespace battletest
