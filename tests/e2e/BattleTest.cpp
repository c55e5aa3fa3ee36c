// End-to-end: the game's executable plays a city headless through the automation
// interface: links by building id win it, the state shows the win and the panel, and the
// player's store in the data folder is left whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

const char* kThreeTowns = STONERIDGE_E2E_FIXTURES "/ThreeTowns.asset";

fs::path FreshDataFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

json Building(const json& state, int id) {
    for (const json& b : state["battle"]["buildings"])
        if (b["id"] == id) return b;
    ADD_FAILURE() << "no building " << id << " in " << state.dump();
    return json::object();
}

TEST(BattleTest, LinksByIdWinAFixtureCityAndLeaveTheStoreWhole) {
    const fs::path data = FreshDataFolder("battle-win");
    {
        GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level", "4"});
        // A fresh player's counter names the first level's tutorial; these cities are played without it.
        game.Send("guide end");
        ASSERT_TRUE(game.running());
        json state = game.Send("state");
        ASSERT_EQ(state["ok"], true) << state.dump();
        EXPECT_EQ(state["battle"]["level"], 4);
        EXPECT_EQ(state["battle"]["loaded"], true);
        EXPECT_EQ(state["battle"]["gameOver"], false);
        ASSERT_EQ(state["battle"]["buildings"].size(), 3u);
        EXPECT_EQ(Building(state, 1)["team"], 1);
        EXPECT_EQ(Building(state, 3)["team"], 2);

        // Refusals name their reason and change nothing.
        json refused = game.Send("link 2 3");
        EXPECT_EQ(refused["ok"], false);
        EXPECT_FALSE(refused.value("error", "").empty()) << refused.dump();
        EXPECT_EQ(game.Send("link 1 99")["ok"], false);
        EXPECT_EQ(game.Send("link 1 x")["ok"], false);
        EXPECT_EQ(game.Send("link 1")["ok"], false);

        json first = game.Send("link 1 2");
        ASSERT_EQ(first["ok"], true) << first.dump();
        EXPECT_EQ(first["from"], 1);
        EXPECT_EQ(first["to"], 2);
        EXPECT_EQ(game.Send("link 1 2")["ok"], false) << "a second link to the same target";
        ASSERT_EQ(game.Send("link 1 3")["ok"], true);
        state = game.Send("state");
        EXPECT_EQ(Building(state, 1)["links"], json::array({2, 3}));

        // Soldiers walk; within a minute of game time the two weak towns fall.
        bool sawSoldiers = false;
        for (int i = 0; i < 36 && !state["battle"]["gameOver"].get<bool>(); ++i) {
            ASSERT_EQ(game.Send("frames 100")["ok"], true);
            state = game.Send("state");
            if (state["battle"]["soldiers"].contains("1")) sawSoldiers = true;
        }
        EXPECT_TRUE(sawSoldiers);
        ASSERT_EQ(state["battle"]["gameOver"], true) << state.dump();
        EXPECT_EQ(state["battle"]["result"], "win");
        const json panel = game.Send("find GameRoot/UI Root/Canvas/LayerWindowUI/PanelWin");
        EXPECT_EQ(panel["exists"], true) << panel.dump();
        EXPECT_EQ(panel["text"], "胜利！");
        EXPECT_EQ(game.Send("find GameRoot/UI Root/Canvas/LayerWindowUI/PanelLost")["exists"], false);

        // After the end links are refused: the level state is cleared.
        EXPECT_EQ(game.Send("link 1 2")["ok"], false);
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    // The player's store is a whole database: it opens without being moved aside.
    ASSERT_TRUE(fs::exists(data / "PlayerData.sqlite"));
    {
        engine::KeyValueStore store((data / "PlayerData.sqlite").string());
        EXPECT_TRUE(store.SetInt("e2e", 1));
        EXPECT_EQ(store.GetInt("e2e", 0), 1);
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    fs::remove_all(data);
}

TEST(BattleTest, ShippedLevelStartsByNumberAndBadOptionsAreRefused) {
    GameProcess game({"--headless", "--level", "3"});
    // A fresh player's counter names the first level's tutorial; these cities are played without it.
    game.Send("guide end");
    const json state = game.Send("state");
    ASSERT_EQ(state["ok"], true) << state.dump();
    EXPECT_EQ(state["battle"]["level"], 3);
    EXPECT_GE(state["battle"]["buildings"].size(), 6u);
    for (const json& b : state["battle"]["buildings"]) {
        EXPECT_TRUE(b.contains("score") && b.contains("team") && b.contains("maxScore") && b.contains("floors"));
    }
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--headless", "--level", "zero"}, {"--headless", "--level", "0"},
          {"--headless", "--level-file", "/nonexistent/level.asset"}, {"--headless", "--bogus"}}) {
        GameProcess refused(bad);
        EXPECT_EQ(refused.Finish(), 2) << bad.back();
    }
}

}  // namespace
