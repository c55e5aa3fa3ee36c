// The colour-blind setting in a shipped level: every team's shape on the building labels,
// over the soldiers and on the strength bar while it is on, none while it is off, and a
// switch of the settings panel shows or hides them at once.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/CityFun.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemProgress.h"
#include "game/battle/TeamShape.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelSetting.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendFixture;

class ColourBlindTest : public FrontendFixture {
  protected:
    // The shapes the level shows now: sprite id or mesh of each visible one, by where.
    struct Seen {
        std::set<std::string> labels, bar;
        int soldiers = 0, soldierShapes = 0;
    };
    // Which team's shape a picture is, by its sprite; "" for none of them.
    static std::string ShapeName(const engine::Image& image) {
        for (int team = 0; team < TeamShape::kShapes; ++team) {
            const auto asset = LoadManager::LoadSprite(TeamShape::SpriteOf(team));
            if (asset && asset->sprite() == image.sprite) return TeamShape::SpriteOf(team);
        }
        return "";
    }
    Seen Look() {
        Seen seen;
        for (const auto& b : Data::Instance().m_itemBuildings) {
            ItemBuilding* building = b.get();
            if (!building || !building->m_itemBuildDes) continue;
            TeamShape* shape = building->m_itemBuildDes->m_Shape.get();
            EXPECT_NE(shape, nullptr);
            if (!shape || !shape->m_Image->enabled()) continue;
            EXPECT_EQ(ShapeName(*shape->m_Image), TeamShape::SpriteOf(building->info()->m_team()));
            seen.labels.insert(ShapeName(*shape->m_Image));
        }
        for (const auto& [team, list] : ItemHuman::groupHuman)
            for (const auto& h : list)
                if (ItemHuman* human = h.get()) {
                    ++seen.soldiers;
                    if (human->m_Shape && human->m_Shape->m_Renderer->enabled()) {
                        ++seen.soldierShapes;
                        EXPECT_EQ(human->m_Shape->m_Renderer->mesh(), engine::Mesh::Primitive(TeamShape::MeshOf(team)));
                    }
                }
        if (ItemProgress* bar = ItemProgress::Live())
            for (const auto& s : bar->m_Shapes)
                if (s && s->gameObject().activeInHierarchy() && s->m_Image->enabled())
                    seen.bar.insert(ShapeName(*s->m_Image));
        return seen;
    }
    // Level 5 played a little; with `panel` under the in-game panel, whose own bar then
    // judges the level (the bar made by loading goes).
    void PlayALittle(bool panel) {
        ASSERT_TRUE(CityFun::LoadLevel(5));
        if (panel) {
            PanelGame* game = PanelGame::Create();
            ASSERT_NE(game, nullptr);
            game->SetInit();
            ASSERT_EQ(ItemProgress::Live(), game->m_itemProgress.get());
        }
        for (const auto& b : Data::Instance().m_itemBuildings)
            if (ItemBuilding* from = b.get(); from && from->info()->m_team() >= 1)
                for (const auto& o : Data::Instance().m_itemBuildings)
                    if (o && o.get() != from && CityFun::IsCanLinkTwoBuilding(from, o.get())) {
                        (void)CityFun::RequestLink(from->info()->id, o->info()->id);
                        break;
                    }
        Seconds(4);
    }
};

// The bar made by loading and the in-game panel's own bar, which a player sees.
class ColourBlindBars : public ColourBlindTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColourBlindBars, ShapesShowOnlyWhileTheSettingIsOn) {
    PlayALittle(GetParam());
    Seen off = Look();
    EXPECT_TRUE(off.labels.empty());
    EXPECT_TRUE(off.bar.empty());
    EXPECT_GT(off.soldiers, 0);
    EXPECT_EQ(off.soldierShapes, 0);

    PanelSetting* panel = PanelSetting::Create();
    ASSERT_NE(panel, nullptr);
    panel->m_BtnColorBlind->onClick.Invoke();
    EXPECT_TRUE(Data::Instance().IsColorBlind());
    Seen on = Look();
    // Level 5 has the player, two opponents and neutral buildings: four distinct shapes.
    EXPECT_GE(on.labels.size(), 3u);
    EXPECT_TRUE(on.labels.count("UI_Shape1"));
    EXPECT_EQ(on.soldierShapes, on.soldiers);
    EXPECT_TRUE(on.bar.count("UI_Shape1"));
    EXPECT_GE(on.bar.size(), 2u);
    // Soldiers sent from now on carry theirs from the start.
    Seconds(2);
    on = Look();
    EXPECT_EQ(on.soldierShapes, on.soldiers);

    panel->m_BtnColorBlind->onClick.Invoke();
    off = Look();
    EXPECT_TRUE(off.labels.empty());
    EXPECT_TRUE(off.bar.empty());
    EXPECT_EQ(off.soldierShapes, 0);
}

INSTANTIATE_TEST_SUITE_P(Bars, ColourBlindBars, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "InGamePanel" : "LoadingBar"; });

TEST_F(ColourBlindTest, EveryTeamHasAShapeOfItsOwn) {
    std::set<std::string> sprites, solids;
    for (int team = 0; team < TeamShape::kShapes; ++team) {
        sprites.insert(TeamShape::SpriteOf(team));
        EXPECT_TRUE(LoadManager::LoadSprite(TeamShape::SpriteOf(team))) << team;
        solids.insert(TeamShape::MeshOf(team));
        EXPECT_TRUE(engine::Mesh::Primitive(TeamShape::MeshOf(team))) << team;
    }
    EXPECT_EQ(sprites.size(), std::size_t(TeamShape::kShapes));
    // Teams 0 to 4 (every level's colours) differ in their solids too.
    std::set<std::string> firstFive;
    for (int team = 0; team < 5; ++team) firstFive.insert(TeamShape::MeshOf(team));
    EXPECT_EQ(firstFive.size(), 5u);
}

}  // namespace
