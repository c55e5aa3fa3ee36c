// The battle content this repository ships, through the real loader and registry: every
// template loads and instances with every reference and asset it names filled, every
// level of the level-path table is a city that may be played, the configuration and the
// tutorial name what exists, and a simple greedy player wins every level in the time a
// city should take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/CityFun.h"
#include "game/battle/CityInfo.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemPitchLink.h"
#include "game/ai/ItemRobot.h"
#include "tests/game/battle/ShippedGameFixture.h"

namespace {

using contenttest::ShippedGameFixture;

class ShippedBattleContent : public ShippedGameFixture {
  protected:
    void SetUp() override {
        startup = std::make_unique<engine::Log::Capture>();
        ShippedGameFixture::SetUp();
    }
    // Catalogue ids of one kind, as written in the file names.
    static std::vector<std::string> IdsOfType(const std::string& type) {
        std::vector<std::string> ids;
        for (const std::string& key : ConfigManager::Instance().GetAllResourcesFormName()) {
            const auto entry = ConfigManager::Instance().GetResourcesTxtByName(key);
            if (entry.Get("type") == type) ids.push_back(entry.Get("id"));
        }
        return ids;
    }
    static bool IsTemplate(std::string id) {
        // The catalogue's keys are the ids in lower case, as the game looks them up.
        for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto entry = ConfigManager::Instance().GetResourcesTxtByName(id);
        return entry.Get("type") == "Prefabs" || entry.Get("type") == "FBX";
    }
    static std::size_t Problems(const engine::Log::Capture& log) {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::Warning) {
                ADD_FAILURE() << line.text;
                ++n;
            }
        return n;
    }
    std::unique_ptr<engine::Log::Capture> startup;
};

// Walks a template and its instance together: every reference and every asset the
// template names must have found its object.
void CheckFilled(const engine::Template::Node& node, const engine::GameObject& object,
                 const std::string& where) {
    const std::string here = where + "/" + object.name();
    ASSERT_EQ(object.componentCount(), node.components.size() + 1) << here;
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const engine::Template::ComponentEntry& entry = node.components[i];
        const engine::Component& component = *object.GetComponentAt(i + 1);
        const std::string what = here + " " + entry.type->name + ".";
        for (const auto& [field, path] : entry.references)
            if (!path.empty()) {
                EXPECT_TRUE(std::get<engine::Ref<engine::Object>>(field->get(component)))
                    << what << field->name;
            }
        for (const auto& [field, paths] : entry.referenceLists) {
            const auto values =
                std::get<std::vector<engine::Ref<engine::Object>>>(field->get(component));
            ASSERT_EQ(values.size(), paths.size()) << what << field->name;
            for (std::size_t k = 0; k < paths.size(); ++k)
                if (!paths[k].empty()) {
                    EXPECT_TRUE(values[k]) << what << field->name << "[" << k << "]";
                }
        }
        for (const auto& [field, id] : entry.assets)
            if (!id.empty()) {
                EXPECT_TRUE(std::get<engine::AssetValue>(field->get(component)).object)
                    << what << field->name << " " << id;
            }
    }
    const auto& children = object.transform().children();
    ASSERT_EQ(children.size(), node.children.size()) << here;
    for (std::size_t i = 0; i < children.size(); ++i)
        CheckFilled(node.children[i], children[i]->gameObject(), here);
}

TEST_F(ShippedBattleContent, EveryTemplateInstancesWithEveryReferenceAndAssetFilled) {
    EXPECT_EQ(Problems(*startup), 0u);  // the catalogue registered everything quietly
    const std::vector<std::string> templates = [] {
        auto ids = IdsOfType("Prefabs");
        for (const auto& id : IdsOfType("FBX")) ids.push_back(id);
        return ids;
    }();
    ASSERT_GE(templates.size(), 30u);
    engine::Log::Capture log;
    engine::GameObject* holder = app->scene().CreateObject("Holder");
    for (const std::string& id : templates) {
        const LoadVo vo = LoadManager::Static_GetVoByName(id);
        const auto t = vo.GetTemplate();
        ASSERT_TRUE(t) << id;
        engine::GameObject* instance = t->Instantiate(&holder->transform());
        ASSERT_NE(instance, nullptr) << id;
        CheckFilled(t->root(), *instance, id);
    }
    app->StepFrames(2);  // every component's start and first update
    EXPECT_EQ(Problems(log), 0u);
}

// A soldier figure is one renderer to the render list, and so is each weapon and shield
// it wears: the template's part renderers are all taken into that one's parts.
TEST_F(ShippedBattleContent, EverySoldierFigureWeaponAndShieldDrawsFromOneRenderer) {
    const auto drawing = [](const engine::GameObject& object, std::size_t& parts) {
        std::size_t enabled = 0;
        const auto all = object.GetComponentsInChildren<engine::MeshRenderer>(true);
        parts = 0;
        for (const engine::MeshRenderer* r : all)
            if (r->enabled()) {
                ++enabled;
                parts += r->parts() ? r->parts()->size() : 1;
            }
        EXPECT_EQ(parts + 1, all.size()) << object.name() << ": every part but the merged one's";
        return enabled;
    };
    std::vector<std::string> weapons, shields;
    int figures = 0;
    for (const auto& id : IdsOfType("FBX")) {
        if (id.rfind("FBX_Weapon", 0) == 0) weapons.push_back(id);
        if (id.rfind("FBX_Shield", 0) == 0) shields.push_back(id);
    }
    ASSERT_FALSE(weapons.empty() || shields.empty());
    for (const auto& id : IdsOfType("FBX")) {
        engine::GameObject* object = LoadManager::Load(id);
        ASSERT_NE(object, nullptr) << id;
        FbxXiaoBing* figure = object->GetComponent<FbxXiaoBing>();
        if (!figure) continue;
        ++figures;
        std::size_t parts = 0;
        EXPECT_EQ(drawing(*object, parts), 1u) << id;
        EXPECT_GE(parts, 10u) << id;
        for (const std::string& w : weapons) {
            FbxAttack* weapon = FbxAttack::Create(figure->m_Left.get(), w);
            ASSERT_NE(weapon, nullptr) << w;
            EXPECT_EQ(drawing(weapon->gameObject(), parts), 1u) << w;
        }
        for (const std::string& sh : shields) {
            FbxDefence* shield = FbxDefence::Create(figure->m_Right.get(), sh);
            ASSERT_NE(shield, nullptr) << sh;
            EXPECT_EQ(drawing(shield->gameObject(), parts), 1u) << sh;
        }
    }
    EXPECT_GE(figures, 10);
}

TEST_F(ShippedBattleContent, EveryLevelOfTheLevelPathTableIsAPlayableCity) {
    const auto rows = LevelPathInfo::GetAllInfo(1);
    ASSERT_GE(rows.size(), 10u);
    std::set<std::string> files;
    for (const std::string& id : IdsOfType("DataAsset"))
        if (id.rfind("Level_", 0) == 0) files.insert(id);
    std::set<std::string> listed;
    int previous = 0;
    for (const LevelPathInfo& row : rows) {
        SCOPED_TRACE(row.m_Path);
        EXPECT_EQ(row.m_Id, previous + 1);  // levels are numbered without gaps
        previous = row.m_Id;
        ASSERT_TRUE(row.m_Path.ends_with(".asset"));
        const std::string id = row.m_Path.substr(0, row.m_Path.size() - 6);
        listed.insert(id);
        engine::Log::Capture log;
        const std::shared_ptr<CityInfo> city = CityInfo::Load(id);
        ASSERT_TRUE(city);
        EXPECT_EQ(Problems(log), 0u);  // every field present and typed
        const auto check = city->Check();
        EXPECT_TRUE(check) << (check ? "" : check.error());
        EXPECT_GE(city->m_Buildings.size(), 6u);
        EXPECT_LE(city->m_Buildings.size(), 20u);
        std::set<int> teams, types;
        for (const auto& b : city->m_Buildings) {
            teams.insert(b->team);
            types.insert(b->type);
            EXPECT_LE(b->startScore, b->maxScore) << "building " << b->id;
            // Above the last threshold the tower would show one floor again.
            EXPECT_LE(b->maxScore, ConfigBuilding::i()->Score.back()) << "building " << b->id;
            // Within what the battle camera shows on the narrowest phone screen.
            EXPECT_LE(std::abs(b->m_Pos.x), 6.0f) << "building " << b->id;
            EXPECT_LE(std::abs(b->m_Pos.z), 10.0f) << "building " << b->id;
            EXPECT_EQ(b->m_Pos.y, 0.0f) << "building " << b->id;
        }
        EXPECT_TRUE(teams.count(1)) << "no building of the player";
        EXPECT_GE(teams.size(), 2u) << "nothing to take";
        EXPECT_GE(types.size(), 2u) << "one kind of building only";
        // No two buildings so close that their squares touch or their labels cover each other.
        for (std::size_t i = 0; i < city->m_Buildings.size(); ++i)
            for (std::size_t j = i + 1; j < city->m_Buildings.size(); ++j)
                EXPECT_GE(glm::distance(city->m_Buildings[i]->m_Pos, city->m_Buildings[j]->m_Pos),
                          3.4f)
                    << "buildings " << city->m_Buildings[i]->id << " and "
                    << city->m_Buildings[j]->id;
    }
    EXPECT_EQ(listed, files) << "every level file has its row and every row its file";
}

// Every level is a city of its own: no two share the places of their buildings.
TEST_F(ShippedBattleContent, NoTwoLevelsShareALayout) {
    std::map<std::vector<std::pair<float, float>>, int> layouts;
    for (const LevelPathInfo& row : LevelPathInfo::GetAllInfo(1)) {
        const auto city = CityInfo::Load(row.m_Path.substr(0, row.m_Path.size() - 6));
        ASSERT_TRUE(city) << row.m_Path;
        std::vector<std::pair<float, float>> places;
        for (const auto& b : city->m_Buildings) places.push_back({b->m_Pos.x, b->m_Pos.z});
        std::sort(places.begin(), places.end());
        const auto [at, fresh] = layouts.emplace(places, row.m_Id);
        EXPECT_TRUE(fresh) << "level " << row.m_Id << " has the layout of level " << at->second;
    }
    EXPECT_EQ(layouts.size(), 146u);
}

TEST_F(ShippedBattleContent, ConfigurationAndTablesNameWhatShips) {
    const ConfigBuilding* building = ConfigBuilding::i();
    ASSERT_NE(building, nullptr);
    for (const auto* list :
         {&building->m_XiaoBingName, &building->m_EffectBox, &building->m_EffectBall}) {
        EXPECT_EQ(list->size(), 6u);
        for (const std::string& id : *list) EXPECT_TRUE(IsTemplate(id)) << id;
    }
    const ConfigOther* other = ConfigOther::i();
    ASSERT_NE(other, nullptr);
    for (const std::string& id : {other->m_Modle, other->m_Attack, other->m_Defence, other->m_Map})
        EXPECT_TRUE(IsTemplate(id)) << id;
    for (const char* id :
         {"BattleCamera", "ItemBuilding", "ItemTower", "ItemBuildDes", "ItemObstacles",
          "ItemPitchLink", "ItemHuman", "ItemProgress", "PanelWin", "PanelLost"})
        EXPECT_TRUE(IsTemplate(id)) << id;
    // A source sends by its number of links, up to three (the capacity at a score of 30).
    ASSERT_NE(ConfigTime::i(), nullptr);
    EXPECT_GE(ConfigTime::i()->m_BattleDur.size(), 4u);
    for (float d : ConfigTime::i()->m_BattleDur) EXPECT_GT(d, 0.0f);
}

// Nothing else removes what a city leaves behind when the next one loads.
TEST_F(ShippedBattleContent, WhatACityLeavesBehindRegistersForTheRestartDestroy) {
    std::vector<std::string> ids = {"ItemPitchLink", "ItemHuman", ConfigOther::i()->m_Attack,
                                    ConfigOther::i()->m_Defence};
    for (const auto* list : {&ConfigBuilding::i()->m_EffectBox, &ConfigBuilding::i()->m_EffectBall})
        ids.insert(ids.end(), list->begin(), list->end());
    for (const std::string& id : ids) {
        const auto t = LoadManager::Static_GetVoByName(id).GetTemplate();
        ASSERT_TRUE(t) << id;
        bool registered = false;
        for (const auto& entry : t->root().components)
            if (entry.type->name == "DestoryManager")
                for (const auto& [field, value] : entry.values)
                    registered =
                        registered || (field->name == "m_Event" && std::get<int>(value) == 2);
        EXPECT_TRUE(registered) << id << " has no DestoryManager with m_Event 2 on its root";
    }
}

TEST_F(ShippedBattleContent, TutorialStepsNameWhatTheirLevelsHold) {
    const auto summary = GuideSummaryInfo::GetAllInfo(1);
    ASSERT_FALSE(summary.empty());
    for (const GuideSummaryInfo& row : summary) {
        SCOPED_TRACE("level " + std::to_string(row.m_Id));
        const LevelPathInfo* path = LevelPathInfo::GetInfoById(row.m_Id);
        ASSERT_NE(path, nullptr);
        const auto city = CityInfo::Load(path->m_Path.substr(0, path->m_Path.size() - 6));
        ASSERT_TRUE(city);
        auto find = [&](int id) -> const BuildingInfo* {
            for (const auto& b : city->m_Buildings)
                if (b->id == id) return b.get();
            return nullptr;
        };
        for (const Guide01Info& step : Guide01Info::GetAllInfo(row.m_excel)) {
            if (step.m_buildingFinger.size() == 2) {
                const BuildingInfo* from = find(step.m_buildingFinger[0]);
                const BuildingInfo* to = find(step.m_buildingFinger[1]);
                ASSERT_TRUE(from && to) << "step " << step.m_Id;
                EXPECT_EQ(from->team, 1) << "the finger starts on the player's building";
                EXPECT_NE(to->team, 1);
            }
            for (int index : step.m_obstacles)
                EXPECT_LT(static_cast<std::size_t>(index), city->m_Obstacles.size())
                    << "step " << step.m_Id;
        }
    }
}

// What a link shows is what its template starts with until the two buildings link both
// ways: one body and one arrow strip, never both lengths at once.
TEST_F(ShippedBattleContent, ALinkShowsOneBodyAndOneStripAtATime) {
    LayerControl::Static_CreateLayers();
    ASSERT_TRUE(CityFun::LoadLevel(5));
    ItemBuilding* red = Data::Instance().GetBuildingsById(9);
    ItemBuilding* green = Data::Instance().GetBuildingsById(10);
    ASSERT_TRUE(red && green);
    ASSERT_TRUE(CityFun::RequestLink(9, 10));
    struct Shown {
        bool body, half, strip, halfStrip;
    };
    auto shown = [](const ItemPitchLink& link) {
        return Shown{
            link.m_MeshRenderer->visible() && link.m_MeshRenderer->gameObject().activeInHierarchy(),
            link.m_MeshRendererHalf->visible() &&
                link.m_MeshRendererHalf->gameObject().activeInHierarchy(),
            link.m_ImageOverrall->gameObject().activeInHierarchy(),
            link.m_ImageHalf->gameObject().activeInHierarchy()};
    };
    ItemPitchLink* one = red->info()->GetLink(green);
    ASSERT_NE(one, nullptr);
    Shown s = shown(*one);
    EXPECT_TRUE(s.body && s.strip);
    EXPECT_FALSE(s.half || s.halfStrip);
    ASSERT_TRUE(CityFun::RequestLink(10, 9));  // two teams: both links show half
    ItemPitchLink* other = green->info()->GetLink(red);
    ASSERT_NE(other, nullptr);
    for (ItemPitchLink* link : {one, other}) {
        s = shown(*link);
        EXPECT_TRUE(s.half && s.halfStrip);
        EXPECT_FALSE(s.body || s.strip);
    }
}

// The player: every 1.5 seconds of game time it cuts links to buildings it already holds
// and lays the one link that looks cheapest (a weak, near target that others already
// attack), as one finger would. Opponents stay passive until the behaviour trees come,
// so this measures how long a city takes to be taken at all.
struct Played {
    float seconds;
    int mostSoldiers;  // of the player's team on the map at once
};

// Every computer team counts as script-controlled, no tree runs and no robot's script, so
// the opponents neither decide nor defend.
void HoldOpponentsStill() {
    Data& data = Data::Instance();
    if (engine::Transform* human = LayerControl::Human.get())
        for (engine::Transform* child : human->children())
            if (ItemRobot* robot = child->gameObject().GetComponent<ItemRobot>()) engine::Destroy(&robot->gameObject());
    for (int team = 2; team < 10; ++team) data.m_RobotID.push_back(team);
    for (const auto& b : data.m_itemBuildings)
        if (ItemBuilding* building = b.get()) building->OnShopAllBehaviorTree();
}

Played PlayToTheEnd(float limit) {
    Data& data = Data::Instance();
    const float dt = 1.0f / 20.0f;
    float next = 0.0f;
    int most = 0;
    for (float t = 0.0f; t < limit; t += dt) {
        engine::Application::Current()->Step(dt);
        most = std::max(most, ItemHuman::CountOfTeam(1));
        if (data.IsGameOver) return {t, most};
        if (t < next) continue;
        next = t + 1.5f;
        std::vector<ItemBuilding*> mine, others;
        for (const auto& b : data.m_itemBuildings)
            if (ItemBuilding* building = b.get())
                (building->info()->m_team() == 1 ? mine : others).push_back(building);
        for (ItemBuilding* b : mine)
            for (const auto& target : b->info()->GetLinkItem())
                if (target && target->info()->m_team() == 1)
                    (void)CityFun::RequestCut(b->info()->id, target->info()->id);
        ItemBuilding* from = nullptr;
        ItemBuilding* to = nullptr;
        float best = 1e9f;
        for (ItemBuilding* b : mine) {
            if (!b->info()->IsCanLink()) continue;
            for (ItemBuilding* o : others) {
                if (b->info()->IsLinkBuilding(o) || !CityFun::IsCanLinkTwoBuilding(b, o)) continue;
                int attackers = 0;
                for (ItemBuilding* m : mine) attackers += m->info()->IsLinkBuilding(o) ? 1 : 0;
                const float cost =
                    float(o->info()->Score) + glm::distance(b->position(), o->position()) * 0.8f -
                    3.0f * float(attackers) + (o->info()->m_team() > 1 ? 4.0f : 0.0f);
                if (cost < best) best = cost, from = b, to = o;
            }
        }
        if (from) {
            EXPECT_TRUE(CityFun::RequestLink(from->info()->id, to->info()->id));
        }
    }
    return {limit, most};
}

TEST_F(ShippedBattleContent, AGreedyPlayerWinsEveryLevelWithinFourMinutes) {
    LayerControl::Static_CreateLayers();
    std::string times;
    for (const LevelPathInfo& row : LevelPathInfo::GetAllInfo(1)) {
        SCOPED_TRACE("level " + std::to_string(row.m_Id));
        ASSERT_TRUE(CityFun::LoadLevel(row.m_Id));
        // The layouts through the rules: the opponents are held still, as a robot with an
        // empty script holds its team (playing against them is the balancing's to judge).
        HoldOpponentsStill();
        const auto [t, soldiers] = PlayToTheEnd(240.0f);
        EXPECT_EQ(Data::Instance().m_LevelResult, LevelResult::Win);
        EXPECT_LE(soldiers, ConfigBuilding::i()->m_humanMax);
        // Quicker than a person, so the lower bound is low: a city is never over at once.
        EXPECT_GE(t, 20.0f);
        EXPECT_LT(t, 240.0f);
        times += " " + std::to_string(row.m_Id) + ":" + std::to_string(int(t)) + "s/" +
                 std::to_string(soldiers);
    }
    std::printf("greedy player, game seconds and most soldiers per level:%s\n", times.c_str());
}

}  // namespace
