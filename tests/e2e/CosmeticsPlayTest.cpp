// The dress-up and the tutorial on the real executable through the automation interface,
// headless: a fresh player's first level runs its tutorial step by step (the hint freezes
// the battle until continued, the capture ends the finger's step); a soldier model bought
// with a video and chosen on its unlock announcement is stored, survives a restart, and
// the player's soldiers in the next battle wear it; a soldier model bought with gold from
// the main menu's dress-up button costs its price to the coin and is worn in battle once
// chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using e2e::GameProcess;

const std::string kWindows = "GameRoot/UI Root/Canvas/LayerWindowUI";

fs::path FreshDataFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

json Look(GameProcess& game) { return game.Send("state")["look"]; }

// Runs frames until the look section satisfies `done`, at most `limit` batches of 30.
template <class F>
json FramesUntil(GameProcess& game, F done, int limit = 60) {
    json look = Look(game);
    for (int i = 0; i < limit && !done(look); ++i) {
        game.Send("frames 30");
        look = Look(game);
    }
    return look;
}

TEST(CosmeticsPlayTest, TheFirstLevelsTutorialAdvancesWithTheHintAndTheCapture) {
    const fs::path data = FreshDataFolder("guide");
    GameProcess game({"--headless", "--data-dir", data.string(), "--level", "1"});
    ASSERT_TRUE(game.running());
    game.Send("frames 60");  // past the hint's half second
    json state = game.Send("state");
    EXPECT_EQ(state["look"]["guide"]["step"], 1);
    EXPECT_EQ(state["timeScale"], 0.0) << "the hint freezes the battle";
    ASSERT_EQ(game.Send("find " + kWindows + "/PanelGuide01")["exists"], true);
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelGuide01/Card/Continue")["ok"], true);
    state = game.Send("state");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["look"]["guide"]["step"], 2);
    EXPECT_EQ(state["look"]["fingers"]["drag"], true);
    EXPECT_EQ(game.Send("find " + kWindows + "/PanelFinger")["exists"], true);
    // The finger shows a link from building 1 to 2; laying it leads to the capture.
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    const json look = FramesUntil(game, [](const json& l) { return l["guide"].value("step", 0) == 3; });
    EXPECT_EQ(look["guide"]["step"], 3);
    EXPECT_EQ(look["fingers"]["drag"], false) << "the capture removed the finger";
    game.Send("frames 70");
    ASSERT_EQ(game.Send("find " + kWindows + "/PanelGuide02")["exists"], true);
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelGuide02/Card/Continue")["ok"], true);
    game.Send("frames 2");
    state = game.Send("state");
    EXPECT_TRUE(state["look"]["guide"].is_null()) << "no step 4: the tutorial ended";
    EXPECT_EQ(state["timeScale"], 1.0);
}

TEST(CosmeticsPlayTest, ASoldierBoughtWithAVideoAndChosenIsWornInTheNextBattle) {
    const fs::path data = FreshDataFolder("dress");
    {
        GameProcess game({"--headless", "--data-dir", data.string(), "--menu"});
        ASSERT_TRUE(game.running());
        game.Send("guide end");
        game.Send("frames 130");
        ASSERT_EQ(game.Send("dressup")["ok"], true);
        game.Send("frames 80");  // the camera's glide to the dress-up view and its input shield
        const std::string tile = kWindows + "/PanelReload/Card/ScrollHead/Content/ItemHead_Head2";
        ASSERT_EQ(game.Send("find " + tile + "/AdGet")["active"], true) << "the lowest locked rank is offered";
        ASSERT_EQ(game.Send("click " + tile + "/AdGet")["ok"], true);
        game.Send("frames 360");  // the video's countdown
        ASSERT_EQ(game.Send("click AdvertPlaceholder/Close")["ok"], true);
        game.Send("frames 60");  // the reward comes a moment after the close
        json look = Look(game);
        EXPECT_NE(std::find(look["owned"].begin(), look["owned"].end(), "Head2"), look["owned"].end());
        EXPECT_EQ(look["chosen"]["model"], "FBX_Xiaobing") << "owning does not choose";
        EXPECT_EQ(game.Send("find " + tile + "/Lock")["active"], false);
        ASSERT_EQ(game.Send("find " + kWindows + "/PanelUnlock")["exists"], true);
        ASSERT_EQ(game.Send("click " + kWindows + "/PanelUnlock/Card/Icon/ItemHead_Head2")["ok"], true);
        look = Look(game);
        EXPECT_EQ(look["chosen"]["model"], "FBX_Knight");
        EXPECT_EQ(look["display"]["model"], "FBX_Knight");
        EXPECT_EQ(look["display"]["attack"], "FBX_Weapon1") << "the parts stay with the new soldier";
        EXPECT_EQ(look["display"]["defence"], "FBX_Shield1");
        ASSERT_EQ(game.Send("click " + kWindows + "/PanelUnlock/Card/Close")["ok"], true);
        game.Send("frames 30");  // the announcement closes with its transition
        ASSERT_EQ(game.Send("click " + kWindows + "/PanelReload/Card/Close")["ok"], true);
        game.Send("frames 30");
        EXPECT_EQ(game.Send("find " + kWindows + "/PanelReload")["exists"], false);
        game.Send("quit");
    }
    GameProcess game({"--headless", "--data-dir", data.string(), "--level", "1"});
    ASSERT_TRUE(game.running());
    game.Send("guide end");
    json look = Look(game);
    EXPECT_EQ(look["chosen"]["model"], "FBX_Knight") << "the choice survived the restart";
    EXPECT_EQ(look["display"]["model"], "FBX_Knight");
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    look = FramesUntil(game, [](const json& l) { return !l["playerFigures"].empty(); }, 20);
    EXPECT_NE(std::find(look["playerFigures"].begin(), look["playerFigures"].end(), "FBX_Knight"),
              look["playerFigures"].end())
        << look.dump();
    EXPECT_EQ(std::find(look["playerFigures"].begin(), look["playerFigures"].end(), "FBX_Xiaobing"),
              look["playerFigures"].end());
}

TEST(CosmeticsPlayTest, ASoldierBoughtWithGoldAndChosenIsWornInBattle) {
    const fs::path data = FreshDataFolder("gold");
    {
        // A player who has saved 450 gold.
        engine::KeyValueStore store((data / engine::KeyValueStore::kDefaultFileName).string());
        ASSERT_TRUE(store.SetInt("LocalKeyUserGold", 450));
    }
    GameProcess game({"--headless", "--data-dir", data.string()});
    ASSERT_TRUE(game.running());
    game.Send("frames 30");
    ASSERT_EQ(game.Send("state")["game"]["gold"], 450);
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelMain/Side/BtnDressUp")["ok"], true);
    game.Send("frames 80");  // the glide to the dress-up view and its input shield
    // The knight (300) is offered for a video too; a tap on the tile itself pays gold.
    const std::string tile = kWindows + "/PanelReload/Card/ScrollHead/Content/ItemHead_Head2";
    ASSERT_EQ(game.Send("find " + tile + "/Lock")["active"], true);
    const json bought = game.Send("click " + tile);
    ASSERT_EQ(bought["ok"], true);
    EXPECT_EQ(bought["ui"], tile) << "the tile took the tap";
    game.Send("frames 90");  // the price counts down on the gold roll
    json state = game.Send("state");
    EXPECT_EQ(state["game"]["gold"], 150) << "300 paid to the coin";
    const json& owned = state["look"]["owned"];
    EXPECT_NE(std::find(owned.begin(), owned.end(), "Head2"), owned.end());
    EXPECT_EQ(state["look"]["chosen"]["model"], "FBX_Xiaobing") << "buying does not choose";
    // The announcement's tile chooses it; the display soldier changes at once.
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelUnlock/Card/Icon/ItemHead_Head2")["ok"], true);
    state = game.Send("state");
    EXPECT_EQ(state["look"]["chosen"]["model"], "FBX_Knight");
    EXPECT_EQ(state["look"]["display"]["model"], "FBX_Knight");
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelUnlock/Card/Close")["ok"], true);
    game.Send("frames 30");
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelReload/Card/Close")["ok"], true);
    game.Send("frames 80");  // back to the main view
    // The next battle's soldiers are knights.
    ASSERT_EQ(game.Send("click " + kWindows + "/PanelMain/Bottom/BtnStart")["ok"], true);
    game.Send("guide end");
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    const json look = FramesUntil(game, [](const json& l) { return !l["playerFigures"].empty(); }, 20);
    EXPECT_NE(std::find(look["playerFigures"].begin(), look["playerFigures"].end(), "FBX_Knight"),
              look["playerFigures"].end())
        << look.dump();
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

// The item and its whole price are one write made before the roll: a game killed at the
// tap or while the price counts down starts again with the item owned and the whole
// price paid, once.
TEST(CosmeticsPlayTest, AGameKilledDuringThePurchasesRollKeepsTheItemPaidInFull) {
    for (const bool midRoll : {false, true}) {
        SCOPED_TRACE(midRoll ? "mid-roll" : "at the tap");
        const fs::path data = FreshDataFolder(midRoll ? "kill-buy-roll" : "kill-buy-tap");
        {
            engine::KeyValueStore store((data / engine::KeyValueStore::kDefaultFileName).string());
            ASSERT_TRUE(store.SetInt("LocalKeyUserGold", 450));
        }
        {
            GameProcess game({"--headless", "--data-dir", data.string()});
            ASSERT_TRUE(game.running());
            game.Send("frames 30");
            ASSERT_EQ(game.Send("click " + kWindows + "/PanelMain/Side/BtnDressUp")["ok"], true);
            game.Send("frames 80");
            const std::string tile = kWindows + "/PanelReload/Card/ScrollHead/Content/ItemHead_Head2";
            ASSERT_EQ(game.Send("click " + tile)["ui"], tile);
            json g = game.Send("state")["game"];
            EXPECT_EQ(g["gold"], 150) << "the whole price at the tap";
            if (midRoll) {
                for (int i = 0; i < 60 && g["goldShown"].get<int>() == 450; ++i) {
                    game.Send("frames 1");
                    g = game.Send("state")["game"];
                }
                ASSERT_LT(g["goldShown"].get<int>(), 450) << "the roll has begun";
                ASSERT_GT(g["goldShown"].get<int>(), 150) << "and is not over";
            }
            ASSERT_TRUE(game.Kill());
        }
        GameProcess game({"--headless", "--data-dir", data.string()});
        game.Send("frames 2");
        const json state = game.Send("state");
        EXPECT_EQ(state["game"]["gold"], 150);
        const json& owned = state["look"]["owned"];
        EXPECT_NE(std::find(owned.begin(), owned.end(), "Head2"), owned.end()) << owned.dump();
        game.Send("quit");
        EXPECT_EQ(game.Finish(), 0);
        fs::remove_all(data);
    }
}

}  // namespace
