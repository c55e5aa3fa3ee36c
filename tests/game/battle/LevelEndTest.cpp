// The strength bar's shares and the end of a level: win, loss shown once, a neutral
// building left, a city that ends at load, and nothing after the end.
#include "engine/ui/Image.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Plays small cities to their end and checks who won, how often a result panel came up and what is
// left on the map. SetUp stretches growth and soldier intervals to 1000, so scores change where a
// test changes them, and installs hooks that record won levels in `wins` and shown panels in
// `panels`, as name plus outcome ("PanelWin:win"). A test loads a city, moves buildings between
// teams by Hit or by real soldiers, then reads those lists and data(). A change of team alone does
// not end a level; a score write or the load does.
class LevelEnd : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Set after BattleFixture::SetUp, since a reset of the configuration records there would
        // lose these values.
        ConfigTime::i()->m_ScoreDur = 1000.0f;
        ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 1000};
        // Both hooks capture the fixture, so they must not outlive the test.
        BattleHooks::SendWinLevel = [this](int level) { wins.push_back(level); };
        BattleHooks::InitResultPanel = [this](engine::GameObject& panel, bool win) {
            panels.push_back(panel.name() + (win ? ":win" : ":lost"));
        };
    }
    // A bar with one image per team of `rank`, as the in-game screen will carry it.
    ItemProgress* MakeBar(const std::vector<int>& rank) {
        engine::GameObject* go =
            app->scene().CreateObject("Bar", LayerControl::LayerWindowUI.get());
        // The object stays inactive until rank and images are both filled, so the component never
        // becomes active with half of its data.
        go->SetActive(false);
        auto* bar = go->AddComponent<ItemProgress>();
        bar->m_rank = rank;
        for (std::size_t i = 0; i < rank.size(); ++i)
            bar->m_Buildings.emplace_back(
                app->scene().CreateObject("Fill", &go->transform())->AddComponent<engine::Image>());
        go->SetActive(true);
        return bar;
    }
    // Each strike takes one point from a building of another team. A building with score 1
    // therefore needs two: the first brings it to 0 and to nobody, the second gives it to `team`.
    static void Hit(int id, int team, int times = 1) {
        for (int i = 0; i < times; ++i) Info(id).AddScoreTeam(1, team, HumanType::Noirmal, nullptr);
    }
    std::vector<int> wins;
    std::vector<std::string> panels;
};

TEST_F(LevelEnd, TheBarStacksEachTeamsShare) {
    struct Case {
        const char* what;
        std::vector<std::string> city;
        std::vector<float> fills;
    };
    // Each fill is the running sum of the shares up to that team: 30 of 40 gives 0.75, and 30 + 10
    // of 40 gives 1.0. Team 3 adds nothing in either case, but a team that holds a building at
    // score 0 still gets the running sum, while one without a building gets 0.
    const Case cases[] = {
        {"team 3 present at 0",
         {B(1, 1, 30, 60), B(2, 2, 10, 60, 5), B(3, 3, 0, 60, 0, 5)},
         {0.75f, 1.0f, 1.0f}},
        {"team 3 owning nothing",
         {B(1, 1, 30, 60), B(2, 2, 10, 60, 5), B(3, 0, 0, 60, 0, 5)},
         {0.75f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The bar has to exist before the load, because its fills are read right after it, without
        // a frame in between.
        ItemProgress* bar = MakeBar({1, 2, 3});
        ASSERT_TRUE(Load(Buildings(c.city))) << c.what;
        for (std::size_t i = 0; i < c.fills.size(); ++i)
            EXPECT_FLOAT_EQ(bar->m_Buildings[i]->fillAmount(), c.fills[i])
                << c.what << " image " << i;
        EXPECT_EQ(ItemProgress::Shares({1, 2, 3}), c.fills) << c.what;
        // Destruction waits for the end of the frame, so the step removes this bar before the next
        // case makes its own.
        engine::Destroy(&bar->gameObject());
        Step();
    }
}

TEST_F(LevelEnd, TakingTheLastBuildingWinsAndClearsTheCity) {
    // Soldiers are needed here, so the interval comes down to half a second. Building 2 has score
    // 1 and falls to the first few that arrive within the six seconds.
    ConfigTime::i()->m_BattleDur = {0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_TRUE(Load(Buildings({B(1, 1, 30, 60, -4), B(2, 2, 1, 60, 4)}), 7));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    Run(6.0f, 0.125f);  // real soldiers walk over and take it
    EXPECT_TRUE(data().IsGameOver);
    EXPECT_EQ(data().m_LevelResult, LevelResult::Win);
    EXPECT_EQ(wins, std::vector<int>{7});
    EXPECT_EQ(panels, std::vector<std::string>{"PanelWin:win"});
    EXPECT_EQ(CountUnder(LayerControl::LayerWindowUI, "PanelWin"), 1);
    EXPECT_TRUE(data().m_itemBuildings.empty());
    EXPECT_TRUE(ItemHuman::groupHuman.empty() || ItemHuman::CountOfTeam(1) == 0);
    EXPECT_EQ(CountUnder(LayerControl::Link, "ItemPitchLink"), 0);  // the restart group went
    // Soldiers that arrived wait, parked, for the next city; none is left on the map.
    int soldiersOnMap = 0;
    // Parked soldiers may still be children of the layer, so only those that are active and not
    // queued for destruction count as being on the map.
    for (const engine::Transform* child : LayerControl::Human->children())
        if (child->gameObject().name() == "ItemHuman" && child->gameObject().activeInHierarchy() &&
            !child->gameObject().IsDestroyQueued())
            ++soldiersOnMap;
    EXPECT_EQ(soldiersOnMap, 0);
    // The buildings stay, frozen at 0; more writes change nothing.
    ItemBuilding* b = ItemBuilding::m_loopItems.front().get();
    EXPECT_EQ(b->info()->Score, 0);
    b->info()->Set_m_Score(5);
    Run(2.0f);
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(CountUnder(LayerControl::LayerWindowUI, "PanelWin"), 1);
}

TEST_F(LevelEnd, LosingTheLastBuildingShowsTheLostPanelOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> city;
    };
    const Case cases[] = {
        {"two opponent teams left", {B(1, 1, 1, 60), B(2, 2, 10, 60, 5), B(3, 3, 10, 60, 0, 5)}},
        {"one opponent team left", {B(1, 1, 1, 60), B(2, 2, 10, 60, 5)}},
    };
    for (const Case& c : cases) {
        panels.clear();
        wins.clear();
        ASSERT_TRUE(Load(Buildings(c.city))) << c.what;
        // The player's one building has score 1, so the second strike hands it to team 2 and
        // leaves the player with nothing.
        Hit(1, 2, 2);  // to nobody, then taken
        EXPECT_TRUE(data().IsGameOver) << c.what;
        EXPECT_EQ(data().m_LevelResult, LevelResult::Lost) << c.what;
        EXPECT_EQ(panels, std::vector<std::string>{"PanelLost:lost"}) << c.what;
        EXPECT_TRUE(wins.empty()) << c.what;
        // The panel of this case is removed, and the step carries that out, so that the next case
        // starts with an empty window layer.
        for (engine::Transform* child : LayerControl::LayerWindowUI->children())
            if (child->gameObject().name() == "PanelLost") engine::Destroy(&child->gameObject());
        Step();
    }
}

TEST_F(LevelEnd, ANeutralBuildingLeftKeepsTheLevelGoing) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 30, 60), B(2, 2, 1, 60, 5), B(3, 0, 5, 60, 0, 5)})));
    // The opponent's last building falls, but neutral building 3 still stands in the way of a win.
    // The score write below makes the level judge itself again.
    Hit(2, 1, 2);
    EXPECT_EQ(Info(2).m_team(), 1);
    Info(1).Set_m_Score(31);
    EXPECT_FALSE(data().IsGameOver);
    Hit(3, 1);  // 5 -> 4, still neutral
    EXPECT_FALSE(data().IsGameOver);
    // Four strikes bring the score from 4 to 0, the fifth takes the building.
    Hit(3, 1, 5);  // to nobody, then taken
    EXPECT_EQ(Info(3).m_team(), 1);
    // A team change raises no bar event: the end comes with the next score write.
    EXPECT_FALSE(data().IsGameOver);
    Info(1).Set_m_Score(32);
    EXPECT_TRUE(data().IsGameOver);
    EXPECT_EQ(panels, std::vector<std::string>{"PanelWin:win"});
}

TEST_F(LevelEnd, ACityCanEndAtLoad) {
    struct Case {
        const char* what;
        std::vector<std::string> city;
        LevelResult result;
        std::vector<std::string> panels;
    };
    // A neutral building holds up a win but not a loss: in the first case the player owns nothing
    // and has lost, although building 2 belongs to nobody.
    const Case cases[] = {
        {"no building of the player",
         {B(1, 2, 10, 60), B(2, 0, 10, 60, 5)},
         LevelResult::Lost,
         {"PanelLost:lost"}},
        {"every building the player's",
         {B(1, 1, 10, 60), B(2, 1, 10, 60, 5)},
         LevelResult::Win,
         {"PanelWin:win"}},
        {"one opponent holding all",
         {B(1, 2, 10, 60), B(2, 2, 10, 60, 5)},
         LevelResult::Lost,
         {"PanelLost:lost"}},
    };
    for (const Case& c : cases) {
        panels.clear();
        ASSERT_TRUE(Load(Buildings(c.city))) << c.what;
        EXPECT_TRUE(data().IsGameOver) << c.what;
        EXPECT_EQ(data().m_LevelResult, c.result) << c.what;
        EXPECT_EQ(panels, c.panels) << c.what;
    }
}

TEST_F(LevelEnd, TheBarWorksWithoutItsTemplate) {
    // No bar template is registered: loading makes a bare one that still judges the end.
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60), B(2, 2, 1, 60, 5)})));
    ASSERT_NE(ItemProgress::Live(), nullptr);
    // The capture leaves the player with both buildings, and the score write after it makes the
    // bare bar judge the level.
    Hit(2, 1, 2);
    Info(1).Set_m_Score(11);
    EXPECT_EQ(data().m_LevelResult, LevelResult::Win);
}

}  // namespace
}  // namespace battletest
