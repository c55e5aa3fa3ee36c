// How the local provider's placeholder and banner look, drawn offscreen at 540 x 960: a
// dark screen with its countdown, then the light close button in the top right corner,
// and the banner's strip along the bottom edge. Pictures go to $STONERIDGE_SCREENS_DIR
// (default: a "stoneridge-screens" folder in the temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/services/LocalAdProvider.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class AdLookTest : public enginetest::GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        platform().SetScreenSize(540, 960);
        ads.settings = {.loadSeconds = 0.1f, .rewardedSeconds = 2.0f, .interstitialSeconds = 2.0f};
        ads.AttachTo(*app);
        ads.Init("a0123456789abc", "0123456789abcdef0123456789abcdef");
        ads.LoadRewardedVideo("rv", {});
        ads.LoadBanner("bn", {{engine::AdProvider::kBannerSize, "1080x200"}});
        app->StepFrames(12);
    }
    engine::Image8 Draw(const std::string& name) {
        renderer().Render(app->scene(), engine::Screen::width(), engine::Screen::height());
        engine::Image8 image;
        EXPECT_TRUE(renderer().ReadPixels(image));
        const fs::path folder = std::getenv("STONERIDGE_SCREENS_DIR")
                                    ? fs::path(std::getenv("STONERIDGE_SCREENS_DIR"))
                                    : fs::temp_directory_path() / "stoneridge-screens";
        fs::create_directories(folder);
        EXPECT_TRUE(engine::WritePng((folder / (name + ".png")).string(), image));
        return image;
    }
    // Brightness 0..255 of a pixel, top-left origin.
    static int Light(const engine::Image8& image, int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }
    engine::LocalAdProvider ads;
};

TEST_F(AdLookTest, ThePlaceholderCoversTheScreenAndShowsItsCloseButtonAfterTheCountdown) {
    ads.ShowRewardedVideo("rv");
    app->Step();
    const engine::Image8 counting = Draw("advert-countdown");
    EXPECT_LT(Light(counting, 20, 480), 40);  // the dark backdrop, edge to edge
    EXPECT_LT(Light(counting, 520, 20), 40);  // no close button yet in the corner
    int bright = 0;                           // the countdown's digit below the middle
    for (int y = 480; y < 560; ++y)
        for (int x = 230; x < 310; ++x) bright += Light(counting, x, y) > 160;
    EXPECT_GT(bright, 50);

    app->StepFrames(130);
    const engine::Image8 done = Draw("advert-close");
    EXPECT_GT(Light(done, 500, 45), 200);  // the close button: 70 px square, 20 px in
    EXPECT_LT(Light(done, 20, 480), 40);
}

TEST_F(AdLookTest, TheBannerRunsAlongTheBottomEdge) {
    ads.ShowBanner("bn", engine::BannerPosition::Bottom);
    app->Step();
    const engine::Image8 image = Draw("advert-banner");
    const std::uint8_t* strip = image.Pixel(40, 950);
    EXPECT_GT(strip[0], 200);  // the strip's warm yellow, 100 px high at this width
    EXPECT_GT(strip[1], 150);
    EXPECT_LT(strip[2], 100);
    EXPECT_LT(Light(image, 40, 850), 40);  // above it, nothing drawn
}

}  // namespace
