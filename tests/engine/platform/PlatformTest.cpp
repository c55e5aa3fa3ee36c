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

}  // namespace
