// City loading: the steps in their order, names and placement, robots and trees, the
// pools across cities, levels above 146, the tutorial and banner steps, the level-state
// helpers, and broken level descriptions.
#include "game/battle/ItemBuildDes.h"
#include "game/framework/LocalKey.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// The helpers below write JSON fragments that the tests join with the fixture's Buildings and B
// into a whole city text, so each case states its own level instead of leaning on a shared file.
class CityLoading : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // These lines write over what the base set-up leaves, so they must follow it. 1000 is far
        // above the 1 and 2 passed to Run in these tests, while 0.25 is well below the 1.0 that
        // the two-load test runs before it needs soldiers on the field.
        ConfigTime::i()->m_ScoreDur = 1000.0f;
        ConfigTime::i()->m_BattleDur = {0.25f, 0.25f, 0.25f, 0.25f};
    }
    // One list takes the entries of three different events, so their order relative to each other
    // can be compared in a single check.
    struct Recorder {
        std::vector<std::string> seen;
        // The pointer form of any_cast gives null on a payload of another type, so a wrong or
        // empty argument is recorded as "none" instead of throwing. The last number is how many
        // buildings stood when the event came: "city:3:0" means three described, none placed yet.
        void City(const std::any& a) {
            const auto* city = std::any_cast<std::shared_ptr<CityInfo>>(&a);
            seen.push_back(std::string("city:") +
                           (city && *city ? std::to_string((*city)->m_Buildings.size()) : "none") +
                           ":" + std::to_string(Data::Instance().m_itemBuildings.size()));
        }
        // Progress events sent while IsLoadingFishing is off leave no entry, so a "progress" entry
        // also proves that the flag was raised before the event went out.
        void Progress(const std::any&) {
            if (Data::Instance().IsLoadingFishing) seen.push_back("progress");
        }
        void Panel(const std::any&) { seen.push_back("panel"); }
    };
    // std::to_string writes six decimals, so {1, 0, -2} becomes [1.000000, 0.000000, -2.000000].
    // An argument given as {} is a zero vector, which the tests use for "no rotation".
    static std::string Obstacle(glm::vec3 p, glm::vec3 r, glm::vec3 s) {
        auto v = [](glm::vec3 x) {
            return "[" + std::to_string(x.x) + ", " + std::to_string(x.y) + ", " +
                   std::to_string(x.z) + "]";
        };
        return "{\"obstacles_pos\": " + v(p) + ", \"obstacles_rot\": " + v(r) +
               ", \"obstacles_scale\": " + v(s) + "}";
    }
    // The single action names buildings 9 and 5 whatever city it is put in. A city without one of
    // them still loads, as the absent-building case in BrokenLevelDescriptions expects, so the
    // entry can be reused for any set of ids.
    static std::string Robot(int team) {
        return "{\"team\": " + std::to_string(team) +
               ", \"minDecisionMakingTime\": 1, \"maxDecisionMakingTime\": 3, \"allowTakeover\": "
               "true, \"botActions\": "
               "[{\"actionType\": 0, \"waitTime\": 2, \"fromBuildingID\": 9, \"toBuildingID\": "
               "5}]}";
    }
};

TEST_F(CityLoading, StepsRunInOrderAndNameAndPlaceEverything) {
    Recorder events;
    DispathMethod::registerEvent("PanelLevelBtnEventCity", MethodDelgate(&events, &Recorder::City));
    DispathMethod::registerEvent(ItemProgress::EventUIUpdate,
                                 MethodDelgate(&events, &Recorder::Progress));
    DispathMethod::registerEvent("PanelGameEventUpdata", MethodDelgate(&events, &Recorder::Panel));
    std::vector<std::string> hooks, sounds;
    // The building count is part of the text to pin the order: "robot3:0" can only appear if the
    // robot of team 3 is made before the first building enters m_itemBuildings.
    BattleHooks::CreateRobot = [&](const std::shared_ptr<RobotInfo>& r) {
        hooks.push_back("robot" + std::to_string(r->team) + ":" +
                        std::to_string(data().m_itemBuildings.size()));
    };
    BattleHooks::SetEntryTree = [&](ItemBuilding& b, int level) {
        hooks.push_back("entry" + std::to_string(b.info()->id) + ":" + std::to_string(level));
    };
    BattleHooks::EnableMainTree = [&](ItemBuilding& b) {
        hooks.push_back("main" + std::to_string(b.info()->id));
    };
    BattleHooks::EntryLevel = [&](int level) {
        hooks.push_back("entryLevel" + std::to_string(level));
    };
    BattleHooks::PlayAudioDic = [&](std::string_view key) { sounds.emplace_back(key); };

    Step(10);  // the clocks move, so the load times can be told apart from zero
    // The ids 5, 2, 9 are deliberately out of numeric order: the later checks then tell a load
    // that follows the description from one that sorts by id.
    const std::string city =
        Buildings({B(5, 1, 10, 60, -3, 1), B(2, 3, 10, 60, 3, 2), B(9, 2, 10, 60, 0, 6, 2)},
                  "\"m_Robots\": [" + Robot(3) + "], \"m_Obstacles\": [" +
                      Obstacle({1, 0, -2}, {0, 30, 0}, {2, 1, 3}) + ", " +
                      Obstacle({-2, 0, -5}, {0, 0, 0}, {1, 1, 1}) + "]");
    ASSERT_TRUE(Load(city, 12));

    EXPECT_EQ(events.seen, (std::vector<std::string>{"city:3:0", "progress", "panel"}));
    // Building 9's team setter (team 2, no robot) already starts its main tree once.
    EXPECT_EQ(hooks, (std::vector<std::string>{"robot3:0", "entry5:12", "main5", "entry2:12",
                                               "main9", "entry9:12", "main9", "entryLevel12"}));
    // Placing buildings goes through the same team setter that play uses, yet a load must not ask
    // this hook for a sound.
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(data().CityInxde, 12);
    EXPECT_EQ(data().LevelID, 12);
    EXPECT_EQ(data().m_RobotID, std::vector<int>{3});
    EXPECT_TRUE(data().IsLoadingFishing);
    // The two stamps come from different clocks, LevelTime from the scaled one and levelTimePoint
    // from the unscaled one, so they are not interchangeable once the time scale differs from 1.
    EXPECT_FLOAT_EQ(data().LevelTime, engine::Time::time());
    EXPECT_FLOAT_EQ(data().levelTimePoint, engine::Time::unscaledTime());
    EXPECT_GT(data().LevelTime, 0.0f);

    ASSERT_EQ(data().m_itemBuildings.size(), 3u);
    const int ids[] = {5, 2, 9};
    for (int k = 0; k < 3; ++k) {
        ItemBuilding* b = data().m_itemBuildings[static_cast<std::size_t>(k)].get();
        EXPECT_EQ(b->info()->id, ids[k]);
        EXPECT_EQ(b->gameObject().name(), "建筑物" + std::to_string(ids[k]));
        EXPECT_EQ(b->transform().parent(), LayerControl::Buildings.get());
        EXPECT_EQ(b->transform().localPosition(), b->info()->m_Pos);
        // The back pointer must lead to this very component, so code that holds only the info can
        // reach its building.
        EXPECT_EQ(b->info()->m_Owner.get(), b);
        // ClearData sets info()->Score to 0, as LevelStateHelpers shows; on a shared record that
        // would change the loaded description as well.
        EXPECT_NE(b->info(),
                  data().m_cityInfo->m_Buildings[static_cast<std::size_t>(k)].get());  // a copy
    }
    // Both entries are checked because switching on the right model is not enough: the other one
    // must be off, or building 9 would show two at once.
    EXPECT_TRUE(Building(9)->m_type[1]->activeSelf());  // the attack model
    EXPECT_FALSE(Building(9)->m_type[0]->activeSelf());
    EXPECT_FALSE(Building(5)->m_type[0]->activeSelf());
    EXPECT_EQ(data().GetBuildingsByTeam(3).size(), 1u);

    ASSERT_EQ(data().m_itemObstacles.size(), 2u);
    ItemObstacles* o = data().m_itemObstacles[0].get();
    EXPECT_EQ(o->gameObject().name(), "障碍物1");
    EXPECT_EQ(data().m_itemObstacles[1]->gameObject().name(), "障碍物2");
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(1, 0, -2)), 0.0f, 1e-5f);
    // The angle is read back from the stored rotation, which costs some float precision, so it
    // gets a tolerance. The scale is stored as given and can be compared exactly.
    EXPECT_NEAR(o->transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 1, 3));
    EXPECT_EQ(o->m_Info, data().m_cityInfo->m_Obstacles[0]);  // the record itself
    EXPECT_EQ(o->m_Info->owner(), &o->gameObject());
}

// The first city is made larger than the second and is put to work before it is replaced, so
// leftovers in the pools, links or soldiers would show up in the counts.
TEST_F(CityLoading, TwoLoadsInARowLeaveNothingOfTheFirstCity) {
    const std::string first = Buildings(
        {B(1, 1, 30, 60, -6), B(2, 2, 10, 60, 6), B(3, 3, 10, 60, 0, 6), B(4, 0, 5, 60, 0, -6),
         B(5, 2, 5, 60, 6, 6)},
        "\"m_Robots\": [" + Robot(3) + "], \"m_Obstacles\": [" +
            Obstacle({0, 0, 3}, {}, {1, 1, 1}) + ", " + Obstacle({3, 0, 3}, {}, {1, 1, 1}) + "]");
    ASSERT_TRUE(Load(first));
    // Links in both directions give the later LinkItem, LinkItemPassivity and LinkHuman checks
    // something to clear; on an idle city they would pass without proving anything.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(1)));
    Run(1.0f, 0.125f);
    // Without soldiers on the field at this point, the zero count after the second load would mean
    // nothing, so the test stops here if none has set out.
    ASSERT_GT(ItemHuman::CountOfTeam(1), 0);
    // A copy, because the second load refills m_itemBuildings; the old references are needed to
    // see which pooled object was handed out for which place.
    const std::vector<engine::Ref<ItemBuilding>> firstBuildings = data().m_itemBuildings;

    const std::string second =
        Buildings({B(7, 1, 10, 60, -2), B(8, 2, 10, 60, 2), B(9, 0, 10, 60, 0, 4)},
                  "\"m_Obstacles\": [" + Obstacle({0, 0, -3}, {}, {1, 1, 1}) + "]");
    ASSERT_TRUE(Load(second));
    std::vector<int> ids;
    for (const auto& ref : data().m_itemBuildings) ids.push_back(ref->info()->id);
    EXPECT_EQ(ids, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(data().m_itemObstacles.size(), 1u);
    EXPECT_TRUE(data().m_RobotID.empty());
    EXPECT_TRUE(ItemHuman::LinkHuman.empty());
    for (const auto& ref : data().m_itemBuildings) {
        EXPECT_TRUE(ref->info()->LinkItem.empty());
        EXPECT_TRUE(ref->info()->LinkItemPassivity.empty());
    }
    // The pool: three of the five reused in order, two left inactive.
    EXPECT_EQ(ItemBuilding::m_loopItems.size(), 5u);
    ASSERT_EQ(ItemBuilding::m_recycleItem.size(), 2u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(data().m_itemBuildings[static_cast<std::size_t>(k)],
                  firstBuildings[static_cast<std::size_t>(k)]);
    for (const auto& ref : ItemBuilding::m_recycleItem)
        EXPECT_FALSE(ref->gameObject().activeSelf());
    for (const auto& ref : ItemBuilding::m_recycleItem)
        EXPECT_FALSE(ref->m_itemBuildDes->gameObject().activeSelf());
    // Two obstacles were made for the first city and the second needs one, so the pool still knows
    // 2 and keeps 1 waiting.
    EXPECT_EQ(ItemObstacles::m_loopItems.size(), 2u);
    EXPECT_EQ(ItemObstacles::m_recycleItem.size(), 1u);
    // A frame has to pass before the layers are counted, just as the deleted obstacle in
    // LevelStateHelpers is checked only after a step.
    Step();
    EXPECT_EQ(CountUnder(LayerControl::Link, "ItemPitchLink"), 0);
    EXPECT_EQ(CountUnder(LayerControl::Human, "ItemHuman"), 0);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 0);

    // Three buildings, then five: three reused, two made.
    ASSERT_TRUE(Load(first));
    // The five needed are the three that the second city gives back plus the two waiting in
    // m_recycleItem, so the number known to the pool stays 5 and the waiting list runs empty.
    EXPECT_EQ(ItemBuilding::m_loopItems.size(), 5u);
    EXPECT_TRUE(ItemBuilding::m_recycleItem.empty());
    // Exactly one entry: the robot list is rebuilt by each load, not added to, although this city
    // has now been loaded twice.
    EXPECT_EQ(data().m_RobotID, std::vector<int>{3});
}

TEST_F(CityLoading, LevelsAboveOneHundredFortySixDrawADescriptionFromFiftyTo144) {
    std::set<int> drawn;
    // The draw is random, so the test repeats it. If the 95 values from 50 to 144 are equally
    // likely, six equal draws have a chance of (1/95)^5, about one in 7.7 billion, which keeps the
    // last check from failing by luck.
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(CityFun::LoadLevel(147));
        // The two numbers part ways here: CityInxde keeps the level that was asked for, while
        // LevelID holds the one whose description was drawn.
        EXPECT_EQ(data().CityInxde, 147);
        EXPECT_GE(data().LevelID, 50);
        EXPECT_LE(data().LevelID, 144);
        EXPECT_EQ(data().m_cityInfo->m_Name, "Level_T1");
        drawn.insert(data().LevelID);
    }
    EXPECT_GT(drawn.size(), 1u);  // a replay draws again
}

TEST_F(CityLoading, ALevelIsFoundThroughTheLevelPathTable) {
    ASSERT_TRUE(CityFun::LoadLevel(3));
    EXPECT_EQ(data().m_cityInfo->m_Name, "Level_T1");
    EXPECT_EQ(data().CityInxde, 3);
    EXPECT_EQ(data().m_itemBuildings.size(), 3u);
    EXPECT_EQ(data().m_itemObstacles.size(), 1u);
}

TEST_F(CityLoading, WithoutADescriptionOnlyTheLevelNumberChanges) {
    ASSERT_TRUE(CityFun::LoadLevel(2));
    // Keeping the shared pointer allows a check by identity: after the refusal it must be the same
    // city object, not an equal one loaded again.
    const auto city = data().m_cityInfo;
    EXPECT_FALSE(CityFun::LoadingCity(nullptr, 5));
    // LevelID is set before the missing description is noticed, so it ends at 5 while CityInxde
    // still says 2. Code that runs after a refused load must not take the two as a pair.
    EXPECT_EQ(data().LevelID, 5);
    EXPECT_EQ(data().CityInxde, 2);
    EXPECT_EQ(data().m_cityInfo, city);
    EXPECT_EQ(data().m_itemBuildings.size(), 3u);
    EXPECT_FALSE(CityFun::LoadLevel(0));  // no level-path row
    EXPECT_EQ(data().CityInxde, 2);
}

TEST_F(CityLoading, TheTutorialStartsUnlessDoneAndTheBannerShowsFromLevelSeven) {
    std::vector<int> guides;
    int banners = 0;
    BattleHooks::StartGuide = [&](int excel) { guides.push_back(excel); };
    BattleHooks::ShowBanner = [&] { ++banners; };
    ASSERT_TRUE(CityFun::LoadLevel(1));
    EXPECT_EQ(guides, std::vector<int>{1});  // the shipped summary: level 1 uses sheet 1
    EXPECT_EQ(banners, 0);
    // The key is the prefix followed by the level number, and false means that the tutorial of
    // that level is done.
    LocalData::SetBool(std::string(LocalKey::IsGuideLevel) + "1", false);
    ASSERT_TRUE(CityFun::LoadLevel(1));
    EXPECT_EQ(guides.size(), 1u);
    // This moves the player's stored level while the city loaded next is still level 1. The banner
    // then appears, so it goes by the player's progress and not by the number passed to LoadLevel.
    data().SetNewLevel(7);
    ASSERT_TRUE(CityFun::LoadLevel(1));
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(guides.size(), 1u);  // no summary row for level 7
}

TEST_F(CityLoading, LevelStateHelpers) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4), B(3, 2, 10, 60, 0, 4)},
                               "\"m_Obstacles\": [" + Obstacle({0, 0, -3}, {}, {1, 1, 1}) + ", " +
                                   Obstacle({3, 0, -3}, {}, {1, 1, 1}) + ", " +
                                   Obstacle({6, 0, -3}, {}, {1, 1, 1}) + "]")));
    EXPECT_EQ(data().GetBuildingsById(4), nullptr);
    // Comparing addresses proves that no copy is handed out. A caller that loops over this list
    // while a building changes team is therefore looping over a list that changes under it.
    EXPECT_EQ(&data().GetBuildingsByTeam(2), &data().m_TeamitemBuildings[2]);  // the live list
    EXPECT_TRUE(data().GetBuildingsByTeam(5).empty());

    // Taken before the removal, because the indices shift afterwards and the references are the
    // only way left to tell which obstacle went and which one moved.
    engine::Ref<ItemObstacles> second = data().m_itemObstacles[1].get();
    engine::Ref<ItemObstacles> third = data().m_itemObstacles[2].get();
    data().DelegateObstacles(3);  // outside: nothing
    data().DelegateObstacles(-1);
    EXPECT_EQ(data().m_itemObstacles.size(), 3u);
    // The index counts from zero: of first, second and third, index 1 removes the second and
    // leaves first and third.
    data().DelegateObstacles(1);
    ASSERT_EQ(data().m_itemObstacles.size(), 2u);
    EXPECT_EQ(data().m_itemObstacles[1], third);  // later ones move forward
    // The removed object is gone only after the next frame; from then on a reference to it tests
    // as false.
    Step();
    EXPECT_FALSE(second);

    // The building id is part of the event name and is not read from the argument, so a separate
    // method per building is needed to record who was refreshed.
    struct Seen {
        std::vector<int> ids;
        void One(const std::any&) { ids.push_back(1); }
        void Two(const std::any&) { ids.push_back(2); }
        void Three(const std::any&) { ids.push_back(3); }
    } seen;
    DispathMethod::registerEvent("EventUIUpdateItemBuilding1", MethodDelgate(&seen, &Seen::One));
    DispathMethod::registerEvent("EventUIUpdateItemBuilding2", MethodDelgate(&seen, &Seen::Two));
    DispathMethod::registerEvent("EventUIUpdateItemBuilding3", MethodDelgate(&seen, &Seen::Three));
    data().UpdataAllBuilding();
    EXPECT_EQ(seen.ids, (std::vector<int>{1, 2, 3}));

    // Clearing stops the buildings and zeroes their scores without a refresh.
    seen.ids.clear();
    // ClearData empties the list in data(), so this copy is what still reaches the buildings
    // afterwards.
    const auto buildings = data().m_itemBuildings;
    // All three flags are raised first, so that finding them lowered can only be the work of
    // ClearData.
    data().isDoublePower = data().isSpeedUp = data().isWatchSpeedUp = true;
    data().ClearData();
    EXPECT_FALSE(data().isDoublePower || data().isSpeedUp || data().isWatchSpeedUp);
    EXPECT_TRUE(data().m_itemBuildings.empty() && data().m_itemObstacles.empty());
    EXPECT_TRUE(seen.ids.empty());
    EXPECT_EQ(buildings[0]->info()->Score, 0);
    // The score is 0 by now but the label was last drawn with 10. A building still listening would
    // redraw it on this event, so the unchanged "10" shows that it no longer does.
    DispathMethod::dispathEvent("EventUIUpdateItemBuilding1");  // unregistered from the building
    EXPECT_EQ(buildings[0]->m_itemBuildDes->m_Count->text(), "10");
}

// Broken descriptions: one clear line each, no crash; a refused level keeps the
// previous city.
TEST_F(CityLoading, BrokenLevelDescriptions) {
    struct Case {
        const char* level;
        bool loads;
        std::vector<const char*> inLine;  // texts the one error line holds
    };
    // The cases fall into two groups. A bad team, a bad id or an unreadable structure refuses the
    // whole level; a fault inside one field, an unknown type or an action naming an absent
    // building is reported and the level still loads.
    const Case cases[] = {
        {"Broken_TeamOutOfList",
         false,
         {"Broken_TeamOutOfList", "building 2", "team 6", "ConfigMaterial.m_Buildings"}},
        {"Broken_NegativeTeam",
         false,
         {"Broken_NegativeTeam", "building 2", "team -1", "ConfigMaterial.m_Buildings"}},
        {"Broken_DuplicateId", false, {"Broken_DuplicateId", "unique", "1 (2 times)"}},
        {"Broken_IdTooLarge", false, {"Broken_IdTooLarge", "1000 (outside 0 to 999)"}},
        {"Broken_NotAnObject", false, {"Broken_NotAnObject", "not a JSON object"}},
        {"Broken_NoBuildings", false, {"Broken_NoBuildings", "m_Buildings"}},
        {"Broken_Syntax", false, {"Broken_Syntax", "no such description"}},
        {"Broken_UnknownType",
         true,
         {"Broken_UnknownType", "building 3", "unknown building type 7"}},
        {"Broken_MissingField",
         true,
         {"Broken_MissingField", "building 3", "\"maxScore\" is missing"}},
        {"Broken_MistypedField",
         true,
         {"Broken_MistypedField", "building 3", "\"startScore\"", "\"ten\""}},
        {"Broken_ShortPosition",
         true,
         {"Broken_ShortPosition", "building 3", "\"m_Pos\"", "three numbers"}},
        {"Broken_ActionNamesAbsentBuilding",
         true,
         {"Broken_ActionNamesAbsentBuilding", "robot entry 1", "building 9"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a good city under level 8 with ids 40 and 41, and the broken one
        // is loaded as level 9. The level number, the ids and the building count then all tell
        // whether the old city stayed.
        ASSERT_TRUE(Load(Buildings({B(40, 1, 10, 60, -4), B(41, 2, 10, 60, 4)}), 8));
        const auto before = data().m_cityInfo;
        // The capture begins after the good city is loaded, so the lines counted belong to the
        // broken description alone.
        engine::Log::Capture log;
        const bool loaded = CityFun::LoadingCity(CityInfo::Load(c.level), 9);
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        // This has to be an ASSERT, since errors[0] is read right below and would be out of range
        // with no error line.
        ASSERT_EQ(errors.size(), 1u) << c.level;
        for (const char* text : c.inLine)
            EXPECT_NE(errors[0].find(text), std::string::npos) << c.level << ": " << errors[0];
        EXPECT_EQ(loaded, c.loads) << c.level;
        if (c.loads) {
            EXPECT_EQ(data().CityInxde, 9) << c.level;
            // The city before had two buildings, so three proves both that the new one took its
            // place and that the faulty building was kept instead of dropped.
            EXPECT_EQ(data().m_itemBuildings.size(), 3u) << c.level;
        } else {
            EXPECT_EQ(data().CityInxde, 8) << c.level;
            EXPECT_EQ(data().m_cityInfo, before) << c.level;
            EXPECT_NE(Building(40), nullptr) << c.level;
            EXPECT_TRUE(Building(40)->gameObject().activeSelf()) << c.level;
        }
    }
    // What loaded anyway is safe to play: the unknown type plays as a normal building.
    ASSERT_TRUE(CityFun::LoadingCity(CityInfo::Load("Broken_UnknownType"), 9));
    EXPECT_EQ(Info(3).type, 0);
    Run(2.0f);
}

// Scores come into 0 to BuildingInfo::kScoreLimit at load, whatever number the file holds,
// so growth, arrivals and the team totals never come near the integer limits.
TEST_F(CityLoading, ScoresAreBoundedAtLoad) {
    const std::string limit = std::to_string(BuildingInfo::kScoreLimit);
    struct Case {
        const char* startScore;  // as written in the file
        const char* maxScore;
        int start, max;  // as played
        std::vector<const char*> lines;  // the fields refused, one line each
    };
    // The literals go past the int, signed 64-bit and unsigned 64-bit ranges and into floating
    // point. For "1e12" and "-1.0" the start becomes kScoreLimit and the maximum 0, with one error
    // line each. The "1000000" row is accepted without a line, so the limit itself is a legal
    // score.
    const Case cases[] = {
        {"2147483647", "2147483647", BuildingInfo::kScoreLimit, BuildingInfo::kScoreLimit, {"startScore", "maxScore"}},
        {"-2147483648", "60", 0, 60, {"startScore"}},
        {"9223372036854775807", "18446744073709551615", BuildingInfo::kScoreLimit, BuildingInfo::kScoreLimit,
         {"startScore", "maxScore"}},
        {"-9223372036854775808", "1e300", 0, BuildingInfo::kScoreLimit, {"startScore", "maxScore"}},
        {"1e12", "-1.0", BuildingInfo::kScoreLimit, 0, {"startScore", "maxScore"}},
        {"1000000", "1000000", BuildingInfo::kScoreLimit, BuildingInfo::kScoreLimit, {}},
        {"0", "0", 0, 0, {}},
    };
    for (const Case& c : cases) {
        // Building 2 is written out as raw text so that a literal such as 1e300 reaches the reader
        // unchanged instead of being squeezed into an int first.
        const std::string entry = std::string("{\"id\": 2, \"team\": 2, \"type\": 2, \"startScore\": ") + c.startScore +
                                  ", \"maxScore\": " + c.maxScore +
                                  ", \"isMystery\": false, \"isFlying\": false, \"m_Pos\": [4, 0, 0]}";
        engine::Log::Capture log;
        ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), entry, B(3, 2, 10, 60, 8)}))) << c.startScore;
        EXPECT_EQ(Info(2).startScore, c.start) << c.startScore;
        // Score begins as a copy of startScore, so it must take the bounded value and not the
        // number from the file.
        EXPECT_EQ(Info(2).Score, c.start) << c.startScore;
        EXPECT_EQ(Info(2).maxScore, c.max) << c.maxScore;
        std::size_t errors = 0;
        // The comparison adds 1 for an error and 0 for other levels, so lines of lower severity do
        // not disturb the count.
        for (const auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, c.lines.size()) << c.startScore;
        for (const char* field : c.lines)
            EXPECT_TRUE(log.Contains(std::string("\"") + field + "\" ") && log.Contains("outside 0 to " + limit))
                << c.startScore << " " << field;
    }
    // A description made in code has not passed the reader: loading bounds it too.
    auto city = City(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)}));
    // The change is made after parsing, so only the check inside LoadingCity can catch it. INT_MAX
    // comes down to the limit, and INT_MIN comes up to 0.
    city->m_Buildings[1]->startScore = std::numeric_limits<int>::max();
    city->m_Buildings[1]->maxScore = std::numeric_limits<int>::min();
    engine::Log::Capture log;
    ASSERT_TRUE(CityFun::LoadingCity(city, 1));
    EXPECT_EQ(Info(2).Score, BuildingInfo::kScoreLimit);
    EXPECT_EQ(Info(2).maxScore, 0);
    // The message must quote the number as it was before bounding, and appear once; a repeated
    // check would log it twice.
    EXPECT_EQ(log.Count("building 2: startScore 2147483647 is outside 0 to " + limit), 1u);
}

// Two buildings at the limit, the rest of the city at work: growth, a defence soldier's
// double step and an attack soldier's arrival keep their rules without overflowing (the
// sanitizer build checks the arithmetic).
TEST_F(CityLoading, ScoresAtTheLimitPlayByTheRules) {
    const int top = BuildingInfo::kScoreLimit;
    ASSERT_TRUE(Load(Buildings({B(1, 1, top, top, -4), B(2, 1, top - 1, top, 0), B(3, 2, top, top, 4),
                                B(4, 2, 0, top, 8)})));
    // The totals are 64-bit sums per team. With a limit of 1000000, team 1 has 1000000 + 999999 =
    // 1999999, and team 2 has 1000000 + 0.
    EXPECT_EQ(CityFun::GetGroupScore(), (CityFun::GroupScore{{1, 2 * std::int64_t{top} - 1}, {2, top}}));
    // A defence soldier entering a building of its own team adds two single steps. From 999999 the
    // first reaches 1000000 and the cap stops the second, so the result is not 1000001.
    Info(2).AddScoreTeam(1, 1, HumanType::Defense, Building(1));
    EXPECT_EQ(Info(2).Score, top);  // the second step is refused by the cap
    // Against a building of the other team the same call takes points away: 1000000 - 2 = 999998,
    // still above zero, so the arrival does not exhaust the score.
    Info(3).AddScoreTeam(1, 1, HumanType::Attack, Building(1));
    EXPECT_EQ(Info(3).Score, top - 2);
    // Ordinary growth meets the same cap: building 1 is already full, so adding 1 changes nothing.
    Info(1).AddScoreNormal(1);
    EXPECT_EQ(Info(1).Score, top);
}

}  // namespace
}  // namespace battletest
