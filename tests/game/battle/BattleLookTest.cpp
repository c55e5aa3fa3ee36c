// How a battle looks, drawn offscreen through the real rules and the shipped content at
// the phone screens the game must serve: 1080 x 1920 (9:16), 1080 x 2340 (9:19.5) and
// 1440 x 1920 (3:4). Every level must show all its buildings and their labels on each of
// them, and a battle in progress must show each building in its team's colour. The
// pictures are written to $STONERIDGE_SCREENS_DIR (default: a "stoneridge-screens"
// folder in the temporary directory) for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CityFun.h"
#include "game/battle/ItemBuildDes.h"
#include "game/battle/ItemBuilding.h"
#include "tests/game/battle/ShippedGameFixture.h"
#include "tests/support/LookScreens.h"

namespace {

using looktest::kScreens;
using looktest::LookScreens;
using looktest::ScreenSize;

class BattleLook : public contenttest::ShippedGameFixture {
  protected:
    static void SetUpTestSuite() { LookScreens::Open(); }
    void SetUp() override {
        if (!LookScreens::platform()) GTEST_SKIP() << "no offscreen GL window: " << LookScreens::error();
        ShippedGameFixture::SetUp();
        // The start scene, the battle's camera and sun, and the player's map.
        ASSERT_NE(LoadManager::Load("GameRoot"), nullptr);
        ASSERT_NE(LoadManager::Load("BattleCamera"), nullptr);
        ASSERT_NE(LoadManager::Load(Data::Instance().MainMap(), LayerControl::Map.get()), nullptr);
    }
    void Resize(const ScreenSize& s) {
        LookScreens::platform()->SetScreenSize(s.w, s.h);
        ASSERT_EQ(engine::Screen::width(), s.w);
        ASSERT_EQ(engine::Screen::height(), s.h);
        app->Step(0.0f);  // labels follow their buildings on the new screen
    }
    engine::Image8 Draw(const std::string& name) { return LookScreens::Draw(app->scene(), name); }
    static std::vector<ItemBuilding*> Buildings() {
        std::vector<ItemBuilding*> out;
        for (const auto& b : Data::Instance().m_itemBuildings)
            if (b) out.push_back(b.get());
        return out;
    }
};

bool Inside(glm::vec2 p, const ScreenSize& s, float margin) {
    return p.x >= margin && p.x <= s.w - margin && p.y >= margin && p.y <= s.h - margin;
}

TEST_F(BattleLook, EveryLevelShowsEveryBuildingAndLabelOnEveryPhoneScreen) {
    for (const LevelPathInfo& row : LevelPathInfo::GetAllInfo(1)) {
        ASSERT_TRUE(CityFun::LoadLevel(row.m_Id));
        for (const ScreenSize& s : kScreens) {
            SCOPED_TRACE("level " + std::to_string(row.m_Id) + " at " + s.name);
            Resize(s);
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            for (ItemBuilding* b : Buildings()) {
                // The platform's rim all round, with a few pixels to spare.
                const glm::vec3 p = b->position();
                for (glm::vec3 d : {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1),
                                    glm::vec3(0, 0, 1)})
                    EXPECT_TRUE(Inside(glm::vec2(camera->WorldToScreenPoint(p + d)), s, 4.0f))
                        << "building " << b->info()->id;
                // The score plate of its label.
                ItemBuildDes* label = b->m_itemBuildDes.get();
                ASSERT_NE(label, nullptr);
                ASSERT_TRUE(label->m_Count);
                EXPECT_EQ(label->m_Count->text(), b->info()->DesScore());
                const auto* plate = dynamic_cast<const engine::RectTransform*>(
                    label->m_Count->transform().parent());
                ASSERT_NE(plate, nullptr);
                const engine::ScreenRect r = plate->GetScreenRect();
                EXPECT_TRUE(Inside(r.min, s, 0.0f) && Inside(r.max(), s, 0.0f))
                    << "label of building " << b->info()->id;
            }
            if (s.w == 1080 && s.h == 1920) Draw("level" + std::to_string(row.m_Id) + "_" + s.name);
        }
    }
    Resize(kScreens[0]);
}

// The team a lit colour shows: the team colour of the nearest hue, or nobody (grey)
// when the colour has almost no chroma.
int TeamOfColour(const std::uint8_t* px) {
    const glm::vec3 c = glm::vec3(px[0], px[1], px[2]) / 255.0f;
    const float chroma = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    if (chroma < 0.12f) return 0;
    const auto& colours = ConfigColor::i()->m_Buildings;
    int best = -1;
    float bestDistance = 1e9f;
    for (std::size_t team = 1; team < colours.size(); ++team) {
        // Compare directions of the colours: lighting scales them, hue stays.
        const glm::vec3 t(colours[team]);
        const float d = glm::distance(glm::normalize(c), glm::normalize(t));
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(team);
    }
    return best;
}

TEST_F(BattleLook, ABattleInProgressShowsTeamsScoresLinksAndSoldiers) {
    // Level 5: the player in the south, red and green in the far corners, who fight
    // each other (both their links show half) while the player takes a first house.
    ASSERT_TRUE(CityFun::LoadLevel(5));
    for (auto [from, to] : {std::pair{1, 6}, {9, 7}, {9, 10}, {10, 9}, {10, 8}})
        ASSERT_TRUE(CityFun::RequestLink(from, to)) << from << " -> " << to;
    // The house is attacked later, so that it falls after the opening highlight is gone.
    app->StepFrames(100, 0.05f);
    ASSERT_TRUE(CityFun::RequestLink(1, 2));
    ItemBuilding* house = Data::Instance().GetBuildingsById(2);
    ASSERT_NE(house, nullptr);
    float t = 0.0f;
    while (house->info()->m_team() != 1 && t < 30.0f) app->Step(0.05f), t += 0.05f;
    ASSERT_EQ(house->info()->m_team(), 1) << "the house was not taken";
    app->StepFrames(4, 0.05f);  // the capture burst in flight
    EXPECT_GT(ItemHuman::CountOfTeam(1), 0);
    EXPECT_GT(ItemHuman::CountOfTeam(2), 0);
    EXPECT_GT(ItemHuman::CountOfTeam(3), 0);
    for (const ScreenSize& s : kScreens) {
        SCOPED_TRACE(s.name);
        Resize(s);
        const engine::Image8 image = Draw(std::string("battle_") + s.name);
        const engine::Camera* camera = engine::Camera::main();
        for (ItemBuilding* b : Buildings()) {
            if (b == house) continue;  // its capture burst covers it
            // Points all round the coloured platform: links, soldiers and the label cover
            // some of them, so the colour most of them show must be the team's.
            std::map<int, int> votes;
            for (int k = 0; k < 8; ++k) {
                const float a = 6.2831853f * float(k) / 8.0f + 0.39f;
                const glm::vec3 p = camera->WorldToScreenPoint(
                    b->position() + glm::vec3(0.72f * std::cos(a), 0.2f, 0.72f * std::sin(a)));
                ++votes[TeamOfColour(image.Pixel(int(p.x), image.height - 1 - int(p.y)))];
            }
            const auto shown =
                std::max_element(votes.begin(), votes.end(),
                                 [](const auto& x, const auto& y) { return x.second < y.second; });
            EXPECT_EQ(shown->first, b->info()->m_team()) << "building " << b->info()->id;
        }
    }
    // A closer look at the captured house and the soldiers on their way, for the eye.
    Resize(kScreens[0]);
    engine::Transform& camera = engine::Camera::main()->transform();
    const glm::vec3 position = camera.position();
    const glm::vec3 angles = camera.eulerAngles();
    camera.SetPosition(house->position() + glm::vec3(1.5f, 7.5f, -6.5f));
    camera.SetEulerAngles({45, 0, 0});
    LayerControl::BuildDes->gameObject().SetActive(false);
    Draw("battle_closeup");
    LayerControl::BuildDes->gameObject().SetActive(true);
    camera.SetPosition(position);
    camera.SetEulerAngles(angles);
    Resize(kScreens[0]);
}

// The result panels over a city: the title readable in the middle of every screen.
TEST_F(BattleLook, ResultPanelsShowTheirTitleInTheMiddleOfEveryScreen) {
    ASSERT_TRUE(CityFun::LoadLevel(2));
    for (auto [name, title] : {std::pair{"PanelWin", "胜利！"}, {"PanelLost", "失败"}}) {
        engine::GameObject* panel = LoadManager::Load(name, LayerControl::LayerWindowUI.get());
        ASSERT_NE(panel, nullptr) << name;
        engine::GameObject* card = panel->transform().Find("Card")
                                       ? &panel->transform().Find("Card")->gameObject()
                                       : nullptr;
        engine::Transform* titleNode = panel->transform().Find("Ribbon/Title");
        ASSERT_TRUE(card && titleNode) << name;
        const auto* text = titleNode->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), title);
        for (const ScreenSize& s : kScreens) {
            SCOPED_TRACE(std::string(name) + " at " + s.name);
            Resize(s);
            const engine::ScreenRect r =
                static_cast<const engine::RectTransform&>(card->transform()).GetScreenRect();
            EXPECT_TRUE(Inside(r.min, s, 0.0f) && Inside(r.max(), s, 0.0f));
            EXPECT_NEAR(r.center().x, s.w / 2.0f, 1.0f);
            EXPECT_NEAR(r.center().y, s.h / 2.0f, s.h * 0.05f);
            Draw(std::string(name) + "_" + s.name);
        }
        engine::DestroyImmediate(panel);
    }
    Resize(kScreens[0]);
}

}  // namespace
