// Soldiers: walking, meeting head-on (and not on crossing links or within a team),
// arriving, passing on at a full own building, armoured soldiers losing their part, and
// the registries.
#include <cstdio>
#include <string>

#include "engine/input/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/FbxAttack.h"
#include "game/battle/FbxDefence.h"
#include "game/battle/FbxXiaoBing.h"
#include "game/framework/DestoryManager.h"
#include "game/util/KindPool.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class SoldierRules : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ConfigTime::i()->m_ScoreDur = 1000.0f;  // no growth
        ConfigTime::i()->m_BattleDur = {1000, 1000, 1000, 1000};
        ConfigSpeed::i()->m_Human = 2.0f;
    }
    // A soldier of building `from`'s team walking to `to`, as a link would send it.
    static ItemHuman* Send(int from, int to) {
        ItemHuman* human = ItemHuman::Create();
        EXPECT_NE(human, nullptr);
        if (human) human->SetInit(Building(from), Building(to), nullptr);
        return human;
    }
    static int Soldiers() {
        int n = 0;
        for (const auto& [team, list] : ItemHuman::groupHuman) n += static_cast<int>(list.size());
        return n;
    }
};

TEST_F(SoldierRules, ASoldierWalksToItsTargetAndWearsItDown) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    engine::Ref<ItemHuman> human = Send(1, 2);
    EXPECT_EQ(ItemHuman::Key(*Building(1), *Building(2)), 1002);
    EXPECT_EQ(ItemHuman::LinkHuman[1002].size(), 1u);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 1);
    EXPECT_EQ(human->m_Model->gameObject().name(), "FBX_Xiaobing");
    Run(1.0f, 0.125f);  // 2 units a second
    EXPECT_NEAR(human->transform().position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(human->transform().eulerAngles().y, 90.0f, 1e-3f);  // facing +x
    Run(3.0f, 0.125f);                                              // within 0.3 after 7.75 units
    EXPECT_FALSE(human);
    EXPECT_EQ(Info(2).Score, 9);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 0);
    EXPECT_TRUE(ItemHuman::LinkHuman[1002].empty());  // the list stays, empty
}

TEST_F(SoldierRules, DoubleGameSpeedDoublesTheWalk) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    engine::Ref<ItemHuman> human = Send(1, 2);
    engine::Time::SetTimeScale(2.0f);
    Step(4, 0.125f);
    EXPECT_NEAR(human->transform().position().x, -2.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoldierRules, OpposingSoldiersMeetingHeadOnDieTogether) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    engine::Ref<ItemHuman> a = Send(1, 2);
    engine::Ref<ItemHuman> b = Send(2, 1);
    engine::Ref<FbxXiaoBing> figure = a->m_Model.get();
    Run(1.75f, 0.125f);  // 14 frames: exactly 1.0 apart, not yet closer
    EXPECT_TRUE(a && b);
    Step(1, 0.125f);  // closer than 1.0
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(Info(1).Score, 10);
    EXPECT_EQ(Info(2).Score, 10);
    // The figure lingers, falling, for two seconds.
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->transform().parent(), LayerControl::Human.get());
    Run(1.875f, 0.125f);
    EXPECT_TRUE(figure && figure->gameObject().activeInHierarchy());
    Step(1, 0.125f);
    // Then it leaves the map: parked, out of sight, for the next soldier.
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->gameObject().activeInHierarchy());
    EXPECT_EQ(KindPool<FbxXiaoBing>::ParkedCount(figure->gameObject().name()), 2u);  // b's too
}

TEST_F(SoldierRules, SoldiersOfOneTeamAndSoldiersOnCrossingLinksDoNotMeet) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 1, 60, 60, 4), B(3, 2, 10, 60, 0, -4),
                                B(4, 2, 10, 60, 0, 4), B(5, 2, 10, 60, 0, 20)})));
    engine::Ref<ItemHuman> a = Send(1, 2);  // team 1, 1 -> 2
    engine::Ref<ItemHuman> b = Send(3, 4);  // team 2 across it, 3 -> 4
    Info(2).Set_m_team(1);
    Info(2).Score = 5;
    engine::Ref<ItemHuman> c = Send(2, 1);  // team 1, 2 -> 1: same team head-on
    Run(2.0f, 0.125f);  // a and b both at the crossing, a and c at the same spot
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
    Run(2.5f, 0.125f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(Info(2).Score, 6);
    EXPECT_EQ(Info(4).Score, 11);
    EXPECT_EQ(Info(1).Score, 11);
}

TEST_F(SoldierRules, AFullOwnBuildingPassesSoldiersOnOrWastesThem) {
    ASSERT_TRUE(Load(Buildings(
        {B(1, 1, 10, 60, -4), B(2, 1, 20, 20, 0), B(3, 2, 10, 60, 4, 0), B(4, 2, 10, 60, 0, 8)})));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(2), Building(3)));
    engine::Ref<ItemHuman> human = Send(1, 2);
    Run(1.875f, 0.125f);  // arrived at 2 (within 0.3) and turned toward 3
    ASSERT_TRUE(human);
    EXPECT_EQ(human->m_Start.get(), Building(2));
    EXPECT_EQ(human->m_End.get(), Building(3));
    EXPECT_EQ(ItemHuman::LinkHuman[2003].size(), 1u);
    EXPECT_TRUE(ItemHuman::LinkHuman[1002].empty());
    EXPECT_EQ(Info(2).Score, 20);
    Run(2.5f, 0.125f);
    EXPECT_FALSE(human);
    EXPECT_EQ(Info(3).Score, 9);

    // Without an outgoing link the soldier is wasted.
    Info(2).RemoveLinkItem(Building(3));
    engine::Ref<ItemHuman> wasted = Send(1, 2);
    Run(2.5f, 0.125f);
    EXPECT_FALSE(wasted);
    EXPECT_EQ(Info(2).Score, 20);
    EXPECT_EQ(Soldiers(), 0);
}

TEST_F(SoldierRules, ADefenceSoldierHitByANormalOneLosesItsShieldStopsAndArrivesAsNormal) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4, 0, 1), B(2, 2, 10, 60, 4), B(3, 1, 10, 60, 8),
                                B(4, 2, 10, 60, 0, 12)})));
    engine::Ref<ItemHuman> defender = Send(1, 2);
    ASSERT_TRUE(defender->m_Defence);
    EXPECT_EQ(defender->m_Defence->transform().parent(), defender->m_Model->m_Right.get());
    engine::Ref<FbxDefence> shield = defender->m_Defence.get();
    engine::Ref<ItemHuman> normal = Send(2, 1);
    Run(1.875f, 0.125f);  // they meet in the 15th frame
    EXPECT_FALSE(normal);
    ASSERT_TRUE(defender);
    EXPECT_EQ(defender->m_humanType, HumanType::Noirmal);
    // The shield flies off on its own.
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->transform().parent(), LayerControl::Human.get());
    EXPECT_NE(shield->GetComponent<engine::Rigidbody>(), nullptr);
    const float stoppedAt = defender->transform().position().x;
    Run(0.875f, 0.125f);
    EXPECT_FLOAT_EQ(defender->transform().position().x, stoppedAt);  // stunned for a second
    Info(2).Set_m_team(1);  // its target turns friendly: a defence soldier would add two
    Run(2.5f, 0.125f);
    EXPECT_FALSE(defender);
    EXPECT_EQ(Info(2).Score, 11);  // it adds one, as a normal soldier
    EXPECT_NE(shield->GetComponent<engine::Rigidbody>(), nullptr);
    Run(1.0f, 0.125f);
    EXPECT_EQ(shield->GetComponent<engine::Rigidbody>(), nullptr);  // body gone after 4 s
    Run(4.0f, 0.5f);
    // The part leaves after 8 s: parked, out of sight, for the next shield soldier.
    ASSERT_TRUE(shield);
    EXPECT_FALSE(shield->gameObject().activeInHierarchy());
    EXPECT_EQ(KindPool<FbxDefence>::ParkedCount(shield->gameObject().name()), 1u);
}

TEST_F(SoldierRules, TwoArmouredSoldiersMeetTwiceAndBothDie) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4, 0, 2), B(2, 2, 10, 60, 4, 0, 1)})));
    engine::Ref<ItemHuman> a = Send(1, 2);
    engine::Ref<ItemHuman> b = Send(2, 1);
    ASSERT_TRUE(a->m_Attack);
    Run(1.875f, 0.125f);  // the first meeting strips both parts
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_humanType, HumanType::Noirmal);
    EXPECT_EQ(b->m_humanType, HumanType::Noirmal);
    Step(1, 0.125f);  // and the next frame they meet as normal soldiers
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(SoldierRules, ASoldierKeepsItsTeamWhenItsSourceChangesTeam) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 1, 10, 60, 4), B(3, 2, 10, 60, 0, 8)})));
    engine::Ref<ItemHuman> human = Send(1, 2);
    Info(1).Set_m_team(2);
    Run(4.5f, 0.125f);
    EXPECT_FALSE(human);
    EXPECT_EQ(Info(2).Score, 11);  // arrived as a friend
    EXPECT_EQ(Info(2).m_team(), 1);
}

TEST_F(SoldierRules, TheFallTakesThirtyFramesAtAnySpeed) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    ItemHuman* human = Send(1, 2);
    engine::Ref<FbxXiaoBing> figure = human->m_Model.get();
    engine::Time::SetTimeScale(2.0f);
    human->BuckleBlood();
    Step(29);
    EXPECT_LT(figure->m_progress, 1.0f);
    Step(1);
    EXPECT_NEAR(figure->m_progress, 0.02f + 30 * 0.0333f, 1e-4f);
    const glm::vec3 tilt = figure->transform().localEulerAngles();
    EXPECT_NEAR(std::min(std::abs(tilt.x - 90.0f), std::abs(tilt.x - 270.0f)), 0.0f, 0.5f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoldierRules, PlayersSoldiersWearThePlayersFigureAndEveryTeamThePlayersParts) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4, 0, 2), B(2, 2, 10, 60, 4, 0, 2)})));
    ConfigBuilding::i()->m_XiaoBingName[2] = "FBX_Weapon1";  // not a figure: team 2 gets none
    ItemHuman* enemy = Send(2, 1);
    EXPECT_FALSE(enemy->m_Model);
    ConfigBuilding::i()->m_XiaoBingName[2] = "FBX_Xiaobing";
    data().SetMainFBX("FBX_Xiaobing");
    ItemHuman* mine = Send(1, 2);
    ItemHuman* theirs = Send(2, 1);
    ASSERT_TRUE(mine->m_Model && theirs->m_Model);
    EXPECT_EQ(mine->m_Attack->gameObject().name(), "FBX_Weapon1");
    EXPECT_EQ(theirs->m_Attack->gameObject().name(), "FBX_Weapon1");
}

// Head-on meetings along either axis and either way: 8 apart, 2 units a second each, the
// two are exactly 1.0 apart after 14 frames of 0.125 s and meet on the 15th.
TEST_F(SoldierRules, HeadOnSoldiersMeetAtTheSameMomentWhicheverWayTheirLinkRuns) {
    struct Case {
        const char* name;
        float x1, z1, x2, z2;
    };
    const Case cases[] = {
        {"toward +x", -4, 0, 4, 0},
        {"toward -x", 4, 0, -4, 0},
        {"toward +z", 0, -4, 0, 4},
        {"toward -z", 0, 4, 0, -4},
    };
    // Alone, and with a crowd of b's team walking with a (a crowded direction is looked up
    // another way than a short one): b, updated second, is the one that finds a.
    for (int crowd : {0, 30})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (crowd ? " in a crowd" : ""));
            ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, c.x1, c.z1), B(2, 2, 10, 60, c.x2, c.z2)})));
            engine::Ref<ItemHuman> a = Send(1, 2);
            engine::Ref<ItemHuman> b = Send(2, 1);
            for (int i = 0; i < crowd; ++i) Send(1, 2)->group = 2;
            Run(1.75f, 0.125f);
            EXPECT_TRUE(a && b);
            Step(1, 0.125f);
            EXPECT_FALSE(a);
            EXPECT_FALSE(b);
        }
}

// Of several opposing soldiers within reach, the one met is the first to have set out on
// that direction, even when a later one stands as near or is of the same team.
TEST_F(SoldierRules, ASoldierMeetsTheFirstOpposingSoldierToHaveSetOutAmongThoseWithinReach) {
    for (int friends : {1, 30}) {  // a short direction and a crowded one
        SCOPED_TRACE(friends);
        ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
        for (int i = 0; i < friends; ++i) Send(2, 1)->group = 1;  // walk 2 -> 1, sent by team 1
        engine::Ref<ItemHuman> first = Send(2, 1);
        engine::Ref<ItemHuman> second = Send(2, 1);
        engine::Ref<ItemHuman> third = Send(2, 1);
        // Updated last, it is the first to find the others within reach: they looked while
        // still 1.0 away and then stepped closer.
        engine::Ref<ItemHuman> a = Send(1, 2);
        Run(1.875f, 0.125f);
        EXPECT_FALSE(a);
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        EXPECT_TRUE(third);
        EXPECT_EQ(ItemHuman::LinkHuman[2001].size(), friends + 2u);  // the friends, the later two
    }
}

// Everything of a figure (or part) that a fresh instance fixes: each object's name, active
// flag and local placement bit for bit, renderers' meshes, materials and switches, the
// animator's state, and the figure's own fields.
std::string Dump(const engine::Transform& t) {
    char line[256];
    const glm::vec3 p = t.localPosition(), s = t.localScale();
    const glm::quat r = t.localRotation();
    std::snprintf(line, sizeof line, "%s %d p(%a %a %a) r(%a %a %a %a) s(%a %a %a)", t.gameObject().name().c_str(),
                  t.gameObject().activeSelf(), p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z);
    std::string out = line;
    if (auto* mesh = t.gameObject().GetComponent<engine::MeshRenderer>())
        out += " mesh " + std::to_string(reinterpret_cast<std::uintptr_t>(mesh->mesh().get())) + " material " +
               std::to_string(reinterpret_cast<std::uintptr_t>(mesh->material().get())) + " on " +
               std::to_string(mesh->enabled());
    if (auto* animator = t.gameObject().GetComponent<engine::Animator>()) {
        std::snprintf(line, sizeof line, " animator %s speed %a at %a", animator->currentState().c_str(),
                      animator->speed, animator->normalizedTime());
        out += line;
    }
    if (auto* figure = t.gameObject().GetComponent<FbxXiaoBing>()) {
        std::snprintf(line, sizeof line, " rot(%a %a %a) progress %a", figure->m_Rot.x, figure->m_Rot.y,
                      figure->m_Rot.z, figure->m_progress);
        out += line;
    }
    if (t.gameObject().GetComponent<engine::Rigidbody>()) out += " body";
    out += "\n";
    for (const engine::Transform* child : t.children()) out += Dump(*child);
    return out;
}

TEST_F(SoldierRules, FiguresAndPartsComeBackFromTheirPoolsAsTheyWereMadeAcrossTeamsAndCities) {
    // One figure template for both teams, so a figure used by team 1 serves team 2.
    data().SetMainFBX("FBX_Xiaobing");
    ConfigBuilding::i()->m_XiaoBingName[2] = "FBX_Xiaobing";
    const std::string city = Buildings({B(1, 1, 10, 60, -4, 0, 2), B(2, 2, 10, 60, 4, 0, 2), B(3, 3, 10, 60, 0, -20)});
    ASSERT_TRUE(Load(city));
    ItemHuman* first = Send(1, 2);
    ASSERT_TRUE(first->m_Model && first->m_Attack);
    const std::string freshFigure = Dump(first->m_Model->transform());
    const std::string freshPart = Dump(first->m_Attack->transform());
    const std::string freshSoldier = Dump(first->transform());  // its figure and part included
    const std::uint64_t soldierId = first->InstanceId();
    const engine::Ref<ItemHuman> firstRef = first;
    const std::uint64_t figureId = first->m_Model->InstanceId();
    const std::uint64_t partId = first->m_Attack->InstanceId();
    Run(1.0f, 0.125f);  // running, bobbing
    Info(2).Set_m_team(1);
    Run(3.0f, 0.125f);  // arrives as a friend: figure and weapon go back
    ASSERT_EQ(Soldiers(), 0);
    EXPECT_FALSE(firstRef);  // gone for those that held it, as a destroyed one

    // Team 2's soldier gets both back as they were made, then falls and flies its part.
    Info(2).Set_m_team(2);
    ItemHuman* second = Send(2, 1);
    ASSERT_TRUE(second->m_Model && second->m_Attack);
    EXPECT_EQ(second->m_Model->InstanceId(), figureId);
    EXPECT_EQ(second->m_Attack->InstanceId(), partId);
    EXPECT_EQ(Dump(second->m_Model->transform()), freshFigure);
    EXPECT_EQ(Dump(second->m_Attack->transform()), freshPart);
    EXPECT_EQ(second->m_Attack->transform().parent(), second->m_Model->m_Left.get());
    Run(0.5f, 0.125f);
    second->BuckleBlood();  // the weapon flies
    Step(1, 0.125f);
    second->BuckleBlood();  // the figure falls and lingers
    Run(9.0f, 0.125f);      // the figure after 2 s, the weapon after 8 s
    EXPECT_EQ(KindPool<FbxXiaoBing>::ParkedCount("FBX_Xiaobing"), 1u);
    EXPECT_EQ(KindPool<FbxAttack>::ParkedCount("FBX_Weapon1"), 1u);

    // The next city: they serve again, as made, and no restart removed the parked part.
    ASSERT_TRUE(Load(city));
    Step(1);
    ItemHuman* third = Send(1, 2);
    ASSERT_TRUE(third->m_Model && third->m_Attack);
    EXPECT_EQ(third->InstanceId(), soldierId);  // the first soldier, parked twice
    EXPECT_EQ(Dump(third->transform()), freshSoldier);
    EXPECT_EQ(third->m_humanType, HumanType::Attack);
    EXPECT_EQ(third->group, 1);
    EXPECT_EQ(third->m_moveSpeed, glm::vec3(0.0f, 0.0f, 1.0f));  // the second one stopped, stunned
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(third->m_Model->InstanceId(), figureId);
    EXPECT_EQ(third->m_Attack->InstanceId(), partId);
    EXPECT_EQ(Dump(third->m_Model->transform()), freshFigure);
    EXPECT_EQ(Dump(third->m_Attack->transform()), freshPart);
    // And it is still a marked part: a restart removes it with its soldier.
    DestoryManager::DispathEvent(DestoryEvent::重启销毁);
    Step(1);
    EXPECT_EQ(Soldiers(), 0);
}

TEST_F(SoldierRules, ASoldierLeavingInTheFrameOfARestartGoesWithTheRestart) {
    ASSERT_TRUE(Load(Buildings({B(1, 1, 10, 60, -4), B(2, 2, 10, 60, 4)})));
    ItemHuman* human = Send(1, 2);
    Step(1);
    human->Reset();
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 1);  // counted until the end of its frame
    DestoryManager::DispathEvent(DestoryEvent::重启销毁);
    Step(1);
    EXPECT_EQ(ItemHuman::CountOfTeam(1), 0);
    EXPECT_EQ(KindPool<ItemHuman>::ParkedCount("ItemHuman"), 0u);
    EXPECT_EQ(CountUnder(LayerControl::Human, "ItemHuman"), 0);  // destroyed, not parked
}

}  // namespace
}  // namespace battletest
