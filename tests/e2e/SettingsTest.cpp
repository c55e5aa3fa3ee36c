// The settings through the real executable: the panel's buttons switch music, sound,
// vibration, the colour-blind shapes and the language; the choices survive a restart;
// the battle's sounds go through the audio player and are still recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <filesystem>
#include <unistd.h>

#include "tests/e2e/GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kPanel = "GameRoot/UI Root/Canvas/LayerWindowUI/PanelSetting";

fs::path FreshDataFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The locale the game is started under (its children inherit it), put back afterwards.
class Locale {
  public:
    explicit Locale(const char* all) {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", all, 1);
    }
    ~Locale() { saved_.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

TEST(SettingsTest, ThePanelsChoicesHoldAcrossARestart) {
    const fs::path data = FreshDataFolder("settings");
    Locale chinese("zh_CN.UTF-8");
    {
        GameProcess game({"--headless", "--data-dir", data.string(), "--menu"});
        ASSERT_TRUE(game.running());
        ASSERT_EQ(game.Send("frames 80")["ok"], true);  // past the glide and its input shield
        const json fresh = game.Send("settings open");
        ASSERT_EQ(fresh["ok"], true) << fresh.dump();
        EXPECT_EQ(fresh, json::parse(R"({"ok":true,"music":true,"sound":true,"shake":true,"colorBlind":false,"language":"zh"})"));
        EXPECT_EQ(game.Send("find " + kPanel + "/RowMusic/Btn")["text"], "On");
        for (const char* row : {"RowMusic", "RowShake", "RowColorBlind", "RowLanguage"}) {
            const json click = game.Send("click " + kPanel + "/" + row + "/Btn");
            ASSERT_EQ(click["ok"], true) << click.dump();
            EXPECT_EQ(click["ui"], kPanel + "/" + row + "/Btn");
        }
        EXPECT_EQ(game.Send("find " + kPanel + "/RowMusic/Btn")["text"], "Off");
        EXPECT_EQ(game.Send("find " + kPanel + "/RowLanguage/Btn")["text"], "English");
        const json state = game.Send("state");
        EXPECT_EQ(state["battle"]["sounds"]["last"].back(), "Button");
        ASSERT_EQ(game.Send("click " + kPanel + "/BtnClose")["ok"], true);
        ASSERT_EQ(game.Send("frames 30")["ok"], true);
        EXPECT_EQ(game.Send("find " + kPanel)["exists"], false);
        game.Send("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    Locale english("en_GB.UTF-8");  // the choice, not the system, decides from now on
    GameProcess again({"--headless", "--data-dir", data.string(), "--level", "1"});
    ASSERT_TRUE(again.running());
    const json kept = again.Send("settings");
    EXPECT_EQ(kept, json::parse(R"({"ok":true,"music":false,"sound":true,"shake":false,"colorBlind":true,"language":"en"})"));
    EXPECT_EQ(again.Send("settings shut")["ok"], false);
    // The level's music was asked for by key, and the battle's sounds still reach the record.
    ASSERT_EQ(again.Send("frames 80")["ok"], true);
    json sounds = again.Send("state")["battle"]["sounds"];
    EXPECT_NE(std::find(sounds["last"].begin(), sounds["last"].end(), "BGM_2"), sounds["last"].end())
        << sounds.dump();
    ASSERT_EQ(again.Send("guide end")["ok"], true);  // the first level's tutorial would freeze the battle
    ASSERT_EQ(again.Send("link 1 2")["ok"], true);
    ASSERT_EQ(again.Send("frames 600")["ok"], true);
    sounds = again.Send("state")["battle"]["sounds"];
    EXPECT_GT(sounds["count"].get<int>(), 2);
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
    fs::remove_all(data);
}

// The first start speaks the system's language and keeps it: English unless the locale
// is Chinese.
TEST(SettingsTest, TheFirstStartSpeaksTheSystemsLanguageAndKeepsIt) {
    const struct {
        const char* locale;
        const char* language;
        const char* label;  // the settings panel's language button
    } cases[] = {{"C", "en", "English"}, {"en_US.UTF-8", "en", "English"}, {"zh_CN.UTF-8", "zh", "中文"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const fs::path data = FreshDataFolder("locale");
        {
            Locale first(c.locale);
            GameProcess game({"--headless", "--data-dir", data.string(), "--menu"});
            ASSERT_TRUE(game.running());
            ASSERT_EQ(game.Send("frames 2")["ok"], true);
            EXPECT_EQ(game.Send("settings open")["language"], c.language);
            EXPECT_EQ(game.Send("find " + kPanel + "/RowLanguage/Btn")["text"], c.label);
            game.Send("quit");
            EXPECT_EQ(game.Finish(), 0);
        }
        Locale other(std::string(c.language) == "zh" ? "en_US.UTF-8" : "zh_CN.UTF-8");
        GameProcess again({"--headless", "--data-dir", data.string(), "--menu"});
        ASSERT_TRUE(again.running());
        EXPECT_EQ(again.Send("settings")["language"], c.language);
        again.Send("quit");
        EXPECT_EQ(again.Finish(), 0);
        fs::remove_all(data);
    }
}

}  // namespace
