// End-to-end: the game's executable played by finger through the automation interface,
// offscreen in a window: links drawn by touch (snapping, abandoning, a full source
// refused) with the sounds they make, a swipe that cuts the player's links and no other, the ground
// without cutting at the main menu, the interface in front of the city; and pictures of
// the preview link and the cutting trail at the three phone screens, checked pixel by
// pixel and written to $STONERIDGE_SCREENS_DIR (default: "stoneridge-screens" in the
// temporary folder).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

const char* kTouchTowns = STONERIDGE_E2E_FIXTURES "/TouchTowns.asset";
const char* kThreeTowns = STONERIDGE_E2E_FIXTURES "/ThreeTowns.asset";
const char* kLaid = "点击建筑_建立连接";
const char* kAbandoned = "点击建筑_后放弃连接";
const char* kTouched = "点击建筑";

struct Point {
    double x, y;
};

// The game as a finger plays it.
class Finger {
  public:
    explicit Finger(GameProcess& game) : game_(game) {}
    // The screen point (top-left pixels) of a world point.
    Point Project(double x, double y, double z) {
        const json p = game_.Send("project " + std::to_string(x) + " " + std::to_string(y) + " " +
                                  std::to_string(z));
        EXPECT_EQ(p["ok"], true) << p.dump();
        return {p.value("x", 0.0), p.value("y", 0.0)};
    }
    Point Ground(double x, double z) { return Project(x, 0, z); }
    json Touch(const char* phase, Point p) {
        const json answer = game_.Send(std::string("touch ") + phase + " " + std::to_string(p.x) +
                                       " " + std::to_string(p.y));
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        return answer;
    }
    // Down on `from`, through the points, up on the last.
    void Drag(Point from, std::initializer_list<Point> through) {
        Touch("down", from);
        Point last = from;
        for (Point p : through) Touch("move", last = p);
        Touch("up", last);
    }
    json State() {
        const json s = game_.Send("state");
        EXPECT_EQ(s["ok"], true) << s.dump();
        return s;
    }
    json Building(int id) {
        const json s = State();
        for (const json& b : s["battle"]["buildings"])
            if (b["id"] == id) return b;
        ADD_FAILURE() << "no building " << id;
        return json::object();
    }
    Point Screen(int id) {
        const json b = Building(id);
        if (!b.contains("screen")) {
            ADD_FAILURE() << "building " << id << " has no screen point: " << b.dump();
            return {0, 0};
        }
        return {b["screen"][0].get<double>(), b["screen"][1].get<double>()};
    }
    long long SoundCount() { return State()["battle"]["sounds"]["count"].get<long long>(); }
    // The sounds asked for since `count`, oldest first.
    std::vector<std::string> SoundsSince(long long count) {
        const json s = State()["battle"]["sounds"];
        const long long n = s["count"].get<long long>() - count;
        std::vector<std::string> all = s["last"].get<std::vector<std::string>>();
        return std::vector<std::string>(
            all.end() - std::min<long long>(n, static_cast<long long>(all.size())), all.end());
    }
    // In steps of at most 100 frames: drawn offscreen on a loaded two-core machine, a long
    // run in one command can outlast the answer's deadline.
    void Frames(int n) {
        for (int done = 0; done < n; done += 100)
            EXPECT_EQ(game_.Send("frames " + std::to_string(std::min(100, n - done)))["ok"], true);
    }

  private:
    GameProcess& game_;
};

using Sounds = std::vector<std::string>;

TEST(TouchPlayTest, LinksAreDrawnByFingerWithTheRulesAndSoundsOfTheFinger) {
    GameProcess game({"--level-file", kTouchTowns, "--width", "720", "--height", "1280"});
    // A fresh player's counter names the first level's tutorial; these cities are played without it.
    game.Send("guide end");
    ASSERT_TRUE(game.running());
    Finger finger(game);
    finger.Frames(80);  // the camera's glide into the level, and its input shield (1.2 s)

    // Down on the player's building, across to a neutral one, up: a link, and soldiers.
    long long sounds = finger.SoundCount();
    const json down = finger.Touch("down", finger.Screen(1));
    EXPECT_NE(down["hit"].get<std::string>().find("建筑物1/ItemBuildingCubeMouse"),
              std::string::npos)
        << down.dump();
    json drag = finger.State()["touch"]["drag"];
    ASSERT_TRUE(drag.is_object()) << "the preview shows from the touch-down on";
    EXPECT_EQ(drag["from"], 1);
    finger.Touch("move", finger.Ground(-2, -3.5));
    finger.Touch("move", finger.Screen(2));
    drag = finger.State()["touch"]["drag"];
    EXPECT_EQ(drag["target"], 2);
    EXPECT_EQ(drag["blocked"], false);
    finger.Touch("up", finger.Screen(2));
    EXPECT_EQ(finger.Building(1)["links"], json::array({2}));
    EXPECT_EQ(finger.SoundsSince(sounds), (Sounds{kTouched, kLaid}));
    EXPECT_TRUE(finger.State()["touch"]["drag"].is_null());
    finger.Frames(120);
    EXPECT_GT(finger.State()["battle"]["soldiers"].value("1", 0), 0)
        << "soldiers walk the new link";

    // The snap is measured from the finger's point 0.6 below the ground. Released with
    // that point 1.6 from every building, or 1.4 across the ground from building 3 (the
    // point below is then over 1.5 away): abandoned, with its sound; with that point 1.4
    // from building 3 it snaps.
    const auto below = [&](double away) {
        return finger.Project(4 + std::sqrt(away * away - 0.36), -0.6, -1);
    };
    for (Point release : {below(1.6), finger.Ground(4 + 1.4, -1)}) {
        sounds = finger.SoundCount();
        finger.Drag(finger.Screen(1), {finger.Ground(2.5, -3), release});
        EXPECT_EQ(finger.Building(1)["links"], json::array({2}));
        EXPECT_EQ(finger.SoundsSince(sounds), (Sounds{kTouched, kAbandoned}));
    }
    sounds = finger.SoundCount();
    finger.Drag(finger.Screen(1), {finger.Ground(2.5, -3), below(1.4)});
    EXPECT_EQ(finger.Building(1)["links"], json::array({2, 3}));
    EXPECT_EQ(finger.SoundsSince(sounds), (Sounds{kTouched, kLaid}));

    // Both of building 1's link slots are used: the preview shows blocked over a clear
    // path, nothing is laid, and the release is refused aloud.
    sounds = finger.SoundCount();
    finger.Touch("down", finger.Screen(1));
    finger.Touch("move", finger.Screen(5));
    drag = finger.State()["touch"]["drag"];
    EXPECT_EQ(drag["target"], 5);
    EXPECT_EQ(drag["full"], true);
    EXPECT_EQ(drag["blocked"], true) << drag.dump();
    finger.Touch("up", finger.Screen(5));
    EXPECT_EQ(finger.Building(1)["links"], json::array({2, 3}));
    EXPECT_EQ(finger.SoundsSince(sounds), (Sounds{kTouched, kAbandoned}));

    // One swipe across both player links and the red building's link to the player:
    // the player's two are cut, the red one stays.
    ASSERT_EQ(game.Send("link 4 1")["ok"], true);
    const json ground = finger.Touch("down", finger.Ground(-6.5, -3.5));
    EXPECT_NE(ground["hit"].get<std::string>().find("PlaneOnClick"), std::string::npos)
        << ground.dump();
    EXPECT_TRUE(finger.State()["touch"]["trail"].is_object());
    finger.Touch("move", finger.Ground(6.5, -3.5));
    EXPECT_EQ(finger.Building(1)["links"], json::array());
    EXPECT_EQ(finger.Building(4)["links"], json::array({1}));
    EXPECT_EQ(finger.State()["touch"]["trail"]["cuts"], 2);
    finger.Touch("up", finger.Ground(6.5, -3.5));
    EXPECT_TRUE(finger.State()["touch"]["trail"].is_null());

    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(TouchPlayTest, AtTheMainMenuATouchOnTheGroundMakesNoTrail) {
    GameProcess game({"--level-file", kThreeTowns, "--menu"});
    // A fresh player's counter names the first level's tutorial; these cities are played without it.
    game.Send("guide end");
    Finger finger(game);
    finger.Frames(80);  // past the glide to the menu and its input shield (1.2 s)
    const json down = finger.Touch("down", finger.Ground(2, -7));
    EXPECT_NE(down["hit"].get<std::string>().find("PlaneOnClick"), std::string::npos)
        << down.dump();
    EXPECT_TRUE(finger.State()["touch"]["trail"].is_null());
    finger.Touch("up", finger.Ground(2, -7));
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

TEST(TouchPlayTest, ATouchOnAPanelOverABuildingStartsNothing) {
    GameProcess game({"--level-file", kThreeTowns});
    // A fresh player's counter names the first level's tutorial; these cities are played without it.
    game.Send("guide end");
    Finger finger(game);
    finger.Frames(70);
    // The level state is cleared at the end; the city itself stays where it was.
    const Point building1 = finger.Screen(1);
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    ASSERT_EQ(game.Send("link 1 3")["ok"], true);
    for (int i = 0; i < 40 && !finger.State()["battle"]["gameOver"].get<bool>(); ++i)
        finger.Frames(100);
    ASSERT_EQ(finger.State()["battle"]["result"], "win");
    // The win panel covers the city; building 1 is under it.
    const long long sounds = finger.SoundCount();
    const json down = finger.Touch("down", building1);
    ASSERT_TRUE(down["ui"].is_string()) << down.dump();
    EXPECT_NE(down["ui"].get<std::string>().find("PanelWin"), std::string::npos) << down.dump();
    EXPECT_TRUE(down["hit"].is_null());
    EXPECT_TRUE(finger.State()["touch"]["drag"].is_null());
    finger.Touch("up", building1);
    EXPECT_EQ(finger.SoundCount(), sounds);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

// ---------------------------------------------------------------------------------------
// Pictures at the phone screens
// ---------------------------------------------------------------------------------------

fs::path ScreensFolder() {
    const char* env = std::getenv("STONERIDGE_SCREENS_DIR");
    const fs::path folder = env ? fs::path(env) : fs::temp_directory_path() / "stoneridge-screens";
    fs::create_directories(folder);
    return folder;
}

// How near the colour at a screen point is to a colour (the largest channel gap).
int Gap(const engine::Image8& image, Point p, int r, int g, int b) {
    const std::uint8_t* px = image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::max({std::abs(px[0] - r), std::abs(px[1] - g), std::abs(px[2] - b)});
}

// Of `n` points spread along a..b between the fractions `from` and `to`, how many show a
// colour near (r, g, b). Labels, arrows and soldiers cover some of any line.
int Showing(const engine::Image8& image, Point a, Point b, double from, double to, int r, int g,
            int bl, int n = 12) {
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        const double t = from + (to - from) * i / (n - 1);
        shown += Gap(image, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, r, g, bl) <= 45;
    }
    return shown;
}

struct ScreenSize {
    int w, h;
};

class TouchPictures : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(TouchPictures, ThePreviewAndTheTrailReadClearlyWithTheWholeCityOnScreen) {
    const ScreenSize s = GetParam();
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    const fs::path folder = ScreensFolder();
    GameProcess game(
        {"--level", "5", "--width", std::to_string(s.w), "--height", std::to_string(s.h)});
    // A fresh player's counter names the first level's tutorial; these cities are played without it.
    game.Send("guide end");
    Finger finger(game);
    finger.Frames(800);  // past the glide and the opening seconds' halos
    const json start = finger.State();  // kept: a loop over a temporary's member dangles
    for (const json& b : start["battle"]["buildings"]) {
        ASSERT_TRUE(b.contains("screen")) << b.dump();
        const double x = b["screen"][0], y = b["screen"][1];
        EXPECT_TRUE(x > 0 && x < s.w && y > 0 && y < s.h)
            << "building " << b["id"] << " at " << x << ", " << y;
    }
    auto shot = [&](const std::string& name) {
        const std::string file = (folder / ("touch-" + name + "-" + size + ".png")).string();
        const json answer = game.Send("screenshot " + file);
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        auto image = engine::ReadPng(file);
        EXPECT_TRUE(image) << image.error();
        return image ? std::move(*image) : engine::Image8{};
    };
    // Level 5: the player's keep (1) in the south, neutral houses 2 (west) and 3 (east),
    // the centre house 6 straight north of the keep.
    ASSERT_EQ(finger.Building(1)["team"], 1);
    const Point keep = finger.Screen(1);

    // A preview snapped to house 2, clear: its body shows the clear white.
    finger.Touch("down", keep);
    finger.Touch("move", finger.Ground(-2.5, -7.8));
    finger.Touch("move", finger.Screen(2));
    ASSERT_EQ(finger.State()["touch"]["drag"]["target"], 2);
    const engine::Image8 drag = shot("drag");
    EXPECT_GE(Showing(drag, keep, finger.Screen(2), 0.3, 0.7, 255, 255, 255), 4)
        << "the clear preview";

    // On to house 11 in the north, snapped: the path runs through house 6 and the centre
    // block, so the preview is blocked, and red between the keep and house 6.
    finger.Touch("move", finger.Screen(11));
    const json blocked = finger.State()["touch"]["drag"];
    ASSERT_EQ(blocked["target"], 11) << blocked.dump();
    ASSERT_EQ(blocked["blocked"], true) << blocked.dump();
    const engine::Image8 red = shot("blocked");
    EXPECT_GE(Showing(red, keep, finger.Screen(6), 0.35, 0.75, 237, 41, 41), 4)
        << "the blocked preview";

    finger.Touch("move", finger.Screen(2));
    finger.Touch("up", finger.Screen(2));
    ASSERT_EQ(finger.Building(1)["links"], json::array({2}));
    ASSERT_EQ(game.Send("link 1 3")["ok"], true);
    finger.Frames(90);  // soldiers on both links

    // A swipe across the keep's links, pictured once it has cut the first: the trail's
    // white core lies where the finger passed, the second link still ahead of it.
    const Point s0 = finger.Ground(-6.5, -7.3), s1 = finger.Ground(-4.0, -7.6),
                s2 = finger.Ground(-1.2, -7.4), s3 = finger.Ground(4.0, -7.0);
    finger.Touch("down", s0);
    finger.Touch("move", s1);
    finger.Touch("move", s2);
    EXPECT_EQ(finger.Building(1)["links"], json::array({3}));
    const engine::Image8 cut = shot("cut");
    EXPECT_GE(Showing(cut, s0, s1, 0.2, 0.8, 255, 255, 255, 6) +
                  Showing(cut, s1, s2, 0.2, 0.8, 255, 255, 255, 6),
              8)
        << "the trail";
    finger.Touch("move", s3);
    finger.Touch("up", s3);
    EXPECT_EQ(finger.Building(1)["links"], json::array()) << "the swipe cut both links";
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, TouchPictures,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                           ScreenSize{1440, 1920}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
