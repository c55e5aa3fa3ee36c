// Durability: the real game killed with SIGKILL at random moments while it writes the
// player's progress (a win's level and gold, a purchase's gold and cosmetics, a setting)
// and while the level editor saves a level. After every kill the store opens, the player
// has nothing less than what the game had shown as saved, each write is whole (a win's
// level and its gold together, a purchase's price and its item together) and the level
// file is either the old one or the new one, and loads.
// STONERIDGE_DURABILITY_KILLS sets the number of kills (default 10; the long form,
// scripts/soak-durability.sh, runs 100) and STONERIDGE_DURABILITY_SEED the random moments
// (printed, so a failing run can be played again).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

const char* kThreeTowns = STONERIDGE_E2E_FIXTURES "/ThreeTowns.asset";
const std::string kLayer = "GameRoot/UI Root/Canvas/LayerWindowUI/";

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

fs::path Scratch(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("stoneridge-durability-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the player sees of their progress in one `state` answer.
struct Progress {
    int level = 0;
    int gold = 0;
    bool music = true;
    std::set<std::string> owned;
    bool saveBlocked = false;

    static Progress Of(const json& state) {
        Progress p;
        const json& g = state["game"];
        p.level = g.value("level", 0);
        p.gold = g.value("gold", 0);
        p.music = g["settings"].value("music", true);
        p.saveBlocked = g.value("saveBlocked", false);
        for (const json& o : state["look"]["owned"]) p.owned.insert(o.get<std::string>());
        return p;
    }
    std::string Text() const {
        std::string s = "level " + std::to_string(level) + ", gold " + std::to_string(gold) +
                        ", music " + (music ? "on" : "off") + ", owned";
        for (const auto& o : owned) s += " " + o;
        return s;
    }
};

// Sends SIGKILL to the process after `delay`, from its own thread, so the test can be in
// the middle of a command when it comes. Joined before the process is reaped.
class Killer {
  public:
    Killer(int pid, std::chrono::microseconds delay)
        : thread_([pid, delay] {
              std::this_thread::sleep_for(delay);
              ::kill(pid, SIGKILL);
          }) {}
    ~Killer() { thread_.join(); }

  private:
    std::thread thread_;
};

// The items the dress-up sells, in the order the player can buy them; every tile is named
// ItemHead_<its ownership key>, in the list its tab shows.
struct Item {
    const char* tab;   // the tab that shows its list
    const char* list;  // the scroll list of its tile
    const char* key;   // its ownership key
    int price;
};
constexpr Item kItems[] = {{"Tab1", "ScrollHead", "Head2", 300},      {"Tab2", "ScrollAttack", "Attack2", 200},
                           {"Tab3", "ScrollDefense", "Defense2", 200}, {"Tab1", "ScrollHead", "Head3", 600},
                           {"Tab2", "ScrollAttack", "Attack3", 400},   {"Tab3", "ScrollDefense", "Defense3", 400},
                           {"Tab1", "ScrollHead", "Head4", 900},      {"Tab2", "ScrollAttack", "Attack4", 600}};
std::string TilePath(const Item& item) {
    return kLayer + "PanelReload/Card/" + item.list + "/Content/ItemHead_" + item.key;
}

class DurabilitySoak : public ::testing::Test {
  protected:
    void SetUp() override {
        kills_ = EnvInt("STONERIDGE_DURABILITY_KILLS", 10);
        seed_ = static_cast<unsigned>(EnvInt("STONERIDGE_DURABILITY_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
        std::printf("durability: %d kills, seed %u (STONERIDGE_DURABILITY_SEED)\n", kills_, seed_);
        rng_.seed(seed_);
        data_ = Scratch("data");
        // A player with gold to spend, so purchases can be killed too.
        engine::KeyValueStore store((data_ / engine::KeyValueStore::kDefaultFileName).string());
        ASSERT_TRUE(store.SetInt("LocalKeyUserGold", 5000));
        ASSERT_TRUE(store.SetInt("LocalKeyNewLevel", 4));
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(data_);
    }

    std::chrono::microseconds Moment(int upToMicros) {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, upToMicros)(rng_));
    }

    // The progress the game shows right after a start on the data folder: the store opens.
    Progress Reopened() {
        GameProcess game({"--headless", "--data-dir", data_.string()});
        EXPECT_TRUE(game.running());
        EXPECT_EQ(game.Send("frames 2")["ok"], true);
        const json state = game.Send("state");
        EXPECT_EQ(state["ok"], true) << "the game starts on the killed game's folder: " << state.dump();
        EXPECT_EQ(state["game"]["screen"], "menu") << state.dump();
        game.Send("quit");
        EXPECT_EQ(game.Finish(), 0);
        return Progress::Of(state);
    }

    // A win of the three-town fixture played as the player's level: kills near the win.
    void KillDuringAWin(Progress& told) {
        GameProcess game({"--headless", "--data-dir", data_.string(), "--level-file", kThreeTowns, "--level",
                          std::to_string(told.level)});
        ASSERT_EQ(game.Send("guide end")["ok"], true);
        ASSERT_EQ(game.Send("link 1 2")["ok"], true);
        ASSERT_EQ(game.Send("link 1 3")["ok"], true);
        // Up to a moment shortly before the win (its frame is learnt on the first win),
        // then the kill during the frames around it.
        const int before = std::max(0, winFrame_ - 1 - int(rng_() % 3));
        if (before > 0) game.Send("frames " + std::to_string(before));
        bool answered = false;
        json state;
        {
            Killer killer(game.pid(), Moment(15000));
            for (int frame = before; frame < 4000; ++frame) {
                if (game.Send("frames 1")["ok"] != true) break;
                state = game.Send("state");
                if (state["ok"] != true) break;
                if (state["battle"].value("gameOver", false)) {
                    answered = !state["game"].value("saveBlocked", true);
                    break;
                }
            }
        }
        game.Kill();
        unanswered_ += answered ? 0 : 1;
        const Progress now = Reopened();
        if (answered) {
            const Progress shown = Progress::Of(state);
            EXPECT_EQ(now.level, shown.level) << "the win was shown saved: " << shown.Text() << "; now " << now.Text();
            EXPECT_EQ(now.gold, shown.gold) << now.Text();
        } else {
            // Not yet shown: the old progress, or the whole win (level and reward together).
            EXPECT_TRUE(now.level == told.level || now.level == told.level + 1) << now.Text();
            EXPECT_EQ(now.level > told.level, now.gold > told.gold) << "a win and its reward are one write: was "
                                                                      << told.Text() << "; now " << now.Text();
        }
        EXPECT_GE(now.gold, told.gold);
        EXPECT_EQ(now.music, told.music);
        for (const auto& item : told.owned) EXPECT_EQ(now.owned.count(item), 1u) << item << " kept (a win may unlock more)";
        told = now;
    }

    // The frame of the fixture's win, played once on a copy of the player's folder.
    void LearnTheWinFrame(int level) {
        const fs::path copy = Scratch("learn");
        fs::copy(data_, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        GameProcess game({"--headless", "--data-dir", copy.string(), "--level-file", kThreeTowns, "--level",
                          std::to_string(level)});
        game.Send("guide end");
        game.Send("link 1 2");
        game.Send("link 1 3");
        for (int frame = 0; frame < 4000 && winFrame_ == 0; ++frame) {
            game.Send("frames 1");
            const json state = game.Send("state");
            if (state["battle"].value("gameOver", false)) winFrame_ = frame + 1;
        }
        ASSERT_GT(winFrame_, 0) << "the fixture is won";
        game.Send("quit");
        game.Finish();
        fs::remove_all(copy);
    }

    // A purchase in the dress-up with gold: the kill a moment after the tap.
    void KillDuringAPurchase(Progress& told, const Item& item) {
        GameProcess game({"--headless", "--data-dir", data_.string()});
        game.Send("frames 30");
        ASSERT_EQ(game.Send("click " + kLayer + "PanelMain/Side/BtnDressUp")["ok"], true);
        game.Send("frames 80");  // the glide to the dress-up view and its input shield
        ASSERT_EQ(game.Send("click " + kLayer + "PanelReload/Card/" + item.tab)["ok"], true);
        game.Send("frames 5");
        ASSERT_EQ(game.Send("find " + TilePath(item))["active"], true) << TilePath(item);
        bool answered = false;
        json state;
        {
            Killer killer(game.pid(), Moment(60000));
            if (game.Send("click " + TilePath(item))["ok"] == true) {
                state = game.Send("state");
                answered = state["ok"] == true && !state["game"].value("saveBlocked", true);
            }
        }
        game.Kill();
        unanswered_ += answered ? 0 : 1;
        const Progress now = Reopened();
        const bool bought = now.owned.count(item.key) > 0 && told.owned.count(item.key) == 0;
        if (answered) {
            const Progress shown = Progress::Of(state);
            EXPECT_EQ(now.owned, shown.owned) << "shown saved: " << shown.Text() << "; now " << now.Text();
            EXPECT_EQ(now.gold, shown.gold) << now.Text();
        }
        EXPECT_EQ(now.gold, bought ? told.gold - item.price : told.gold)
            << "the price is paid exactly when the item is owned: was " << told.Text() << "; now " << now.Text();
        EXPECT_EQ(now.level, told.level);
        told = now;
    }

    // The music switch turned in the settings panel: the kill a moment after the press.
    void KillDuringASetting(Progress& told) {
        GameProcess game({"--headless", "--data-dir", data_.string()});
        game.Send("frames 80");
        ASSERT_EQ(game.Send("settings open")["ok"], true);
        bool answered = false;
        json state;
        {
            Killer killer(game.pid(), Moment(40000));
            if (game.Send("click " + kLayer + "PanelSetting/RowMusic/Btn")["ok"] == true) {
                state = game.Send("state");
                answered = state["ok"] == true && !state["game"].value("saveBlocked", true);
            }
        }
        game.Kill();
        unanswered_ += answered ? 0 : 1;
        const Progress now = Reopened();
        if (answered) {
            EXPECT_EQ(now.music, Progress::Of(state).music) << "the switch was shown saved";
        }
        EXPECT_EQ(now.level, told.level);
        EXPECT_EQ(now.gold, told.gold);
        EXPECT_EQ(now.owned, told.owned);
        told = now;
    }

    // The editor's save of level 3 with a changed building: the file is the old or the
    // new one, whole, and loads.
    void KillDuringAnEditorSave(const fs::path& content, int value) {
        const fs::path file = content / "DataAsset/Level/Level_3.asset";
        const std::string old = ReadFile(file);
        GameProcess game({"--headless", "--editor", "--content", content.string(), "--data-dir",
                          (content / "data").string(), "--level", "3"});
        ASSERT_EQ(game.Send("frames 2")["ok"], true);
        game.Send("guide end");
        ASSERT_EQ(game.Send("editor select building 7")["ok"], true);
        ASSERT_EQ(game.Send("editor set maxScore " + std::to_string(value))["ok"], true);
        bool saved = false;
        {
            Killer killer(game.pid(), Moment(20000));
            saved = game.Send("editor save")["ok"] == true;
        }
        game.Kill();
        unanswered_ += saved ? 0 : 1;
        const std::string now = ReadFile(file);
        if (saved) {
            EXPECT_NE(now, old) << "the save was answered";
        }
        GameProcess check({"--headless", "--data-dir", (content / "data-check").string(), "--level-file",
                           file.string(), "--level", "3"});
        check.Send("frames 2");
        const json state = check.Send("state");
        ASSERT_EQ(state["battle"]["loaded"], true) << "the level file is whole: " << now.substr(0, 200);
        int maxScore = -1;
        for (const json& b : state["battle"]["buildings"])
            if (b["id"] == 7) maxScore = b["maxScore"].get<int>();
        if (saved) {
            EXPECT_EQ(maxScore, value);
        } else {
            EXPECT_TRUE(now == old || maxScore == value) << "the old file or the new one";
        }
        check.Send("quit");
        check.Finish();
    }

    int kills_ = 10;
    unsigned seed_ = 1;
    std::mt19937 rng_;
    fs::path data_;
    int winFrame_ = 0;
    int unanswered_ = 0;  // kills that came before the game had answered the write
};

TEST_F(DurabilitySoak, KilledWhileWritingTheGameKeepsWhatItShowedSavedAndEveryFileWhole) {
    const fs::path content = Scratch("content");
    for (const char* folder : {"DataAsset/Level", "DataAsset/Excel"}) {
        fs::create_directories(content / folder);
        fs::copy(fs::path(STONERIDGE_E2E_CONTENT) / folder, content / folder, fs::copy_options::recursive);
    }
    Progress told = Reopened();
    LearnTheWinFrame(told.level);
    std::printf("durability: the fixture is won at frame %d\n", winFrame_);
    std::size_t nextItem = 0;
    int counts[4] = {};
    for (int kill = 0; kill < kills_ && !HasFatalFailure(); ++kill) {
        int kind = static_cast<int>(rng_() % 4);
        while (nextItem < std::size(kItems) && told.owned.count(kItems[nextItem].key)) ++nextItem;  // a win may unlock one
        if (kind == 1 && nextItem >= std::size(kItems)) kind = 2;
        SCOPED_TRACE("kill " + std::to_string(kill) + " of kind " + std::to_string(kind) + ", " + told.Text());
        ++counts[kind];
        switch (kind) {
            case 0: KillDuringAWin(told); break;
            case 1: {
                const Item& item = kItems[nextItem];
                KillDuringAPurchase(told, item);
                if (told.owned.count(item.key)) ++nextItem;
                break;
            }
            case 2: KillDuringASetting(told); break;
            default: KillDuringAnEditorSave(content, 100 + kill); break;
        }
    }
    std::printf("durability: %d wins, %d purchases, %d settings, %d editor saves killed (%d before the answer); %s\n",
                counts[0], counts[1], counts[2], counts[3], unanswered_, told.Text().c_str());
    if (!HasFailure()) fs::remove_all(content);
}

}  // namespace
