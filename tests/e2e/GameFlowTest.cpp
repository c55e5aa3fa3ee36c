// End-to-end: the whole loop of screens on the real executable, headless, through the
// automation interface: a fresh data folder opens at the main menu, level 1 is won by
// touches, the win panel pays its gold and raises the level, progress survives a
// restart, a lost level shows its panel once, and the in-game panel's speed button and
// pause act on the game clock.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/NoRoomOnDisk.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

const char* kThreeTowns = STONERIDGE_E2E_FIXTURES "/ThreeTowns.asset";
const std::string kLayer = "GameRoot/UI Root/Canvas/LayerWindowUI/";

fs::path FreshDataFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-flow-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

class Player {
  public:
    explicit Player(GameProcess& game) : game_(game) {}
    json State() {
        const json s = game_.Send("state");
        EXPECT_EQ(s["ok"], true) << s.dump();
        return s;
    }
    json Game() { return State()["game"]; }
    void Frames(int n, double dt = 1.0 / 60) {
        ASSERT_EQ(game_.Send("frames " + std::to_string(n) + " " + std::to_string(dt))["ok"], true);
    }
    // Presses a button of a panel in the window layer by its path below the layer.
    void Click(const std::string& path) {
        const json answer = game_.Send("click " + kLayer + path);
        ASSERT_EQ(answer["ok"], true) << path << ": " << answer.dump();
        ASSERT_TRUE(answer["ui"].is_string()) << answer.dump();
        EXPECT_EQ(answer["ui"].get<std::string>(), kLayer + path) << "another element took the click";
    }
    json Find(const std::string& path) { return game_.Send("find " + kLayer + path); }
    bool Shown(const std::string& path) {
        const json f = Find(path);
        return f.value("exists", false) && f.value("active", false);
    }
    // Drags a finger from one screen point to another, as a player lays a link.
    void Drag(const json& from, const json& to) {
        Touch("down", from);
        Touch("move", to);
        Touch("up", to);
    }
    // Plays by finger until the level ends: each round every building of the player
    // drags to the weakest building of another team it does not feed yet.
    json PlayToTheEnd(int rounds) {
        json state = State();
        for (int round = 0; round < rounds && !state["battle"]["gameOver"].get<bool>(); ++round) {
            const json& buildings = state["battle"]["buildings"];
            for (const json& mine : buildings) {
                if (mine["team"] != 1 || !mine.contains("screen")) continue;
                const json* target = nullptr;
                for (const json& other : buildings) {
                    if (other["team"] == 1 || !other.contains("screen")) continue;
                    bool linked = false;
                    for (const json& l : mine["links"]) linked = linked || l == other["id"];
                    if (!linked && (!target || other["score"] < (*target)["score"])) target = &other;
                }
                if (target) Drag(mine["screen"], (*target)["screen"]);
            }
            Frames(60, 0.05);
            state = State();
        }
        return state;
    }

  private:
    void Touch(const char* phase, const json& point) {
        const json answer = game_.Send(std::string("touch ") + phase + " " + std::to_string(point[0].get<double>()) +
                                       " " + std::to_string(point[1].get<double>()));
        ASSERT_EQ(answer["ok"], true) << answer.dump();
    }
    GameProcess& game_;
};

int Count(const json& sounds, const std::string& key) {
    int n = 0;
    for (const json& s : sounds["last"]) n += s == key;
    return n;
}

TEST(GameFlowTest, AFreshGameWinsLevelOneByTouchesAndKeepsItsProgress) {
    const fs::path data = FreshDataFolder("win");
    {
        GameProcess game({"--headless", "--data-dir", data.string()});
        Player player(game);
        player.Frames(2);
        json g = player.Game();
        EXPECT_EQ(g["screen"], "menu") << g.dump();
        EXPECT_EQ(g["level"], 1);
        EXPECT_EQ(g["gold"], 0);
        EXPECT_EQ(g["paused"], false);
        EXPECT_FALSE(player.State()["battle"]["loaded"].get<bool>()) << "the menu opens without a level";

        player.Click("PanelMain/Bottom/BtnStart");
        g = player.Game();
        EXPECT_EQ(g["screen"], "level");
        EXPECT_FALSE(player.Find("PanelMain")["exists"].get<bool>()) << "the menu goes with EntryGame";
        EXPECT_EQ(player.Find("PanelGame/Top/Level/Text")["text"], "关卡1");

        // The first level's tutorial: a hint that freezes the battle until its continue
        // button, a finger showing the drag until a building is taken, a last hint.
        player.Frames(80);  // the camera's glide (its input shield) and the hint's delay
        json look = player.State()["look"];
        ASSERT_EQ(look["guide"]["step"], 1) << look.dump();
        EXPECT_EQ(player.Game()["screen"], "PanelGuide01");
        EXPECT_EQ(player.State()["timeScale"], 0.0) << "the hint freezes the battle";
        player.Click("PanelGuide01/Card/Continue");
        player.Frames(40);
        look = player.State()["look"];
        ASSERT_EQ(look["guide"]["step"], 2) << look.dump();
        EXPECT_TRUE(look["fingers"]["drag"].get<bool>()) << "the finger shows the drag";
        json state = player.State();
        const auto screenOf = [&](int id) {
            for (const json& b : state["battle"]["buildings"])
                if (b["id"] == id) return b["screen"];
            return json();
        };
        player.Drag(screenOf(1), screenOf(2));  // the drag the finger shows
        for (int i = 0; i < 40 && player.State()["look"]["guide"].value("step", 0) == 2; ++i) player.Frames(30);
        look = player.State()["look"];
        ASSERT_EQ(look["guide"]["step"], 3) << "a capture advances the tutorial";
        EXPECT_FALSE(look["fingers"]["drag"].get<bool>()) << "and takes the finger away";
        player.Frames(70);  // the last hint comes a second later
        EXPECT_EQ(player.Game()["screen"], "PanelGuide02");
        player.Click("PanelGuide02/Card/Continue");
        player.Frames(2);
        EXPECT_TRUE(player.State()["look"]["guide"].is_null()) << "the tutorial is over";
        EXPECT_EQ(player.State()["timeScale"], 1.0);

        const json end = player.PlayToTheEnd(60);
        ASSERT_EQ(end["battle"]["result"], "win") << end["battle"].dump();
        EXPECT_EQ(end["game"]["screen"], "win");
        EXPECT_EQ(end["game"]["level"], 2) << "the win raises the level counter at once";
        EXPECT_EQ(player.Find("PanelWin/LevelLine/Number")["text"], "1");
        const int award = std::stoi(player.Find("PanelWin/Reward/Gold")["text"].get<std::string>());
        EXPECT_GT(award, 0);
        EXPECT_EQ(end["game"]["gold"], award) << "the reward is stored with the win";
        EXPECT_EQ(end["game"]["goldShown"], 0) << "the counter shows it after the reveal";
        // The reveal: four groups, 0.3 s apart, then the coin shower shows it through the roll.
        player.Frames(240);
        g = player.Game();
        EXPECT_EQ(g["gold"], award);
        EXPECT_EQ(g["goldShown"], award);
        // The stars shown are the ones the win earned, by the rules under them.
        const json earned = player.State()["game"]["win"]["earned"];
        ASSERT_EQ(earned.size(), 3u);
        EXPECT_TRUE(earned[0].get<bool>()) << "a win is a star";
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(player.Shown("PanelWin/Show" + std::to_string(s) + "/Star" + std::to_string(s)),
                      earned[static_cast<std::size_t>(s - 1)].get<bool>())
                << "star " << s;

        // The advert bonus: one watched video pays the reward once more, once.
        player.Click("PanelWin/BtnADS");
        player.Frames(330);
        ASSERT_EQ(game.Send("click AdvertPlaceholder/Close")["ok"], true);
        player.Frames(180);
        EXPECT_EQ(player.Game()["gold"], 2 * award);
        EXPECT_EQ(player.Game()["goldShown"], 2 * award);
        player.Click("PanelWin/BtnADS");
        player.Frames(60);
        EXPECT_FALSE(game.Send("find AdvertPlaceholder/Close").value("active", false)) << "no second video";
        EXPECT_EQ(player.Game()["gold"], 2 * award);

        player.Click("PanelWin/BtnNext");
        player.Frames(30);
        g = player.Game();
        EXPECT_EQ(g["screen"], "menu");
        EXPECT_FALSE(player.Find("PanelGame")["exists"].get<bool>()) << "the in-game panel goes with EntryMain";
        EXPECT_FALSE(player.Find("PanelWin")["exists"].get<bool>());
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        // Started again on the same folder: gold, level and settings are the ones left.
        GameProcess game({"--headless", "--data-dir", data.string()});
        Player player(game);
        player.Frames(2);
        const json g = player.Game();
        EXPECT_EQ(g["screen"], "menu");
        EXPECT_EQ(g["level"], 2);
        EXPECT_EQ(g["gold"], 100);
        EXPECT_EQ(g["settings"], (json{{"music", true}, {"sound", true}, {"shake", true}}));
        // The start plays the raised level.
        player.Click("PanelMain/Bottom/BtnLeft");
        EXPECT_EQ(player.State()["battle"]["level"], 2);
        EXPECT_EQ(player.Find("PanelGame/Top/Level/Text")["text"], "关卡2");
        game.Send("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    fs::remove_all(data);
}

TEST(GameFlowTest, TheAdvertStartShowsItsBadgeWhileAVideoIsReadyAndStartsAfterIt) {
    const fs::path data = FreshDataFolder("right");
    GameProcess game({"--headless", "--data-dir", data.string()});
    Player player(game);
    player.Frames(2);
    EXPECT_FALSE(player.Shown("PanelMain/Bottom/BtnRight/AdFlag")) << "no video loaded yet";
    player.Frames(180);
    EXPECT_TRUE(player.Shown("PanelMain/Bottom/BtnRight/AdFlag"));
    player.Click("PanelMain/Bottom/BtnRight");
    EXPECT_EQ(player.Game()["screen"], "menu") << "the level starts after the video";
    player.Frames(330);
    ASSERT_EQ(game.Send("click AdvertPlaceholder/Close")["ok"], true);
    player.Frames(120);
    ASSERT_EQ(game.Send("guide end")["ok"], true);  // the first level's tutorial is not what this is about
    player.Frames(2);
    const json state = player.State();
    EXPECT_EQ(state["game"]["screen"], "level");
    EXPECT_EQ(state["battle"]["level"], 1);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

// Wins the fixture city played as level 4 by links alone and returns the state on the
// frame the win panel opened.
json WinThreeTownsAsLevelFour(GameProcess& game, Player& player) {
    EXPECT_EQ(game.Send("guide end")["ok"], true);  // a fresh player's first tutorial would freeze it
    EXPECT_EQ(game.Send("link 1 2")["ok"], true);
    EXPECT_EQ(game.Send("link 1 3")["ok"], true);
    json state = player.State();
    for (int i = 0; i < 60 && !state["battle"]["gameOver"].get<bool>(); ++i) {
        EXPECT_EQ(game.Send("frames 1")["ok"], true);
        state = player.State();
        if (!state["battle"]["gameOver"].get<bool>()) player.Frames(59);
        state = player.State();
    }
    return state;
}

TEST(GameFlowTest, QuittingWhileTheRewardIsRevealedKeepsTheReward) {
    const fs::path data = FreshDataFolder("quit");
    {
        GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level", "4"});
        Player player(game);
        const json state = WinThreeTownsAsLevelFour(game, player);
        ASSERT_EQ(state["game"]["screen"], "win");
        ASSERT_EQ(state["game"]["goldShown"], 0) << "still revealing";
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess game({"--headless", "--data-dir", data.string()});
    Player player(game);
    const json g = player.Game();
    EXPECT_EQ(g["gold"], 50);
    EXPECT_EQ(g["level"], 5);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

// The win is the player's the moment it is decided: a game killed at any moment after it
// (at once, during the reveal, while the coins roll into the counter, after the roll)
// starts again with the level raised and the reward paid exactly once.
TEST(GameFlowTest, AGameKilledAfterTheWinKeepsTheLevelAndTheRewardOnce) {
    struct KillPoint {
        const char* name;
        int frames;        // frames after the win before the kill
        bool midRoll;      // then frames until the counter is part-way through the roll
    };
    const KillPoint points[] = {
        {"AtTheWin", 0, false}, {"DuringTheReveal", 30, false}, {"MidRoll", 60, true}, {"AfterTheRoll", 300, false}};
    for (const KillPoint& at : points) {
        SCOPED_TRACE(at.name);
        const fs::path data = FreshDataFolder(std::string("kill-") + at.name);
        {
            GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level", "4"});
            Player player(game);
            const json state = WinThreeTownsAsLevelFour(game, player);
            ASSERT_EQ(state["game"]["screen"], "win");
            if (at.frames > 0) player.Frames(at.frames);
            if (at.midRoll) {
                json g = player.Game();
                for (int i = 0; i < 300 && g["goldShown"].get<int>() == 0; ++i) {
                    player.Frames(1);
                    g = player.Game();
                }
                ASSERT_GT(g["goldShown"].get<int>(), 0) << "the roll has begun";
                ASSERT_LT(g["goldShown"].get<int>(), 50) << "and is not over";
            }
            ASSERT_TRUE(game.Kill());
        }
        GameProcess game({"--headless", "--data-dir", data.string()});
        Player player(game);
        player.Frames(2);
        const json g = player.Game();
        EXPECT_EQ(g["gold"], 50);
        EXPECT_EQ(g["goldShown"], 50);
        EXPECT_EQ(g["level"], 5);
        game.Send("quit");
        EXPECT_EQ(game.Finish(), 0);
        fs::remove_all(data);
    }
}

// The game started on a full disk: the store is read, so the player's progress and
// settings show as they are (not a new player's); the player is told once, on screen, that
// progress cannot be saved; a win of that run is kept in memory, and once the disk has
// room again it is written without the player doing anything, so a kill after that keeps it.
TEST(GameFlowTest, OnAFullDiskTheGameShowsTheStoredPlayerSaysSoOnceAndSavesWhenThereIsRoom) {
    const fs::path data = FreshDataFolder("full-disk");
    {
        engine::KeyValueStore store((data / engine::KeyValueStore::kDefaultFileName).string());
        ASSERT_TRUE(store.SetInt("LocalKeyUserGold", 70));
        ASSERT_TRUE(store.SetInt("LocalKeyNewLevel", 5));
        ASSERT_TRUE(store.SetInt("LocalKeyMusic", 0));
    }
    fs::remove(data / "stoneridge.log");
    std::optional<GameProcess> game;
    {
        NoRoomOnDisk full;  // the child keeps the limit
        game.emplace(std::vector<std::string>{"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns,
                                              "--level", "6"});
    }
    Player player(*game);
    player.Frames(2);
    json g = player.Game();
    EXPECT_EQ(g["level"], 5) << "the stored player, not a new one";
    EXPECT_EQ(g["gold"], 70);
    EXPECT_EQ(g["settings"]["music"], false);
    EXPECT_EQ(g["saveBlocked"], true);
    const std::string toast = "GameRoot/UI Root/Canvas/Tips/ItemTip";
    const json notice = game->Send("find " + toast);
    ASSERT_TRUE(notice.value("exists", false)) << "the player is told";
    EXPECT_EQ(notice["text"], "存储空间不足，进度暂未保存");

    const json won = WinThreeTownsAsLevelFour(*game, player);
    ASSERT_EQ(won["battle"]["result"], "win");
    EXPECT_EQ(won["game"]["level"], 7) << "the run keeps its win";
    EXPECT_EQ(won["game"]["gold"], 120);
    EXPECT_EQ(won["game"]["saveBlocked"], true);
    player.Frames(300);
    EXPECT_FALSE(game->Send("find " + toast).value("exists", false)) << "told once, not again and again";

    // Room on the disk again: the next try writes what the run kept.
    rlimit room{};
    getrlimit(RLIMIT_FSIZE, &room);
    ASSERT_EQ(prlimit(game->pid(), RLIMIT_FSIZE, &room, nullptr), 0);
    for (int i = 0; i < 150 && player.Game()["saveBlocked"] == true; ++i) player.Frames(30);  // up to the longest wait
    EXPECT_EQ(player.Game()["saveBlocked"], false);
    ASSERT_TRUE(game->Kill());
    game.reset();

    GameProcess again({"--headless", "--data-dir", data.string()});
    Player after(again);
    after.Frames(2);
    g = after.Game();
    EXPECT_EQ(g["level"], 7);
    EXPECT_EQ(g["gold"], 120);
    EXPECT_EQ(g["settings"]["music"], false);
    EXPECT_EQ(g["saveBlocked"], false);
    EXPECT_FALSE(again.Send("find " + toast).value("exists", false)) << "nothing to tell";
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
    fs::remove_all(data);
}

TEST(GameFlowTest, ALostLevelShowsTheLossPanelOnceAndItsReplayGoesToTheMenu) {
    const fs::path data = FreshDataFolder("lost");
    GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level", "3"});
    Player player(game);
    ASSERT_EQ(game.Send("guide end")["ok"], true);  // a fresh player's first tutorial would freeze it
    // The red town sends everything at the player's: the robots' rules lay the link.
    ASSERT_EQ(game.Send("link 3 1")["ok"], true);
    json state = player.State();
    for (int i = 0; i < 60 && !state["battle"]["gameOver"].get<bool>(); ++i) {
        player.Frames(60, 0.05);
        state = player.State();
    }
    ASSERT_EQ(state["battle"]["result"], "lost") << state["battle"].dump();
    EXPECT_EQ(state["game"]["screen"], "lost");
    player.Frames(60);
    state = player.State();
    EXPECT_EQ(Count(state["battle"]["sounds"], "失败"), 1) << state["battle"]["sounds"].dump();
    EXPECT_FALSE(player.Find("PanelWin")["exists"].get<bool>());
    EXPECT_EQ(state["game"]["level"], 1) << "a loss raises nothing";

    player.Click("PanelLost/BtnReplay");
    player.Frames(30);
    EXPECT_EQ(player.Game()["screen"], "menu");
    EXPECT_FALSE(player.Find("PanelLost")["exists"].get<bool>());
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

// Level 1 lost (the red town takes everything while the trees lay their links), then the
// loss panel's replay and the menu's start: the new attempt begins from the level's
// description alone, with no link on its first frame.
TEST(GameFlowTest, ALevelStartedAgainAfterALossHasNoLinkOfTheLostAttempt) {
    const fs::path data = FreshDataFolder("lost-replay");
    GameProcess game({"--headless", "--data-dir", data.string(), "--level", "1"});
    Player player(game);
    ASSERT_EQ(game.Send("guide end")["ok"], true);
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    ASSERT_EQ(game.Send("link 6 1")["ok"], true);
    json state = player.State();
    for (int i = 0; i < 80 && !state["battle"]["gameOver"].get<bool>(); ++i) {
        player.Frames(60, 0.05);
        state = player.State();
    }
    ASSERT_EQ(state["battle"]["result"], "lost") << state["battle"].dump();
    // The soldiers still on their way when the level ended arrive and stir the buildings'
    // defence while the loss panel shows.
    for (int i = 0; i < 17; ++i) player.Frames(60, 0.05);
    player.Click("PanelLost/BtnReplay");
    player.Frames(90);  // the glide to the menu and its input shield
    player.Click("PanelMain/Bottom/BtnStart");
    state = player.State();
    ASSERT_EQ(state["battle"]["level"], 1);
    for (const json& b : state["battle"]["buildings"])
        EXPECT_TRUE(b["links"].empty()) << "building " << b["id"] << " on the first frame: " << b.dump();
    EXPECT_TRUE(state["battle"]["soldiers"].empty()) << state["battle"]["soldiers"].dump();
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

TEST(GameFlowTest, TheSpeedButtonBuysDoubleSpeedAndPauseStopsTheBattleUntilResumed) {
    const fs::path data = FreshDataFolder("speed");
    GameProcess game({"--headless", "--data-dir", data.string(), "--level-file", kThreeTowns, "--level", "3"});
    Player player(game);
    ASSERT_EQ(game.Send("guide end")["ok"], true);  // a fresh player's first tutorial would freeze it
    const std::string faces = "PanelGame/BtnSpeed/Face";
    // Before any advert has loaded: face 3 (none ready).
    EXPECT_TRUE(player.Shown(faces + "3"));
    // The local adverts load in a second and a half; the face follows within a second.
    player.Frames(180);
    EXPECT_TRUE(player.Shown(faces + "0")) << "an interstitial is ready: the video face";

    // The first press shows a rewarded video; once it is watched, the rate is 2.
    player.Click("PanelGame/BtnSpeed");
    player.Frames(400);
    ASSERT_EQ(game.Send("click AdvertPlaceholder/Close")["ok"], true);
    player.Frames(120);
    json state = player.State();
    EXPECT_EQ(state["timeScale"], 2.0);
    EXPECT_EQ(state["game"]["speedUp"], true);
    EXPECT_TRUE(player.Shown(faces + "2"));
    // Bought: it now toggles without a video.
    player.Click("PanelGame/BtnSpeed");
    EXPECT_EQ(player.State()["timeScale"], 1.0);
    EXPECT_TRUE(player.Shown(faces + "1"));
    player.Click("PanelGame/BtnSpeed");
    EXPECT_EQ(player.State()["timeScale"], 2.0);

    // Escape pauses: nothing grows or walks, and the previous rate comes back.
    ASSERT_EQ(game.Send("link 1 2")["ok"], true);
    player.Frames(30);
    ASSERT_EQ(game.Send("key escape")["ok"], true);
    state = player.State();
    EXPECT_EQ(state["game"]["paused"], true);
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_TRUE(player.Shown("PanelGame/PauseCover"));
    EXPECT_EQ(game.Send("find LaunchScript")["exists"], true) << "off Android the back key removes nothing";
    const double time = state["time"].get<double>();
    player.Frames(300);
    const json paused = player.State();
    EXPECT_EQ(paused["time"].get<double>(), time);
    EXPECT_EQ(paused["battle"]["buildings"], state["battle"]["buildings"]) << "no score changed while paused";
    EXPECT_EQ(paused["battle"]["soldiers"], state["battle"]["soldiers"]);
    player.Click("PanelGame/PauseCover/BtnResume");
    state = player.State();
    EXPECT_EQ(state["game"]["paused"], false);
    EXPECT_EQ(state["timeScale"], 2.0);
    EXPECT_FALSE(player.Shown("PanelGame/PauseCover"));
    // The pause button does the same as the key.
    player.Click("PanelGame/Top/BtnPause");
    EXPECT_EQ(player.State()["timeScale"], 0.0);
    ASSERT_EQ(game.Send("key escape")["ok"], true);
    EXPECT_EQ(player.State()["timeScale"], 2.0);
    player.Frames(60);
    EXPECT_GT(player.State()["time"].get<double>(), time);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

}  // namespace
