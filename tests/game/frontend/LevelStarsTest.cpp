// Stars and bests on the shipped content, headless: the three rules, the bests a win may
// raise (and only raise) under their own keys, the par times of the shipped record, the
// win panel revealing only the stars earned, the map of cities listing the cities up to
// the counter with their bests, and a city won played again from it for the replay reward
// without moving the counter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/battle/Data.h"
#include "game/framework/LocalData.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalKey.h"
#include "game/frontend/FrontendComponents.h"
#include "game/frontend/GameAutomation.h"
#include "game/frontend/ItemCityNode.h"
#include "game/frontend/LevelStars.h"
#include "game/frontend/PanelCityMap.h"
#include "game/frontend/PanelMain.h"
#include "game/frontend/PanelWin.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigStars.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace {

class Stars : public contenttest::ShippedGameFixture {
  protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        FrontendComponents::InstallHooks();
        ASSERT_TRUE(LoadManager::Load("GameRoot"));
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        ShippedGameFixture::TearDown();
    }
    // Wins city `city` with the counter at `counter`, `seconds` after its loading and
    // with `lost` of the player's buildings taken meanwhile.
    PanelWin* Win(int city, int counter, float seconds, int lost) {
        LocalData::SetInt(LocalKey::NewLevel, counter);
        Data& data = Data::Instance();
        data.CityInxde = city;
        data.LevelID = city;
        data.LevelTime = engine::Time::time() - seconds;
        data.m_BuildingsLost = lost;
        PanelWin* panel = PanelWin::Create();
        EXPECT_NE(panel, nullptr);
        if (panel) panel->SetInit();
        return panel;
    }
    static float Par(int level) { return ConfigStars::i()->ParTime(level); }
    // A new run over the same store: caches forgotten.
    static void Restart() { LocalData::ResetCaches(); }
};

TEST(StarRules, EachRuleGivesItsStar) {
    struct Case {
        float time;
        int lost;
        bool par, none;
    };
    // The third star asks the second's par time as well: a slow win is one star.
    for (const Case c : {Case{40.0f, 0, true, true}, Case{60.0f, 0, true, true}, Case{60.1f, 0, false, false},
                         Case{30.0f, 1, true, false}, Case{200.0f, 4, false, false}}) {
        const auto earned = LevelStars::Earned({c.time, c.lost}, 60.0f);
        EXPECT_TRUE(earned[0]) << "a win is a star";
        EXPECT_EQ(earned[1], c.par) << c.time << " s against a par of 60 s";
        EXPECT_EQ(earned[2], c.none) << c.time << " s, " << c.lost << " lost";
    }
}

TEST_F(Stars, TheShippedParTimesComeFromTheRecordAndLevelsPastItTakeTheDefault) {
    const ConfigStars* record = ConfigStars::i();
    ASSERT_NE(record, nullptr);
    ASSERT_GE(record->m_ParTime.size(), 146u) << "one par time per shipped level";
    for (int level = 1; level <= 146; ++level) EXPECT_GE(Par(level), 30.0f) << level;
    EXPECT_EQ(Par(147), record->m_DefaultParTime);
    EXPECT_EQ(Par(0), record->m_DefaultParTime);
}

TEST(StarRecord, ValuesThatAreNoTimeOrNoRewardKeepTheDefaults) {
    ConfigStars record;
    record.Read(nlohmann::json::parse(R"({"m_ParTime": [50, 0, -3, 70], "m_DefaultParTime": 90, "m_ReplayGold": -5})"));
    EXPECT_EQ(record.ParTime(1), 50.0f);
    EXPECT_EQ(record.ParTime(2), 90.0f) << "a par of 0 would give the star to no one";
    EXPECT_EQ(record.ParTime(3), 90.0f);
    EXPECT_EQ(record.ParTime(4), 70.0f);
    EXPECT_EQ(record.ParTime(5), 90.0f);
    EXPECT_EQ(record.m_ReplayGold, 0);
    ConfigStars wrongType;
    wrongType.Read(nlohmann::json::parse(R"({"m_ParTime": "fast", "m_DefaultParTime": "slow"})"));
    EXPECT_TRUE(wrongType.m_ParTime.empty());
    EXPECT_EQ(wrongType.m_DefaultParTime, 120.0f);
}

// A best only ever improves, each of its two figures on its own; "new best" is said only
// when an earlier win's best was beaten.
TEST_F(Stars, TheBestsOfALevelOnlyImproveAndAreStoredWithTheWin) {
    const float par = Par(4);
    struct Step {
        float seconds;
        int lost;
        int stars, bestStars;
        float bestTime;
        bool newBest;
    };
    const Step steps[] = {
        {par + 20.0f, 2, 1, 1, par + 20.0f, false},  // the first win: slow and with a loss
        {par - 5.0f, 1, 2, 2, par - 5.0f, true},     // within the par time, one lost
        {par - 3.0f, 0, 3, 3, par - 5.0f, true},     // whole, a little slower: stars raised, time kept
        {par + 5.0f, 0, 1, 3, par - 5.0f, false},    // worse in both: nothing changes
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        PanelWin* panel = Win(4, 4, s.seconds, s.lost);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->stars().stars, s.stars);
        EXPECT_EQ(panel->stars().newBest, s.newBest);
        EXPECT_EQ(panel->m_NewBest->gameObject().activeSelf(), s.newBest);
        Restart();  // what the store holds, not what the run remembers
        EXPECT_EQ(LevelStars::BestStars(4), s.bestStars);
        EXPECT_FLOAT_EQ(LevelStars::BestTime(4), s.bestTime);
        panel->Btn_Close();
        app->StepFrames(30);
    }
    EXPECT_EQ(Data::Instance().NewLevel(), 5) << "the counter moves as it always did";
    EXPECT_EQ(LevelStars::BestStars(3), 0) << "no other level is touched";
    EXPECT_EQ(LevelStars::BestStars(5), 0);
}

TEST_F(Stars, TheWinPanelRevealsOnlyTheStarsEarnedAndSpellsOutTheRules) {
    const float par = Par(6);
    PanelWin* panel = Win(6, 6, par - 1.0f, 1);
    ASSERT_NE(panel, nullptr);
    app->StepFrames(120);  // the whole reveal
    ASSERT_EQ(panel->m_Show.size(), 4u);
    EXPECT_TRUE(panel->m_Show[0].m_Items.front()->activeSelf()) << "won";
    EXPECT_TRUE(panel->m_Show[1].m_Items.front()->activeSelf()) << "within the par time";
    EXPECT_FALSE(panel->m_Show[2].m_Items.front()->activeSelf()) << "a building lost: the star stays empty";
    EXPECT_TRUE(panel->m_Show[3].m_Items.front()->activeSelf()) << "the shine still comes";
    ASSERT_EQ(panel->m_Rules.size(), 3u);
    EXPECT_EQ(panel->m_Rules[1]->text(), std::to_string(static_cast<int>(par)) + " 秒内获胜");
    EXPECT_EQ(panel->m_Time->text(), "用时 " + PanelWin::TimeText(par - 1.0f) + " 秒");
    const auto state = nlohmann::json::parse(GameAutomation::StateJson());
    EXPECT_EQ(state["win"]["stars"], 2);
    EXPECT_EQ(state["levels"]["6"]["stars"], 2);
}

class CityMap : public Stars {
  protected:
    // A player at counter 40 who has won cities 1 to 39, city n with n % 3 + 1 stars.
    void SetUp() override {
        Stars::SetUp();
        LocalData::SetInt(LocalKey::NewLevel, 40);
        for (int level = 1; level < 40; ++level) {
            LocalData::SetInt(LevelStars::StarsKey + std::to_string(level), level % 3 + 1);
            LocalData::SetFloat(LevelStars::BestTimeKey + std::to_string(level), 30.0f + static_cast<float>(level));
        }
    }
    static std::vector<ItemCityNode*> Nodes(PanelCityMap& map) {
        std::vector<ItemCityNode*> nodes;
        for (const auto& row : map.m_List->m_pool)
            if (auto* node = dynamic_cast<ItemCityNode*>(row.get()); node && node->gameObject().activeSelf())
                nodes.push_back(node);
        return nodes;
    }
};

TEST_F(CityMap, ListsEveryCityToTheCounterWithItsBestsAndOpensOnTheCounters) {
    PanelCityMap* map = PanelCityMap::Create();
    ASSERT_NE(map, nullptr);
    map->SetInit();
    app->Step();
    ASSERT_EQ(map->m_List->m_InfoList.size(), 40u);
    const auto shown = map->m_List->ShownRows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 39), shown.end()) << "the counter's city is in view";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 0), shown.end()) << "the first cities are scrolled away";
    const auto nodes = Nodes(*map);
    ASSERT_FALSE(nodes.empty());
    for (ItemCityNode* node : nodes) {
        const CityNodeInfo& info = node->info();
        SCOPED_TRACE(info.level);
        EXPECT_EQ(node->m_Number->text(), std::to_string(info.level));
        EXPECT_EQ(info.current, info.level == 40);
        EXPECT_EQ(info.stars, info.level == 40 ? 0 : info.level % 3 + 1);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(node->m_Stars[static_cast<std::size_t>(s)]->sprite->name, s < info.stars ? "UI_Star" : "UI_StarEmpty");
    }
}

TEST_F(CityMap, ACityWonPlaysAgainForTheReplayRewardAndTheCounterStays) {
    EXPECT_FALSE(PanelCityMap::PlayCity(41)) << "a city past the counter is not reached";
    EXPECT_FALSE(PanelCityMap::PlayCity(0));
    PanelCityMap* map = PanelCityMap::Create();
    ASSERT_NE(map, nullptr);
    map->SetInit();
    ASSERT_TRUE(PanelCityMap::PlayCity(7));
    app->Step();
    EXPECT_EQ(PanelCityMap::Current(), nullptr) << "the map goes as the city opens";
    Data& data = Data::Instance();
    EXPECT_EQ(data.CityInxde, 7);
    EXPECT_TRUE(data.isMapReplay);
    const int gold = data.UserGold();
    // Won fast and whole: its best rises, the counter does not move, the replay reward is paid.
    data.LevelTime = engine::Time::time() - 10.0f;
    data.m_BuildingsLost = 0;
    PanelWin* panel = PanelWin::Create();
    ASSERT_NE(panel, nullptr);
    panel->SetInit();
    EXPECT_EQ(data.UserGold() - gold, ConfigStars::i()->m_ReplayGold);
    EXPECT_NE(ConfigStars::i()->m_ReplayGold, ConfigAward::i()->m_Gold) << "the shipped replay reward is the smaller one";
    EXPECT_EQ(panel->m_gold->text(), std::to_string(ConfigStars::i()->m_ReplayGold));
    EXPECT_EQ(LevelStars::BestStars(7), 3);
    EXPECT_FLOAT_EQ(LevelStars::BestTime(7), 10.0f);
    EXPECT_TRUE(panel->stars().newBest);
    EXPECT_EQ(data.NewLevel(), 40);
    // The menu's start plays the counter's city again, paying the full reward.
    panel->Btn_NextCity();
    app->StepFrames(30);
    PanelMain* menu = nullptr;
    for (engine::Transform* child : LayerControl::LayerWindowUI->children())
        if (auto* m = child->gameObject().GetComponent<PanelMain>()) menu = m;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_StartLevel->text(), "关卡 40");
    menu->Btn_Start();
    EXPECT_FALSE(data.isMapReplay);
    EXPECT_EQ(data.CityInxde, 40);
}

}  // namespace
