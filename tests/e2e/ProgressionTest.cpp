// End-to-end: stars and bests on the real executable, headless, through the automation
// interface: a slow win of level 1 earns one star and a fast, whole win of level 2 three;
// both are kept across a restart and shown on the map of cities; level 1 played again from
// the map raises its best, pays the replay reward and leaves the level counter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

const char* kThreeTowns = STONERIDGE_E2E_FIXTURES "/ThreeTowns.asset";
const std::string kLayer = "GameRoot/UI Root/Canvas/LayerWindowUI/";

// Runs frames of 1/20 s until the level is over (or `limit` seconds pass); the last state.
json PlayOut(GameProcess& game, int limitSeconds = 300) {
    json state = game.Send("state");
    for (int s = 0; s < limitSeconds && !state["battle"]["gameOver"].get<bool>(); ++s) {
        EXPECT_EQ(game.Send("frames 20 0.05")["ok"], true);
        state = game.Send("state");
    }
    return state;
}

// Wins the three-town fixture played as level `level` after `waitSeconds` of doing nothing.
json WinThreeTowns(const fs::path& data, int level, int waitSeconds) {
    GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level",
                      std::to_string(level)});
    EXPECT_EQ(game.Send("guide end")["ok"], true);
    if (waitSeconds > 0) {
        EXPECT_EQ(game.Send("frames " + std::to_string(waitSeconds * 20) + " 0.05")["ok"], true);
    }
    EXPECT_EQ(game.Send("link 1 2")["ok"], true);
    EXPECT_EQ(game.Send("link 1 3")["ok"], true);
    const json state = PlayOut(game);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    return state;
}

TEST(ProgressionTest, StarsAndBestsAreKeptShownOnTheMapAndRaisedByAReplayFromIt) {
    const fs::path data = fs::temp_directory_path() / ("stoneridge-progression-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);

    const json slow = WinThreeTowns(data, 1, 70);
    ASSERT_EQ(slow["game"]["screen"], "win") << slow["game"].dump();
    EXPECT_EQ(slow["game"]["win"]["stars"], 1) << "over the par time: the win's star only";
    EXPECT_GT(slow["game"]["win"]["time"].get<double>(), slow["game"]["win"]["par"].get<double>());
    const json fast = WinThreeTowns(data, 2, 0);
    ASSERT_EQ(fast["game"]["screen"], "win");
    EXPECT_EQ(fast["game"]["win"]["stars"], 3) << "within the par time and nothing lost";

    GameProcess game({"--headless", "--data-dir", data.string()});
    ASSERT_EQ(game.Send("frames 2")["ok"], true);
    json g = game.Send("state")["game"];
    EXPECT_EQ(g["level"], 3);
    EXPECT_EQ(g["levels"]["1"]["stars"], 1) << g.dump();
    EXPECT_EQ(g["levels"]["2"]["stars"], 3);
    const double slowBest = g["levels"]["1"]["bestTime"].get<double>();
    const int gold = g["gold"].get<int>();
    EXPECT_EQ(game.Send("find " + kLayer + "PanelMain/Bottom/BtnStart/Level")["text"], "关卡 3");

    // The map: both cities won with their stars, and the counter's.
    ASSERT_EQ(game.Send("click " + kLayer + "PanelMain/Side/BtnLevels")["ok"], true);
    ASSERT_EQ(game.Send("frames 10")["ok"], true);
    EXPECT_EQ(game.Send("state")["game"]["screen"], "PanelCityMap");
    const std::string content = kLayer + "PanelCityMap/Card/ScrollMap/Content/";
    for (const char* city : {"City1", "City2", "City3"})
        EXPECT_EQ(game.Send("find " + content + city + "/Node")["active"], true) << city;
    EXPECT_EQ(game.Send("find " + content + "City1/Node/Number")["text"], "1");

    // Level 1 again, from its node, played by the strong reference player.
    const json click = game.Send("click " + content + "City1/Node");
    ASSERT_EQ(click["ok"], true) << click.dump();
    ASSERT_EQ(click["ui"], content + "City1/Node") << "the node took the touch";
    ASSERT_EQ(game.Send("frames 60")["ok"], true);
    g = game.Send("state")["game"];
    EXPECT_EQ(g["screen"], "level") << "no other city's tutorial stops a replay";
    EXPECT_EQ(g["city"], 1);
    ASSERT_EQ(game.Send("bot strong 1")["ok"], true);
    const json end = PlayOut(game);
    ASSERT_EQ(end["game"]["screen"], "win") << end["game"].dump();
    g = end["game"];
    EXPECT_GT(g["win"]["stars"].get<int>(), 1) << "the reference player wins within the par time";
    EXPECT_EQ(g["win"]["newBest"], true);
    EXPECT_LT(g["levels"]["1"]["bestTime"].get<double>(), slowBest);
    EXPECT_EQ(g["levels"]["1"]["stars"], g["win"]["stars"]);
    EXPECT_EQ(g["level"], 3) << "a replay never moves the counter";
    EXPECT_EQ(g["gold"].get<int>() - gold, 10) << "the replay reward, not a first win's";
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);

    // What the player was shown is what the store holds.
    GameProcess again({"--headless", "--data-dir", data.string()});
    const json kept = again.Send("state")["game"];
    EXPECT_EQ(kept["levels"]["1"]["stars"], g["win"]["stars"]);
    EXPECT_EQ(kept["level"], 3);
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
    fs::remove_all(data);
}

}  // namespace
