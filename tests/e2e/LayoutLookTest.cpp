// The screens' layout at the four screens the game is looked at on (1080 x 1920, 9:19.5,
// 3:4 and a landscape window, which shows the portrait game between bars): every main
// element of each screen lies on the screen and none covers another, the gold counter
// included, as the real game lays them out headless through the automation interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;
namespace fs = std::filesystem;

// Starts one game process for each pairing of window size and screen, drives it there with
// commands and checks the rectangles it reports. Screens() supplies the table of arguments,
// commands and element paths; the test walks it, looks up each element and gathers the active ones
// as Rects for the bounds and overlap checks. Commands must come first, because the lookups
// describe whatever is showing at that moment. The runs share one data folder, deleted before each
// start so that no run inherits another's saved state.
const std::string kLayer = "GameRoot/UI Root/Canvas/LayerWindowUI/";
const std::string kGold = kLayer + "PanelGold/ItemGold";

struct Rect {
    std::string path;
    float x, y, w, h;
};

// The comparisons are strict, so rectangles that only touch do not overlap: with x 0, w 10 beside
// x 10, the test 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A screen: how to get there, and the elements on it that must each have a place of
// their own (paths under the window layer; inactive ones are left out).
struct Screen {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> commands;
    std::vector<std::string> elements;
};

std::vector<Screen> Screens() {
    const std::string fixture = std::string(STONERIDGE_E2E_FIXTURES) + "/ThreeTowns.asset";
    const std::vector<std::string> bar = {"PanelGame/Top/BtnPause", "PanelGame/Top/Level", "PanelGame/Top/BtnHome",
                                          "PanelGame/ItemProgress", "PanelGame/BtnSpeed", "PanelGold/ItemGold"};
    // Takes its list by value and appends the in-game bar, for panels that must also keep clear of
    // those elements.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), bar.begin(), bar.end());
        return more;
    };
    // Among the rows that load a level, only "hint" sends no "guide end", because the PanelGuide01
    // card is what it measures.
    return {
        {"menu", {}, {"frames 90"},
         {"PanelGold/ItemGold", "PanelMain/Top/Title", "PanelMain/Top/Subtitle", "PanelMain/Side/BtnSetting",
          "PanelMain/Side/BtnDressUp", "PanelMain/Side/BtnMap", "PanelMain/Bottom/BtnStart",
          "PanelMain/Bottom/BtnLeft", "PanelMain/Bottom/BtnRight"}},
        {"level", {"--level", "6"}, {"guide end", "frames 80"}, bar},
        {"hint", {"--level", "1"}, {"frames 80"}, with({"PanelGuide01/Card"})},
        {"pause", {"--level", "6"}, {"guide end", "frames 80", "click " + kLayer + "PanelGame/Top/BtnPause"},
         {"PanelGame/PauseCover/Card", "PanelGame/ItemProgress", "PanelGold/ItemGold"}},
        {"home", {"--level", "6"}, {"guide end", "frames 80", "click " + kLayer + "PanelGame/Top/BtnHome"},
         {"PanelGame/HomeConfirm/Card", "PanelGame/ItemProgress", "PanelGold/ItemGold"}},
        {"win", {"--level-file", fixture, "--level", "4"},
         {"guide end", "link 1 2", "link 1 3", "frames 1500 0.05", "frames 30"},
         with({"PanelWin/Ribbon", "PanelWin/BtnClose", "PanelWin/LevelLine", "PanelWin/Reward", "PanelWin/BtnADS",
               "PanelWin/BtnNext", "PanelWin/BtnReplay"})},
        {"lost", {"--level-file", fixture, "--level", "3"}, {"guide end", "link 3 1", "frames 1500 0.05", "frames 60"},
         with({"PanelLost/Ribbon", "PanelLost/BtnClose", "PanelLost/Message", "PanelLost/BtnReplay"})},
        {"settings", {}, {"frames 30", "click " + kLayer + "PanelMain/Side/BtnSetting", "frames 60"},
         {"PanelGold/ItemGold", "PanelSetting/Ribbon", "PanelSetting/RowMusic", "PanelSetting/RowSound",
          "PanelSetting/RowShake", "PanelSetting/RowColorBlind", "PanelSetting/RowLanguage",
          "PanelSetting/BtnShouMing"}},
        {"dress-up", {}, {"frames 30", "click " + kLayer + "PanelMain/Side/BtnDressUp", "frames 100"},
         {"PanelGold/ItemGold", "PanelReload/Card"}},
    };
}

TEST(LayoutLookTest, TheMainElementsOfEveryScreenLieOnScreenAndApart) {
    const struct {
        int w, h;
    } sizes[] = {{1080, 1920}, {1080, 2340}, {1440, 1920}, {1920, 1080}};
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-layout");
    for (const auto& size : sizes)
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            fs::remove_all(data);
            std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--width",
                                             std::to_string(size.w), "--height", std::to_string(size.h)};
            args.insert(args.end(), screen.args.begin(), screen.args.end());
            GameProcess game(args);
            ASSERT_TRUE(game.running());
            // A refused command leaves the test at once, and the destructor of `game` then kills
            // the child.
            for (const std::string& command : screen.commands) ASSERT_EQ(game.Send(command)["ok"], true) << command;
            const json state = game.Send("state");
            // The bounds use the size the game reports, not the one requested, since the two
            // differ for the 1920 x 1080 window.
            const float w = state["screen"]["width"], h = state["screen"]["height"];
            // A landscape window holds the portrait game: never a screen wider than tall.
            EXPECT_LE(w, h);
            std::vector<Rect> shown;
            for (const std::string& element : screen.elements) {
                const json found = game.Send("find " + kLayer + element);
                ASSERT_EQ(found["ok"], true) << element;
                // A failed lookup is an error, but a missing or inactive element is just skipped.
                if (!found.value("exists", false) || !found.value("active", false)) continue;
                const json& r = found["rect"];
                Rect rect{element, r[0], r[1], r[2], r[3]};
                // Half a unit of slack absorbs rounding: on a width of 1080 a right edge at 1080.4
                // passes and one at 1081 fails.
                EXPECT_TRUE(rect.x >= -0.5f && rect.y >= -0.5f && rect.x + rect.w <= w + 0.5f && rect.y + rect.h <= h + 0.5f)
                    << element << " [" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h
                    << "] is not all on the screen of " << w << " x " << h;
                shown.push_back(rect);
            }
            // Skipped elements could otherwise leave nothing to compare and let the test pass. Two
            // is the least that makes a pair, and "dress-up" lists just two, so both must show.
            EXPECT_GE(shown.size(), 2u) << "the screen was not reached";
            // Starting j after i compares each pair once and never an element with itself: three
            // elements give 0-1, 0-2 and 1-2.
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(shown[i], shown[j])) << shown[i].path << " covers " << shown[j].path;
            game.Send("quit");
            // The answer to "quit" is not checked; the exit code is what shows that the game ended
            // normally.
            EXPECT_EQ(game.Finish(), 0);
        }
    fs::remove_all(data);
}

}  // namespace
