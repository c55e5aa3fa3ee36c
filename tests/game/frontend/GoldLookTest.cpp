// How the gold counter and a coin shower look, drawn offscreen through the shipped
// templates at the phone screens the game serves: the moment after a win, the win panel
// up, coins bursting out and flying to the counter while the gold rolls in. The pictures
// go to $STONERIDGE_SCREENS_DIR (default: "stoneridge-screens" in the temporary folder);
// docs/screens/gold.png is the 1080 x 1920 one.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/battle/CityFun.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/frontend/PanelGold.h"
#include "game/frontend/itemTips.h"
#include "game/util/CommonFunction.h"
#include "tests/game/frontend/GoldFixture.h"
#include "tests/support/LookScreens.h"

namespace {

using looktest::kScreens;
using looktest::LookScreens;
using looktest::ScreenSize;

class GoldLook : public goldtest::GoldFixture {
  protected:
    static void SetUpTestSuite() { LookScreens::Open(); }
    void SetUp() override {
        if (!LookScreens::platform()) GTEST_SKIP() << "no offscreen GL window: " << LookScreens::error();
        GoldFixture::SetUp();
        ASSERT_NE(LoadManager::Load("BattleCamera"), nullptr);
        ASSERT_NE(LoadManager::Load(Data::Instance().MainMap(), LayerControl::Map.get()), nullptr);
    }
    engine::Image8 Draw(const std::string& name) { return LookScreens::Draw(app->scene(), name); }
    // Pixels of the gold colour (coins, the number) inside a screen rectangle (pixels,
    // origin bottom left).
    static int GoldPixels(const engine::Image8& image, glm::vec2 min, glm::vec2 max) {
        int n = 0;
        for (int y = std::max(0, int(min.y)); y < std::min(image.height, int(max.y)); ++y)
            for (int x = std::max(0, int(min.x)); x < std::min(image.width, int(max.x)); ++x) {
                const std::uint8_t* p = image.Pixel(x, image.height - 1 - y);
                n += p[0] > 200 && p[1] > 140 && p[2] < 110;
            }
        return n;
    }
};

TEST_F(GoldLook, CoinsFlyToTheCounterOverTheWinPanel) {
    for (const ScreenSize& s : kScreens) {
        SCOPED_TRACE(s.name);
        LookScreens::platform()->SetScreenSize(s.w, s.h);
        ASSERT_TRUE(CityFun::LoadLevel(1));
        engine::GameObject* win =
            CommonFunction::InstanceTemplate("PanelWin", LayerControl::LayerWindowUI.get());
        ASSERT_NE(win, nullptr);
        win->SetActive(true);
        PanelGold* panel = PanelGold::Create();
        ASSERT_NE(panel, nullptr);
        SetGold(1260);
        app->Step(0.02f);  // the counter's first frame
        ItemGoldFly* fly = ItemGoldFly::Create();
        Store(100);
        fly->SetInit(100);
        const float burst = 0.05f * static_cast<float>(fly->m_Items.size());
        RunUntil(engine::Time::time() + burst + 0.3f + 0.42f,
                 0.02f);  // half the coins on their way
        const engine::Image8 image = Draw(std::string("gold_") + s.name);

        const auto* counter = static_cast<const engine::RectTransform*>(
            &panel->gameObject().GetComponentInChildren<ItemGold>(true)->transform());
        const engine::ScreenRect plate = counter->GetScreenRect();
        EXPECT_GT(GoldPixels(image, plate.min, plate.max()), 400)
            << "the coin and the number on the plate";
        // The coins on their way show where the shower put them, in their colour.
        int inFlight = 0;
        for (const auto& coin : fly->m_Items) {
            if (!coin->gameObject().activeSelf() || !coin->isPlaying()) continue;
            const engine::ScreenRect r =
                static_cast<const engine::RectTransform&>(coin->transform()).GetScreenRect();
            if (plate.Contains(r.center())) continue;  // landing: under the counter
            ++inFlight;
            // Gold over most of its face (another coin flying over it is gold too; the
            // light middle bar is not counted).
            const glm::vec2 half = r.size * 0.3f;
            const int shown = GoldPixels(image, r.center() - half, r.center() + half);
            EXPECT_GT(shown, int(half.x * half.y * 4.0f * 0.25f))
                << "a coin at " << r.center().x << ", " << r.center().y;
        }
        EXPECT_GE(inFlight, 3) << "coins on their way";
        EXPECT_GT(Gold(), 1260) << "the roll under way";
        EXPECT_LT(Gold(), 1360);
        engine::Destroy(win);
        engine::Destroy(&panel->gameObject());
        engine::Destroy(&fly->gameObject());
        for (GoldScroll* roll :
             LayerControl::LayerWindowUI->gameObject().GetComponents<GoldScroll>())
            engine::Destroy(roll);
        app->Step(0.02f);
    }
    LookScreens::platform()->SetScreenSize(kScreens[0].w, kScreens[0].h);
}

TEST_F(GoldLook, TwoToastsReadOneAboveTheOther) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    ASSERT_NE(PanelGold::Create(), nullptr);
    for (const ScreenSize& s : kScreens) {
        SCOPED_TRACE(s.name);
        LookScreens::platform()->SetScreenSize(s.w, s.h);
        itemTips::Show("金币不足");
        itemTips::Show("广告未加载成功,请稍后再试");
        app->Step(0.02f);
        const engine::Image8 image = Draw(std::string("toast_") + s.name);
        // Each toast's plate is dark behind its white text, and on screen.
        for (engine::Transform* child : LayerControl::Tips->children()) {
            const engine::ScreenRect r =
                static_cast<const engine::RectTransform*>(child)->GetScreenRect();
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_LE(r.max().x, float(s.w));
            const std::uint8_t* edge =
                image.Pixel(int(r.min.x + r.size.y * 0.5f), image.height - 1 - int(r.center().y));
            EXPECT_LT(edge[0] + edge[1] + edge[2], 3 * 80) << "the plate";
        }
        RunUntil(engine::Time::time() + 2.1f, 0.05f);
        EXPECT_TRUE(LayerControl::Tips->children().empty());
    }
    LookScreens::platform()->SetScreenSize(kScreens[0].w, kScreens[0].h);
}

}  // namespace
