// End-to-end: the real executable, rendered offscreen, driven through the automation
// interface. Positions always come from the game's own `find` answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Screenshot.h"
#include "tests/e2e/GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// The process id keeps test processes running side by side apart; within one process the same name
// gives the same path, so callers remove the file when done.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-" + name)).string();
}

// GoogleTest builds a new fixture for each test, so each one gets its own demo process and the
// click and touch counters start at zero.
class DemoSceneTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body. The frames give the tests a drawn picture to
    // capture.
    void SetUp() override {
        ASSERT_TRUE(game.running());
        ASSERT_EQ(game.Send("frames 2")["ok"], true);
    }
    // Uses EXPECT because ASSERT needs a function returning void; a failed search is recorded and
    // its answer still returned.
    json Find(const std::string& path) {
        json j = game.Send("find " + path);
        EXPECT_EQ(j["ok"], true) << j.dump();
        EXPECT_EQ(j["exists"], true) << path;
        return j;
    }
    int Touches(const std::string& box) { return game.Send("state")["demo"]["touches"][box].get<int>(); }
    // Presses and releases at one point, in the same pixel coordinates as screenshots. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Tap(const json& at) {
        const std::string xy = std::to_string(at["x"].get<float>()) + " " + std::to_string(at["y"].get<float>());
        ASSERT_EQ(game.Send("touch down " + xy)["ok"], true);
        ASSERT_EQ(game.Send("touch up " + xy)["ok"], true);
    }
    // Goes through a PNG on disk, so encoding and reading back are exercised too. A failed read
    // gives an empty image, which the callers' size checks catch before pixels are read.
    engine::Image8 Screenshot() {
        const std::string file = TempFile("shot.png");
        const json j = game.Send("screenshot " + file);
        EXPECT_EQ(j["ok"], true) << j.dump();
        engine::Expected<engine::Image8> image = engine::ReadPng(file);
        EXPECT_TRUE(image) << image.error();
        std::filesystem::remove(file);
        return image ? std::move(*image) : engine::Image8{};
    }
    // No --headless among the options: these tests need rendered pixels.
    GameProcess game{{}, e2e::kDemoExecutable};
};

TEST_F(DemoSceneTest, BoxesShowTheirColoursAtTheirProjectedPositions) {
    const engine::Image8 image = Screenshot();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    struct Case {
        const char* box;
        int channel;  // the channel that must dominate
    } cases[] = {{"RedBox", 0}, {"GreenBox", 1}, {"FrontBox", 2}};
    for (const Case& c : cases) {
        const json at = Find(c.box);
        const auto* p = image.Pixel(int(at["x"].get<float>()), int(at["y"].get<float>()));
        for (int other = 0; other < 3; ++other)
            if (other != c.channel) {
                // A margin rather than an exact colour leaves room for shading: with the dominant
                // channel at 200, both others must be below 120.
                EXPECT_GT(int(p[c.channel]), int(p[other]) + 80) << c.box << " channel " << other;
            }
    }
}

TEST_F(DemoSceneTest, LabelShowsGlyphPixelsInsideItsRectangle) {
    const json label = Find("Canvas/Panel/Label");
    EXPECT_EQ(label["text"], "关卡12");
    const engine::Image8 image = Screenshot();
    // The rectangle is left, top, width and height in pixels, with y growing downwards.
    const auto r = label["rect"];
    const int x0 = int(r[0].get<float>()), y0 = int(r[1].get<float>());
    const int w = int(r[2].get<float>()), h = int(r[3].get<float>());
    int bright = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) bright += image.Pixel(x, y)[0] > 200 && image.Pixel(x, y)[1] > 200;
    // White strokes on the dark panel: plenty of them, but far from a filled box.
    EXPECT_GT(bright, w * h / 50);
    // For a label of 200 by 50 pixels the two bounds ask for more than 200 and fewer than 5000
    // bright pixels.
    EXPECT_LT(bright, w * h / 2);
    // Beside the label, the same panel has no white at all.
    int outside = 0;
    // Scans the same rows from the screen's left edge, stopping five pixels short so that the soft
    // edges of the glyphs don't count.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = 0; x < x0 - 5; ++x) outside += image.Pixel(x, y)[0] > 200 && image.Pixel(x, y)[1] > 200;
    EXPECT_EQ(outside, 0);
}

TEST_F(DemoSceneTest, ClickByPathFiresTheButton) {
    EXPECT_EQ(game.Send("state")["demo"]["clicks"], 0);
    const json click = game.Send("click Canvas/Panel/Button");
    ASSERT_EQ(click["ok"], true) << click.dump();
    // The element that took the click, not its caption on top.
    EXPECT_EQ(click["ui"], "Canvas/Panel/Button") << click.dump();
    EXPECT_EQ(game.Send("state")["demo"]["clicks"], 1);
    // An unknown path must be refused, not silently ignored.
    EXPECT_EQ(game.Send("click Canvas/Panel/Missing")["ok"], false);
}

TEST_F(DemoSceneTest, TouchOnABoxReachesItAndNotTheBoxBehind) {
    const json front = Find("FrontBox");
    const json back = Find("BackBox");
    // The demo puts the front box over the back box's centre.
    ASSERT_NEAR(front["x"].get<float>(), back["x"].get<float>(), 1.0f);
    Tap(front);
    EXPECT_EQ(Touches("FrontBox"), 1);
    EXPECT_EQ(Touches("BackBox"), 0);
}

TEST_F(DemoSceneTest, TouchOnThePanelDoesNotReachTheBoxUnderIt) {
    const json box = Find("CoveredBox");
    const json panel = Find("Canvas/Panel");
    const auto r = panel["rect"];
    // The top edge is enough to compare, since the panel spans the full width and reaches the
    // bottom of the screen.
    ASSERT_GT(box["y"].get<float>(), r[1].get<float>()) << "the box must lie under the panel for this test";
    Tap(box);
    EXPECT_EQ(Touches("CoveredBox"), 0);
    // The same kind of touch where nothing covers a box does reach it.
    Tap(Find("RedBox"));
    EXPECT_EQ(Touches("RedBox"), 1);
}

TEST_F(DemoSceneTest, ResizingKeepsTheInterfaceAnchored) {
    struct Size {
        int w, h;
    } sizes[] = {{1080, 1920}, {800, 600}, {540, 960}};
    for (const Size s : sizes) {
        // No frames are run after the resize, so the command itself must bring layout and picture
        // up to date.
        const json resized = game.Send("resize " + std::to_string(s.w) + " " + std::to_string(s.h));
        ASSERT_EQ(resized["width"], s.w);
        ASSERT_EQ(resized["height"], s.h);
        // The layout scales with the width alone, 1080 being one to one: at 540 the scale is 0.5,
        // so the 20 unit margin becomes 10 pixels and the corner's right edge lies at 530.
        const float scale = float(s.w) / 1080.0f;
        const auto corner = Find("Canvas/Corner")["rect"];
        EXPECT_NEAR(corner[0].get<float>() + corner[2].get<float>(), s.w - 20 * scale, 0.5f) << s.w;
        EXPECT_NEAR(corner[1].get<float>(), 20 * scale, 0.5f) << s.w;
        const auto panel = Find("Canvas/Panel")["rect"];
        EXPECT_NEAR(panel[0].get<float>(), 0.0f, 0.5f);
        EXPECT_NEAR(panel[2].get<float>(), float(s.w), 0.5f);
        EXPECT_NEAR(panel[1].get<float>() + panel[3].get<float>(), float(s.h), 0.5f);
        // The picture fills the new size: the white corner marker is drawn where the
        // layout puts it, and no pixel is left transparent.
        const engine::Image8 image = Screenshot();
        ASSERT_EQ(image.width, s.w);
        ASSERT_EQ(image.height, s.h);
        const auto* c = image.Pixel(int(corner[0].get<float>() + corner[2].get<float>() / 2),
                                    int(corner[1].get<float>() + corner[3].get<float>() / 2));
        // The sum reaches 1020 only when red, green, blue and alpha are all 255.
        EXPECT_EQ(int(c[0]) + c[1] + c[2] + c[3], 4 * 255) << s.w << "x" << s.h;
        int transparent = 0;
        // Starts at the first alpha byte and steps from pixel to pixel.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) transparent += image.rgba[i] != 255;
        EXPECT_EQ(transparent, 0) << s.w << "x" << s.h;
    }
}

TEST(AutomationProtocolTest, HeadlessRunAnswersEveryCommandAndHasNoScreenshots) {
    GameProcess game({"--headless"}, e2e::kDemoExecutable);
    // Three frames of 0.5 seconds from time zero; 1.5 is exact in binary, so plain equality holds.
    EXPECT_EQ(game.Send("frames 3 0.5")["time"], 1.5);
    EXPECT_EQ(game.Send("click Canvas/Panel/Button")["ok"], true);
    EXPECT_EQ(game.Send("state")["demo"]["clicks"], 1);
    const json shot = game.Send("screenshot x.png");
    EXPECT_EQ(shot["ok"], false);
    EXPECT_FALSE(shot["error"].get<std::string>().empty());
    // In order: an unknown command, a missing count, a count that isn't a number, an unknown touch
    // phase and an unknown key.
    for (const char* bad : {"jump", "frames", "frames x", "touch sideways 1 2", "key nosuchkey"}) {
        const json j = game.Send(bad);
        EXPECT_EQ(j["ok"], false) << bad;
        EXPECT_TRUE(j.contains("error")) << bad;
    }
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AutomationProtocolTest, ScriptFileRunsLineByLineUntilQuit) {
    const std::string script = TempFile("script.txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The last command stands after quit to show that it isn't run.
    std::ofstream(script) << "# comments and blank lines get no answer\nframes 2\n\nfind Canvas/Panel/Label\nquit\nframes 5\n";
    const std::string command = std::string(e2e::kDemoExecutable) + " --headless --script " + script + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<json> answers;
    // An answer has to fit in this buffer with its newline, as half a line would not parse.
    char line[4096];
    while (std::fgets(line, sizeof line, out)) answers.push_back(json::parse(line));
    // pclose waits for the process and returns its wait status, from which the exit code is taken.
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 0);
    std::filesystem::remove(script);
    // Frames, find and quit answer; the comment, the blank line and the command after quit do not.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["frame"], 2);
    EXPECT_EQ(answers[1]["text"], "关卡12");
    // Compares the whole object: quit answers with ok and nothing else.
    EXPECT_EQ(answers[2], json({{"ok", true}}));
}

}  // namespace
