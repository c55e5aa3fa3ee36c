// How the gold counter and a coin shower look, drawn offscreen through the shipped
// templates at the phone screens the game serves: the moment after a win, the win panel
// up, coins bursting out and flying to the counter while the gold rolls in. The pictures
// go to $STONERIDGE_SCREENS_DIR (default: "stoneridge-screens" in the temporary folder);
// docs/screens/gold.png is the 1080 x 1920 one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/DesktopPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CityFun.h"
#include "game/frontend/ItemGoldFly.h"
#include "game/frontend/PanelGold.h"
#include "game/frontend/itemTips.h"
#include "game/util/CommonFunction.h"
#include "tests/game/frontend/GoldFixture.h"

namespace {

namespace fs = std::filesystem;

struct ScreenSize {
    int w, h;
    const char* name;
};
constexpr ScreenSize kScreens[] = {
    {1080, 1920, "1080x1920"}, {1080, 2340, "1080x2340"}, {1440, 1920, "1440x1920"}};

class GoldLook : public goldtest::GoldFixture {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (platform_) return;
        // As large as the largest screen: an offscreen surface does not grow afterwards.
        engine::PlatformOptions options;
        options.width = 1440;
        options.height = 2340;
        auto created = engine::DesktopPlatform::Create(options);
        if (created)
            platform_ = created->release();
        else
            error_ = created.error();
    }
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << "no offscreen GL window: " << error_;
        GoldFixture::SetUp();
        ASSERT_NE(LoadManager::Load("BattleCamera"), nullptr);
        ASSERT_NE(LoadManager::Load(Data::Instance().MainMap(), LayerControl::Map.get()), nullptr);
        folder_ = std::getenv("STONERIDGE_SCREENS_DIR")
                      ? fs::path(std::getenv("STONERIDGE_SCREENS_DIR"))
                      : fs::temp_directory_path() / "stoneridge-screens";
        fs::create_directories(folder_);
    }
    engine::Image8 Draw(const std::string& name) {
        platform_->renderer()->Render(app->scene(), engine::Screen::width(),
                                      engine::Screen::height());
        engine::Image8 image;
        EXPECT_TRUE(platform_->renderer()->ReadPixels(image));
        const auto written = engine::WritePng((folder_ / (name + ".png")).string(), image);
        EXPECT_TRUE(written) << written.error();
        return image;
    }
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

    static inline engine::DesktopPlatform* platform_ = nullptr;  // lives for the program
    static inline std::string error_;
    fs::path folder_;
};

TEST_F(GoldLook, CoinsFlyToTheCounterOverTheWinPanel) {
    for (const ScreenSize& s : kScreens) {
        SCOPED_TRACE(s.name);
        platform_->SetScreenSize(s.w, s.h);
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
    platform_->SetScreenSize(kScreens[0].w, kScreens[0].h);
}

TEST_F(GoldLook, TwoToastsReadOneAboveTheOther) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    ASSERT_NE(PanelGold::Create(), nullptr);
    for (const ScreenSize& s : kScreens) {
        SCOPED_TRACE(s.name);
        platform_->SetScreenSize(s.w, s.h);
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
    platform_->SetScreenSize(kScreens[0].w, kScreens[0].h);
}

}  // namespace
