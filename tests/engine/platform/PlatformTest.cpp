// Device facts, the headless platform and the offscreen desktop platform.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;

// Checks what the platform layer reports and produces: device facts, screen size, screenshots and
// steady memory use. Device and Screen are static state, so tests that change them directly reset
// the screen when they finish. The desktop tests go through a real offscreen renderer: set the
// size, render the active scene, then read the pixels back or save them to a file. The headless
// platform shares the screen state but has no renderer.
TEST(DeviceTest, ReportsTheDesktopFacts) {
    Device::Reset();
    EXPECT_EQ(Device::platformName(), "Linux");
    EXPECT_EQ(Device::appVersion(), STONERIDGE_TEST_VERSION);
    EXPECT_EQ(Device::persistentDataPath(), Paths::DataFolder());
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1280);
    // The level depends on the machine running the test, so either -1 or a fraction from 0 to 1
    // passes.
    const float battery = Device::batteryLevel();
    EXPECT_TRUE(battery == -1.0f || (battery >= 0.0f && battery <= 1.0f));
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The capture must exist before Vibrate is called, because the log line it writes is counted
    // below.
    Log::Capture log;
    Device::Vibrate();
    EXPECT_EQ(Device::vibrateCount(), 1);
    EXPECT_EQ(log.Count("vibrate"), 1u);
    Screen::Reset();
}

TEST(ScreenTest, NeverBecomesEmpty) {
    // Zero and negative sizes are both raised to 1, so code that divides by the width or height,
    // as an aspect ratio does, never meets zero.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

// A portrait program's landscape window holds a 9:16 screen of its height in the middle;
// any other window, or any window of a program that is not portrait, is the screen.
TEST(ScreenTest, APortraitProgramsLandscapeWindowHoldsThePortraitScreenBetweenBars) {
    const struct {
        bool portrait;
        int w, h;
        int width, height, originX;
    } cases[] = {
        {true, 1920, 1080, 606, 1080, 657}, {true, 1080, 1920, 1080, 1920, 0}, {true, 1440, 1920, 1440, 1920, 0},
        {true, 1000, 1000, 1000, 1000, 0},  {true, 400, 300, 168, 300, 116},  {false, 1920, 1080, 1920, 1080, 0},
    };
    for (const auto& c : cases) {
        Screen::SetPortrait(c.portrait);
        Screen::SetWindowSize(c.w, c.h);
        EXPECT_EQ(Screen::width(), c.width) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height(), c.height) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::originX(), c.originX) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::windowWidth(), c.w);
        EXPECT_EQ(Screen::windowHeight(), c.h);
        // The mouse maps through the same offset: the screen's left edge is x 0.
        EXPECT_EQ(DesktopPlatform::WindowToScreen(float(c.originX), 0.0f), glm::vec2(0.0f, float(c.height)));
        EXPECT_EQ(DesktopPlatform::WindowToScreen(float(c.originX + c.width), float(c.height)),
                  glm::vec2(float(c.width), 0.0f));
    }
    Screen::Reset();
    EXPECT_FALSE(Screen::portrait());
}

TEST(HeadlessPlatformTest, SetsTheVirtualScreenAndHasNoScreenshots) {
    HeadlessPlatform p(PlatformOptions{300, 500});
    EXPECT_EQ(Screen::width(), 300);
    p.SetScreenSize(640, 480);
    EXPECT_EQ(Screen::height(), 480);
    // With no renderer there are no pixels to save, so the call must return an error with a
    // message.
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
    // The frame has to be rendered before the screenshot, which saves what was drawn.
    platform().Render(app->scene());
    const std::string file = ::testing::TempDir() + "platform-shot.png";
    const Expected<void> shot = platform().SaveScreenshot(file);
    ASSERT_TRUE(shot) << shot.error();
    const Expected<Image8> image = ReadPng(file);
    // A fatal check, because the lines below dereference the result and a failed read holds no
    // image.
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 100);
    EXPECT_EQ(image->Pixel(10, 10)[1], 255);
    EXPECT_EQ(image->Pixel(10, 10)[0], 0);
}

TEST_F(DesktopPlatformTest, ScreenshotsThatCannotBeWrittenOrReadFailNamingTheFile) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    platform().Render(app->scene());
    // A full device takes the open and fails only when the buffered bytes are written.
    for (const std::string& path : {std::string("/dev/full"), ::testing::TempDir() + "no-such-folder/shot.png"}) {
        const Expected<void> shot = platform().SaveScreenshot(path);
        EXPECT_FALSE(shot) << path;
        // The message must contain the path, whether the open fails (missing folder) or the later
        // write does (full device).
        EXPECT_NE(shot.error().find(path), std::string::npos) << shot.error();
    }
    const std::string missing = ::testing::TempDir() + "no-such-shot.png";
    const Expected<Image8> read = ReadPng(missing);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(missing), std::string::npos) << read.error();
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
            // At 400x300 the points are (399, 0), (399, 299) and (0, 0). Green and alpha at 255
            // there show that the clear reached the edges and that the read covered them too.
            const std::uint8_t* p = image.Pixel(x, y);
            EXPECT_EQ(p[1], 255) << s.w << "x" << s.h << " at " << x << "," << y;
            EXPECT_EQ(p[3], 255) << s.w << "x" << s.h << " at " << x << "," << y;
        }
    }
}

// A portrait program in a landscape window: the picture in the middle, black bars beside
// it, the whole window read back.
TEST_F(DesktopPlatformTest, APortraitProgramsLandscapeWindowDrawsBetweenBlackBars) {
    Screen::SetPortrait(true);
    platform().SetScreenSize(400, 300);
    EXPECT_EQ(Screen::width(), 168);
    EXPECT_EQ(Screen::height(), 300);
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<Camera>()->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    platform().Render(app->scene());
    Image8 image;
    ASSERT_TRUE(renderer().ReadPixels(image));
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 300);
    for (const int x : {0, 110, 290, 399}) EXPECT_EQ(image.Pixel(x, 150)[1], 0) << "a bar at " << x;
    for (const int x : {120, 200, 280}) EXPECT_EQ(image.Pixel(x, 150)[1], 255) << "the picture at " << x;
    Screen::SetPortrait(false);
    platform().SetScreenSize(400, 300);
    EXPECT_EQ(Screen::width(), 400);
}

// Resident memory in bytes, from the kernel's page counts.
long long ResidentBytes() {
    // The first two fields of statm are the total and the resident size, both in pages, so the
    // first is read only to get past it. Multiplying by the page size gives bytes.
    long long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(DesktopPlatformTest, FramesSteppedWithoutPauseKeepMemoryFlat) {
    // Frames as the automation interface steps them: rendered and presented back to back.
    // A driver without a real swap (offscreen) must not keep them queued. Unchecked, this
    // scene grew by about 150 MB per 1,000 frames; bench_frame soaks 10,000 frames.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine: resident memory grows by design";
#endif
    platform().SetScreenSize(540, 960);
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 20; ++i) {
        GameObject* box = GameObject::Create("Box");
        // Lays the boxes out in 5 columns and 4 rows. Box 7 has 7 % 5 = 2 and 7 / 5 = 1, so it
        // sits at x 0, y -0.5; the integer division is intended.
        box->transform().SetPosition({float(i % 5) - 2.0f, float(i / 5) - 1.5f, 10.0f});
        box->transform().SetLocalScale(glm::vec3(0.5f));
        box->AddComponent<MeshRenderer>(Mesh::Primitive("Box"), Material::Create({0.8f, 0.3f, 0.2f, 1}));
    }
    Canvas* canvas = Canvas::CreateRoot();
    enginetest::Centered("Panel", &canvas->transform(), {0, -300}, {800, 300})->gameObject().AddComponent<Image>();
    Text* label = enginetest::Centered("Label", &canvas->transform(), {0, 300}, {600, 120})->gameObject().AddComponent<Text>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // New text on each frame keeps the label changing, so the cost of updating text is
            // part of what is measured.
            label->SetText(std::to_string(i));
            app->Step();
            platform().Render(app->scene());
        }
    };
    // The numbers 0 to 99 use all ten digits, so the measured run needs no new glyphs. Measuring
    // from the first frame would count these one-time allocations as growth.
    frames(100);  // uploads, glyphs, the driver's pools
    const long long before = ResidentBytes();
    frames(1000);
    const long long grown = ResidentBytes() - before;
    // 8 MB over 1000 frames allows roughly 8 KB a frame for allocator noise, far below the growth
    // of frames left queued.
    EXPECT_LT(grown, 8ll << 20) << "grew by " << (grown >> 20) << " MB over 1000 frames";
}

}  // namespace
