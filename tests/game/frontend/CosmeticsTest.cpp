// Cosmetics on the shipped templates: the order of the gifts of every fifth city, the rows
// offered for a video, buying with gold to the last coin, choosing for the display model
// (which keeps its parts through a soldier change), the unlock announcement, bad choices,
// and the battle's player soldiers built from the stored choice.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "game/battle/CityFun.h"
#include "game/frontend/ChangeModel.h"
#include "game/frontend/ItemHead.h"
#include "game/frontend/PanelReload.h"
#include "game/frontend/PanelUnlock.h"
#include "game/input/PlaneOnClick.h"
#include "game/util/CommonFunction.h"
#include "game/battle/BattleAutomation.h"
#include "tests/game/frontend/LookFixture.h"

namespace {

using looktest::LookFixture;

// Checks the rules of owning, offering, buying and choosing cosmetics, partly on the shipped Head
// table and partly on small tables built from Row and installed by Table. A row has an id within
// its sheet and a rank that decides when it is given or offered. Ownership is a stored flag under
// the row's key, such as "Head2", while the chosen template names are read back from Data. A click
// on a tile buys or chooses depending on that flag, and a choice reaches the displayed model as an
// event. Many checks come after a Step, once the frame's deferred work is done.
HeadInfo Row(const std::string& type, int id, int rank, bool owned = false, int price = 100,
             const std::string& templ = "") {
    HeadInfo row;
    row.m_Id = id;
    row.m_type = type;
    // The two lock fields are easily confused: m_lock is the row's rank, and m_Islock is true when
    // the row is owned from the start.
    row.m_lock = rank;
    row.m_Islock = owned;
    row.m_Price = price;
    row.m_Icon = "UI_ICON1";
    row.m_template = templ;
    return row;
}

class Cosmetics : public LookFixture {
  protected:
    // Replaces the Head table with these sheets (1 to 4).
    static void Table(std::vector<std::vector<HeadInfo>> sheets) {
        HeadInfo::ResetForTests();
        HeadInfo::ListDic.clear();
        // Sheets are counted from 1, so an empty one fills index 0. Without it GetDic(1) would
        // return the second sheet given.
        HeadInfo::ListDic.emplace_back();
        for (const auto& rows : sheets) {
            auto& sheet = HeadInfo::ListDic.emplace_back();
            for (const HeadInfo& row : rows) sheet.Set(row.m_Id, row);
        }
        // Marks the table as already read, so that lookups use the rows put in above.
        HeadInfo::isReslove = true;
    }
    // The rows the gifts of the next `n` fifth cities name, in order ("" for none).
    std::vector<std::string> Gifts(int n) {
        std::vector<std::string> given;
        BattleHooks::OpenUnlockPanel = [&](const HeadInfo& info) { given.push_back(CityFun::HeadLocalKey(info)); };
        for (int i = 0; i < n; ++i) {
            const std::size_t before = given.size();
            CityFun::UnlockFBX();
            // A call that announces nothing still adds an entry, so the result has one per call
            // and a gift that gave nothing can be told by its place.
            if (given.size() == before) given.push_back("");
        }
        return given;
    }
    static std::vector<std::string> Keys(const std::vector<HeadInfo>& rows) {
        std::vector<std::string> keys;
        for (const HeadInfo& r : rows) keys.push_back(CityFun::HeadLocalKey(r));
        return keys;
    }
    ChangeModel* Display() {
        ChangeModel* model = ChangeModel::Create();
        EXPECT_NE(model, nullptr);
        // Sends the stored choices to the model, which makes the soldier, weapon, shield and map.
        // A model that is only created shows no soldier yet.
        ChangeModel::AnnounceChoices(true);
        return model;
    }
};

TEST_F(Cosmetics, EveryShippedRowNamesAModelOfItsKindAndAnIcon) {
    engine::GameObject* holder = app->scene().CreateObject("Holder");
    int rows = 0;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        // Starts empty for each sheet, since a rank may occur once in every sheet but not twice in
        // the same one.
        std::set<int> ranks;
        for (const HeadInfo& row : HeadInfo::GetAllInfo(sheet)) {
            SCOPED_TRACE(CityFun::HeadLocalKey(row));
            ++rows;
            EXPECT_TRUE(LoadManager::LoadSprite(row.m_Icon)) << row.m_Icon;
            EXPECT_TRUE(ranks.insert(row.m_lock).second) << "one row per rank and kind";
            engine::GameObject* model = CommonFunction::InstanceTemplate(row.m_template, &holder->transform());
            ASSERT_NE(model, nullptr) << row.m_template;
            // The sheet number decides the kind: soldier, weapon, shield or map. For a map the
            // component is looked for among the children too, inactive ones included, while the
            // others carry theirs on the top object.
            const bool right = sheet == 1   ? model->GetComponent<FbxXiaoBing>() != nullptr
                               : sheet == 2 ? model->GetComponent<FbxAttack>() != nullptr
                               : sheet == 3 ? model->GetComponent<FbxDefence>() != nullptr
                                            : model->GetComponentInChildren<PlaneOnClick>(true) != nullptr;
            EXPECT_TRUE(right) << row.m_template << " is not a model of its sheet";
            if (auto* figure = model->GetComponent<FbxXiaoBing>()) {
                EXPECT_TRUE(figure->m_Left && figure->m_Right) << "both hands for the parts";
            }
            EXPECT_EQ(row.m_Islock, row.m_lock == 1) << "the first rank is owned from the start";
        }
    }
    // Keeps the test from passing on an empty table, where the loops above would check nothing.
    EXPECT_GE(rows, 20);
}

TEST_F(Cosmetics, GiftsGoByRankThenSheetAndStopAfterTheLastRankedRow) {
    // Head1 is owned from the start and is passed over. Head3 comes before Head2 because its rank
    // is 1 against 2; the id does not count.
    Table({{Row("Head", 1, 1, true), Row("Head", 2, 2), Row("Head", 3, 1)},
           {Row("Attack", 1, 1), Row("Attack", 2, 2)},
           {Row("Defense", 1, 2), Row("Defense", 2, 1), Row("Defense", 3, 21)},
           {Row("Map", 1, 1), Row("Map", 2, 1)}});
    // Rank 1 in sheets 1, 2, 3 first (within a sheet in sheet order), then rank 2; a rank
    // above 20 and the maps are never given; a gift with nothing left gives nothing.
    EXPECT_EQ(Gifts(7), (std::vector<std::string>{"Head3", "Attack1", "Defense2", "Head2", "Attack2",
                                                  "Defense1", ""}));
    EXPECT_FALSE(CityFun::GetNeedUnlockInfo());
    for (const char* key : {"Head3", "Attack1", "Defense2", "Head2", "Attack2", "Defense1"})
        EXPECT_TRUE(LocalData::GetBool(key, false)) << key << " is owned once given";
    // Map1 has rank 1, the lowest there is here, and is still not given.
    EXPECT_FALSE(LocalData::GetBool("Map1", false));
}

TEST_F(Cosmetics, AGiftIsTheNextLockedRowEvenWhenTheAnnouncementCannotBeShown) {
    Table({{Row("Head", 1, 1)}, {}, {}, {}});
    // With no function in the hook there is nobody to announce the gift, yet the row must still
    // become owned.
    BattleHooks::OpenUnlockPanel = nullptr;  // no front end
    CityFun::UnlockFBX();
    EXPECT_TRUE(LocalData::GetBool("Head1", false));
}

TEST_F(Cosmetics, EachKindOffersItsLowestLockedRowUpToRankFive) {
    struct Case {
        const char* what;
        std::vector<std::vector<HeadInfo>> sheets;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"one per kind, the lowest rank",
         {{Row("Head", 1, 1, true), Row("Head", 2, 3), Row("Head", 3, 2)},
          {Row("Attack", 1, 5)},
          {Row("Defense", 1, 4), Row("Defense", 2, 4)},
          {Row("Map", 1, 1)}},
         {"Head3", "Attack1", "Defense1"}},
        {"ranks above 5 offer nothing",
         {{Row("Head", 1, 6), Row("Head", 2, 7)}, {Row("Attack", 1, 1, true)}, {Row("Defense", 1, 2)}, {}},
         {"Defense1"}},
        {"everything owned", {{Row("Head", 1, 1, true)}, {}, {}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use the same keys again, such as Head1 and Head2, so flags stored under them
        // must not carry over from one case to the next.
        LocalData::DeleteAll();
        Table(c.sheets);
        // In the first case Head1 is owned, so Head3 (rank 2) beats Head2 (rank 3). Attack1 at
        // rank 5 is still within the limit, the tie at rank 4 goes to the earlier Defense1, and
        // the map is not offered at all.
        EXPECT_EQ(Keys(CityFun::GetNewAdInfo()), c.offered);
    }
}

TEST_F(Cosmetics, ATileShowsLockPriceOrVideoByOwnershipAndOffer) {
    // Sheet 1's locked rows all rank above 5: none is offered, both show the gold badge.
    Table({{Row("Head", 1, 1, true), Row("Head", 2, 6), Row("Head", 3, 7)}, {Row("Attack", 1, 1)}, {}, {}});
    auto* holder = &LayerControl::LayerWindowUI->gameObject();
    struct Case {
        HeadInfo row;
        bool lock, gold, video;
    };
    // A locked row shows one of two badges: video when its sheet currently offers it, gold
    // otherwise. Attack1 has rank 1 and is the offered row of its sheet, while ranks 6 and 7 are
    // too high to be offered.
    const Case cases[] = {{Row("Head", 1, 1, true), false, false, false},
                          {Row("Head", 2, 6), true, true, false},
                          {Row("Head", 3, 7), true, true, false},
                          {Row("Attack", 1, 1), true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CityFun::HeadLocalKey(c.row));
        ItemHead* item = ItemHead::Create(&holder->transform());
        ASSERT_NE(item, nullptr);
        item->SetInit1(c.row);
        EXPECT_EQ(item->m_LocalKey, CityFun::HeadLocalKey(c.row));
        // Despite its name, isLock is true when the row is owned, so it is the opposite of the
        // expected lock.
        EXPECT_EQ(item->isLock, !c.lock);
        EXPECT_EQ(item->m_Black->activeSelf(), c.lock);
        EXPECT_EQ(item->m_gGold->activeSelf(), c.gold);
        EXPECT_EQ(item->m_AdGet->activeSelf(), c.video);
        EXPECT_EQ(item->m_Icon->grayscale(), c.lock) << "greyed while locked";
        EXPECT_EQ(item->m_Gold->text(), std::to_string(c.row.m_Price));
    }
}

TEST_F(Cosmetics, BuyingNeedsThePriceToTheLastCoinAndAnnouncesWithoutChoosing) {
    struct Case {
        int gold;
        bool bought;
        int after;
    };
    // The price is 300: exactly enough leaves 0, one coin short buys nothing and leaves 299, and
    // 1000 leaves 700.
    for (const Case c : {Case{300, true, 0}, Case{299, false, 299}, Case{1000, true, 700}}) {
        SCOPED_TRACE(c.gold);
        LocalData::DeleteAll();
        // Rank 9 is above the limit for video offers, so the click on this tile goes by way of
        // gold.
        Table({{Row("Head", 1, 1, true, 0, "FBX_Xiaobing"), Row("Head", 2, 9, false, 300, "FBX_Knight")}, {}, {}, {}});
        Data::Instance().SetUserGold(c.gold);
        ItemHead* item = ItemHead::Create(&LayerControl::LayerWindowUI.get()->gameObject().transform());
        ASSERT_NE(item, nullptr);
        item->SetInit1(*HeadInfo::GetDic(1).Find(2));
        // Counted before the click, so that the check below sees just the panels this purchase
        // opened.
        const std::size_t panels = Windows("PanelUnlock").size();
        BattleAutomation::ClearSounds();
        item->Btn_OnClick();
        app->Step();
        EXPECT_EQ(Sounds().front(), "Button");
        EXPECT_EQ(CityFun::IsHeadOwned(item->m_info), c.bought);
        EXPECT_EQ(item->isLock, c.bought) << "the tile refreshed";
        // The roll takes 17 times 0.05 s, or 0.85 s, so the balance is final only after it.
        // Ownership is already checked above, as it does not wait for the roll.
        app->StepFrames(60);  // the price counts down on the gold roll (17 steps, 0.05 s apart)
        EXPECT_EQ(Data::Instance().UserGold(), c.after);
        EXPECT_EQ(Windows("PanelUnlock").size(), panels + (c.bought ? 1 : 0));
        EXPECT_EQ(Data::Instance().MainFBX(), "FBX_Xiaobing") << "buying does not choose";
        // Removed at once, so that no panel of this case is open when the next one begins.
        for (engine::GameObject* panel : Windows("PanelUnlock")) engine::DestroyImmediate(panel);
    }
}

TEST_F(Cosmetics, TheAnnouncedRowIsOwnedBeforeItsTileIsShown) {
    Table({{Row("Head", 1, 1, true), Row("Head", 2, 2, false, 300, "FBX_Knight")}, {}, {}, {}});
    PanelUnlock* panel = PanelUnlock::Create();
    ASSERT_NE(panel, nullptr);
    panel->SetInit(*HeadInfo::GetDic(1).Find(2));
    ASSERT_EQ(panel->m_Icon->children().size(), 1u);
    auto* item = panel->m_Icon->children()[0]->gameObject().GetComponent<ItemHead>();
    ASSERT_NE(item, nullptr);
    // True means owned here. The row was locked in the table and nothing was bought, so SetInit
    // itself stored the flag before it filled the tile; in the other order the tile would show the
    // lock.
    EXPECT_TRUE(item->isLock);
    EXPECT_FALSE(item->m_Black->activeSelf());
    EXPECT_TRUE(LocalData::GetBool("Head2", false));
}

TEST_F(Cosmetics, ChoosingASoldierReplacesTheDisplayedOneAndKeepsItsParts) {
    ChangeModel* model = Display();
    ASSERT_TRUE(model->m_Model && model->m_Attack && model->m_Defence);
    // These plain pointers are kept to compare identity later: the soldier must become another
    // object, while sword and shield must stay the same ones. The old soldier's pointer must not
    // be followed after the change.
    FbxXiaoBing* first = model->m_Model.get();
    FbxAttack* sword = model->m_Attack.get();
    FbxDefence* shield = model->m_Defence.get();
    EXPECT_EQ(sword->transform().parent(), first->m_Left.get());

    // An owned row is chosen by a click, while a locked one would be bought, so the flag is set
    // before the tile is filled in.
    LocalData::SetBool("Head2", true);  // the knight is owned
    ItemHead* worn = ItemHead::Create(&LayerControl::LayerWindowUI->gameObject().transform());
    worn->SetInit1(*HeadInfo::GetDic(1).Find(1));
    ItemHead* item = ItemHead::Create(&LayerControl::LayerWindowUI->gameObject().transform());
    item->SetInit1(*HeadInfo::GetDic(1).Find(2));
    EXPECT_TRUE(worn->m_Chosen->activeSelf());
    EXPECT_FALSE(item->m_Chosen->activeSelf());
    item->Btn_OnClick();
    app->Step();
    EXPECT_FALSE(worn->m_Chosen->activeSelf()) << "the tick moved to the chosen row";
    EXPECT_TRUE(item->m_Chosen->activeSelf());
    ASSERT_TRUE(model->m_Model);
    EXPECT_NE(model->m_Model.get(), first);
    EXPECT_EQ(model->m_Model->gameObject().name(), "FBX_Knight");
    EXPECT_EQ(model->m_Model->transform().localEulerAngles().y, 180.0f);
    EXPECT_EQ(Data::Instance().MainFBX(), "FBX_Knight");
    // The same parts, now in the new soldier's hands with their placement reset.
    ASSERT_EQ(model->m_Attack.get(), sword);
    ASSERT_EQ(model->m_Defence.get(), shield);
    // The weapon goes to the left hand and the shield to the right. They move over from the old
    // soldier, so their placement must be reset to sit in the new hands.
    EXPECT_EQ(sword->transform().parent(), model->m_Model->m_Left.get());
    EXPECT_EQ(shield->transform().parent(), model->m_Model->m_Right.get());
    EXPECT_EQ(sword->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(shield->transform().localScale(), glm::vec3(1.0f));

    // Weapon, shield and map choices by type.
    for (const auto& [sheet, id] : {std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 2}}) {
        const HeadInfo& row = *HeadInfo::GetDic(sheet).Find(id);
        // Owned first, for the same reason as the knight: the click must choose the row and not
        // try to pay for it.
        CityFun::SetHeadOwned(row);
        ItemHead* tile = ItemHead::Create(&LayerControl::LayerWindowUI->gameObject().transform());
        tile->SetInit1(row);
        tile->Btn_OnClick();
    }
    // One step after the three clicks lets the replaced map go before the children of the layer
    // are counted.
    app->Step();
    EXPECT_EQ(model->m_Attack->gameObject().name(), "FBX_Weapon3");
    EXPECT_EQ(model->m_Attack->transform().parent(), model->m_Model->m_Left.get());
    EXPECT_EQ(model->m_Defence->gameObject().name(), "FBX_Shield4");
    EXPECT_EQ(model->m_Map->name(), "Map_Desert");
    EXPECT_EQ(LayerControl::Map->children().size(), 1u) << "the old map went";
    EXPECT_EQ(Data::Instance().MainAttack(), "FBX_Weapon3");
    EXPECT_EQ(Data::Instance().MainDefencs(), "FBX_Shield4");
    EXPECT_EQ(Data::Instance().MainMap(), "Map_Desert");
}

TEST_F(Cosmetics, TheDisplayedPartsStayThroughACityLoad) {
    ChangeModel* model = Display();
    ASSERT_TRUE(CityFun::LoadLevel(2));
    // Gives the objects destroyed by the load time to go, so that a part taken with them would
    // show as an empty reference.
    app->StepFrames(2);
    EXPECT_TRUE(model->m_Attack) << "the restart-destroy of a city takes battle parts only";
    EXPECT_TRUE(model->m_Defence);
}

TEST_F(Cosmetics, APartChosenWithNoSoldierShownIsOnlyStored) {
    // Made without Display, so no choices are announced and there is no soldier whose hand could
    // hold a weapon.
    ChangeModel* model = ChangeModel::Create();
    ASSERT_NE(model, nullptr);
    DispathMethod::dispathEvent(ChangeModel::EventAttack, std::string("FBX_Weapon2"));
    EXPECT_FALSE(model->m_Attack);
    EXPECT_EQ(Data::Instance().MainAttack(), "FBX_Weapon2");
    // Making a soldier also makes its parts from the stored choices, which is how the weapon
    // chosen earlier comes to be shown.
    DispathMethod::dispathEvent(ChangeModel::EventModel, std::string("FBX_Viking"));
    ASSERT_TRUE(model->m_Attack) << "made with the next soldier";
    EXPECT_EQ(model->m_Attack->gameObject().name(), "FBX_Weapon2");
}

TEST_F(Cosmetics, AChoiceNamingNoTemplateLeavesTheDisplayAndTheStoredChoice) {
    ChangeModel* model = Display();
    FbxXiaoBing* shown = model->m_Model.get();
    engine::Log::Capture log;
    for (const char* event : {ChangeModel::EventModel, ChangeModel::EventAttack, ChangeModel::EventDefense,
                              ChangeModel::EventMap})
        DispathMethod::dispathEvent(event, std::string("FBX_Nobody"));
    // A payload of the wrong type, a number where a template name is expected, must be refused
    // like an unknown name. With the four names above that makes the five log lines counted at the
    // end.
    DispathMethod::dispathEvent(ChangeModel::EventModel, 42);
    app->Step();
    EXPECT_EQ(model->m_Model.get(), shown);
    EXPECT_TRUE(model->m_Attack && model->m_Defence && model->m_Map);
    EXPECT_EQ(Data::Instance().MainFBX(), "FBX_Xiaobing");
    EXPECT_EQ(Data::Instance().MainMap(), "Map_Meadow");
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST_F(Cosmetics, TheDressUpPanelListsEverySheetAndShowsOneTabAtATime) {
    PanelReload* panel = PanelReload::Create();
    ASSERT_NE(panel, nullptr);
    panel->SetInit();
    ASSERT_EQ(panel->m_Contents.size(), 3u);
    // Tab i lists sheet i + 1, so the three tabs cover soldiers, weapons and shields; the maps of
    // sheet 4 have no tab here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->m_Contents[i]->children().size(), HeadInfo::GetAllInfo(i + 1).size());
    struct Tab {
        void (PanelReload::*press)();
        int shown;
    };
    // Head is pressed last so that it has to switch back from another tab; pressed first, it could
    // pass merely because it was already showing.
    for (const Tab t : {Tab{&PanelReload::Btn_Attack, 1}, Tab{&PanelReload::Btn_Defense, 2}, Tab{&PanelReload::Btn_Head, 0}}) {
        (panel->*t.press)();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->m_ScrollView[i]->activeSelf(), i == t.shown);
            EXPECT_EQ(panel->m_TabOn[i]->activeSelf(), i == t.shown);
        }
    }
}

TEST_F(Cosmetics, ThePlayersSoldiersInBattleWearTheStoredChoice) {
    // Stored before the level is loaded, so the choice is in place before any soldier of the
    // battle is made.
    Data::Instance().SetMainFBX("FBX_Ninja");
    ASSERT_TRUE(CityFun::LoadLevel(1));
    const ItemBuilding* mine = Data::Instance().GetBuildingsByTeam(1).front().get();
    ASSERT_TRUE(CityFun::RequestLink(mine->info()->id, 2));
    bool seen = false;
    // Waits at most 600 steps of 1/30 s, or 20 s, and ends with the first step that shows a
    // soldier of team 1 with a model. A soldier without a model yet is passed over.
    for (int i = 0; i < 600 && !seen; ++i) {
        app->Step(1.0f / 30.0f);
        for (const auto& ref : ItemHuman::groupHuman[1])
            if (const ItemHuman* human = ref.get(); human && human->m_Model) {
                EXPECT_EQ(human->m_Model->gameObject().name(), "FBX_Ninja");
                seen = true;
            }
    }
    // The name is checked only when a soldier appears, so without this the test would pass if none
    // ever set out.
    EXPECT_TRUE(seen);
}

}  // namespace
