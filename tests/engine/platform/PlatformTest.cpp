// Device facts, the headless platform and the offscreen desktop platform.
#include <gtest/gtest.h>


#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

TEST(DeviceTest, ReportsTheDesktopFacts) {
    Device::Reset();
    EXPECT_EQ(Device::platformName(), "Linux");
    EXPECT_EQ(Device::appVersion(), STONERIDGE_TEST_VERSION);
    EXPECT_EQ(Device::persistentDataPath(), Paths::DataFolder());
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1280);
    const float battery = Device::batteryLevel();
    EXPECT_TRUE(battery == -1.0f || (battery >= 0.0f && battery <= 1.0f));
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Log::Capture log;
    Device::Vibrate();
    EXPECT_EQ(Device::vibrateCount(), 1);
    EXPECT_EQ(log.Count("vibrate"), 1u);
    Screen::Reset();
}

TEST(ScreenTest, NeverBecomesEmpty) {
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST(HeadlessPlatformTest, SetsTheVirtualScreenAndHasNoScreenshots) {
    HeadlessPlatform p(PlatformOptions{300, 500});
    EXPECT_EQ(Screen::width(), 300);
    p.SetScreenSize(640, 480);
    EXPECT_EQ(Screen::height(), 480);
    const Expected<void> shot = p.SaveScreenshot("never.png");
    EXPECT_FALSE(shot);
    EXPECT_FALSE(shot.error().empty());
    EXPECT_EQ(p.renderer(), nullptr);
    Screen::Reset();
}

using DesktopPlatformTest = enginetest::GlFixture;

TEST_F(DesktopPlatformTest, ResizesAndScreenshotsTheFrameItRendered) {
    platform().SetScreenSize(200, 100);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<Camera>()->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    platform().Render(app->scene());
    const std::string file = ::testing::TempDir() + "platform-shot.png";
    const Expected<void> shot = platform().SaveScreenshot(file);
    ASSERT_TRUE(shot) << shot.error();
    const Expected<Image8> image = ReadPng(file);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 100);
    EXPECT_EQ(image->Pixel(10, 10)[1], 255);
    EXPECT_EQ(image->Pixel(10, 10)[0], 0);
}

TEST_F(DesktopPlatformTest, AGrownWindowDrawsAndReadsBackItsWholeArea) {
    // Each size larger than the last, and than the window was made with.
    struct Size {
        int w, h;
    } sizes[] = {{400, 300}, {600, 1000}, {1080, 1920}};
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<Camera>()->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    for (const Size s : sizes) {
        platform().SetScreenSize(s.w, s.h);
        ASSERT_EQ(Screen::width(), s.w);
        ASSERT_EQ(Screen::height(), s.h);
        platform().Render(app->scene());
        Image8 image;
        ASSERT_TRUE(renderer().ReadPixels(image));
        ASSERT_EQ(image.width, s.w);
        // The far corners lie outside every earlier size.
        for (const auto& [x, y] : {std::pair{s.w - 1, 0}, std::pair{s.w - 1, s.h - 1}, std::pair{0, 0}}) {
            const std::uint8_t* p = image.Pixel(x, y);
            EXPECT_EQ(p[1], 255) << s.w << "x" << s.h << " at " << x << "," << y;
            EXPECT_EQ(p[3], 255) << s.w << "x" << s.h << " at " << x << "," << y;
        }
    }
}

}  // namespace
