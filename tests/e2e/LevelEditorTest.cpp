// End-to-end: the level editor of the real executable, through the automation interface,
// on a copy of the content folder (the shipped files are never written): level 3 edited
// (a building's team and start score, a building and an obstacle added and moved, a
// building deleted and the delete undone), a save refused for a repeated id, saved, the
// game started again with the file holding exactly the edits, saved as a new level, and
// the edited level played to its end by a greedy player of `link` commands.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;
using nlohmann::json;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A scratch content folder with the shipped levels and level-path table.
fs::path CopyContent(const std::string& name) {
    const fs::path root = fs::temp_directory_path() / ("stoneridge-editor-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root);
    for (const char* folder : {"DataAsset/Level", "DataAsset/Excel"}) {
        fs::create_directories(root / folder);
        fs::copy(fs::path(STONERIDGE_E2E_CONTENT) / folder, root / folder, fs::copy_options::recursive);
    }
    return root;
}

// A coordinate as the editor's fields show it.
std::string Decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(v)));
    return text;
}

json Ok(GameProcess& game, const std::string& command) {
    json answer = game.Send(command);
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump();
    return answer;
}

json Building(const json& state, int id) {
    for (const json& b : state["battle"]["buildings"])
        if (b["id"] == id) return b;
    return json();
}

TEST(LevelEditorTest, EditsOfLevelThreeAreSavedExactlyAndPlayToAWin) {
    const fs::path content = CopyContent("edit");
    const fs::path data = content / "data";
    const fs::path file = content / "DataAsset/Level/Level_3.asset";
    const std::string shipped = ReadFile(file);
    const std::string levelPath = ReadFile(content / "DataAsset/Excel/LevelPath.json");
    const std::vector<std::string> args = {"--headless", "--editor", "--content", content.string(),
                                           "--data-dir", data.string(), "--level", "3"};
    {
        GameProcess game(args);
        ASSERT_TRUE(game.running());
        Ok(game, "frames 2");  // the editor opens and loads level 3 on its first frame
        Ok(game, "guide end");  // a fresh player's first tutorial would freeze the city
        json state = game.Send("state");
        ASSERT_EQ(state["editor"]["open"], true) << state.dump();
        EXPECT_EQ(state["editor"]["level"], 3);
        EXPECT_EQ(state["editor"]["groups"], json::array({false, false, true}));

        // A building's team and start score, through its fields.
        Ok(game, "editor select building 7");
        state = game.Send("state");
        EXPECT_EQ(state["editor"]["selection"]["id"], 7);
        EXPECT_EQ(state["editor"]["fields"]["team"], "2");
        EXPECT_EQ(state["editor"]["fields"]["m_PosX"], "-2.5");
        EXPECT_EQ(state["editor"]["groups"], json::array({true, false, false}));
        Ok(game, "editor set team 0");
        Ok(game, "editor set startScore 5");
        Ok(game, "frames 1");

        // A building (id 9: the count, 8, is taken) and an obstacle, each moved.
        Ok(game, "editor add building");
        Ok(game, "editor select building 9");
        Ok(game, "editor move -2 -1");
        Ok(game, "editor add obstacle");
        Ok(game, "editor select obstacle 3");
        Ok(game, "editor move 0 -11");
        Ok(game, "frames 1");

        // Delete one, then undo once: the delete is gone, the rest stays.
        Ok(game, "editor select building 5");
        json deleted = Ok(game, "editor delete building");
        EXPECT_EQ(deleted["buildings"], 8);
        Ok(game, "frames 1");
        json undone = Ok(game, "editor undo");
        EXPECT_EQ(undone["buildings"], 9);
        EXPECT_EQ(undone["obstacles"], 3);
        EXPECT_EQ(undone["redo"], 1);
        Ok(game, "frames 1");

        // A repeated id cannot be saved, and the panel says why.
        Ok(game, "editor select building 9");
        Ok(game, "editor set id 8");
        json refused = game.Send("editor save");
        EXPECT_EQ(refused["ok"], false);
        EXPECT_NE(refused.value("error", "").find("unique"), std::string::npos) << refused.dump();
        game.Send("editor set id 9");
        EXPECT_EQ(ReadFile(file), shipped) << "a refused save writes nothing";

        json saved = Ok(game, "editor save");
        EXPECT_EQ(saved["file"], file.string());
        Ok(game, "quit");
        EXPECT_EQ(game.Finish(), 0);
    }

    // The file holds exactly the edits, in the shipped layout.
    std::string expected = shipped;
    Replace(expected,
            R"({"team": 2, "type": 0, "id": 7, "startScore": 12, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [-2.5, 0, 8]})",
            R"({"team": 0, "type": 0, "id": 7, "startScore": 5, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [-2.5, 0, 8]})");
    Replace(expected, R"("m_Pos": [2.5, 0, 8]})",
            R"("m_Pos": [2.5, 0, 8]},
    {"team": 0, "type": 0, "id": 9, "startScore": 10, "maxScore": 65, "isMystery": false, "isFlying": false, "m_Pos": [-2, 0, -1]})");
    Replace(expected, R"("obstacles_scale": [4.5, 1, 0.5]})",
            R"("obstacles_scale": [4.5, 1, 0.5]},
    {"obstacles_pos": [0, 0, -11], "obstacles_rot": [0, 0, 0], "obstacles_scale": [10, 2, 0.5]})");
    EXPECT_EQ(ReadFile(file), expected);
    EXPECT_EQ(ReadFile(content / "DataAsset/Excel/LevelPath.json"), levelPath);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_TRUE(entry.path().string().find(".tmp") == std::string::npos &&
                    entry.path().string().find(".saving-") == std::string::npos)
            << "left behind: " << entry.path();

    {
        GameProcess game(args);
        ASSERT_TRUE(game.running());
        Ok(game, "frames 2");
        Ok(game, "guide end");
        json state = game.Send("state");
        EXPECT_EQ(state["editor"]["buildings"], 9);
        EXPECT_EQ(state["editor"]["obstacles"], 3);
        EXPECT_EQ(Building(state, 7)["team"], 0);
        EXPECT_EQ(Building(state, 9)["maxScore"], 65);

        // Save as: a new level file and its level-path row.
        json savedAs = Ok(game, "editor saveas");
        EXPECT_EQ(savedAs["level"], 147);
        EXPECT_EQ(ReadFile(content / "DataAsset/Level/Level_147.asset"), expected);
        const json table = json::parse(ReadFile(content / "DataAsset/Excel/LevelPath.json"));
        EXPECT_EQ(table["m_sheet1"].back(), json({{"m_Id", 147}, {"m_Path", "Level_147.asset"}}));
        EXPECT_EQ(game.Send("editor saveas 3")["ok"], false) << "level 3 exists";

        // A finger drags building 9 on the ground; a tap alone only selects. The step is
        // undone before playing, so the city played is the saved one.
        // Touches wait for the camera's glide to the game view and its input shield (1.2 s).
        Ok(game, "frames 80");
        state = game.Send("state");
        const json nine = Building(state, 9);
        ASSERT_TRUE(nine.contains("screen")) << nine.dump();
        const int sx = nine["screen"][0].get<int>(), sy = nine["screen"][1].get<int>();
        const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        Ok(game, "touch down " + at(sx, sy));
        Ok(game, "touch up " + at(sx, sy));
        state = game.Send("state");
        EXPECT_EQ(state["editor"]["selection"]["id"], 9) << state["editor"].dump();
        EXPECT_EQ(state["editor"]["selection"]["position"], json::array({-2.0, 0.0, -1.0}));
        const auto stepsBefore = state["editor"]["undo"].get<int>();
        Ok(game, "touch down " + at(sx, sy));
        for (int k = 1; k <= 6; ++k) Ok(game, "touch move " + at(sx + 12 * k, sy - 10 * k));
        Ok(game, "touch up " + at(sx + 72, sy - 60));
        Ok(game, "frames 1");
        state = game.Send("state");
        const json moved = state["editor"]["selection"]["position"];
        EXPECT_GT(moved[0].get<double>(), -2.0 + 0.5) << moved.dump();
        EXPECT_GT(moved[2].get<double>(), -1.0 + 0.5) << moved.dump();
        EXPECT_EQ(moved[1].get<double>(), 0.0);
        EXPECT_EQ(state["editor"]["fields"]["m_PosX"], Decimal(moved[0].get<double>())) << "the field shows where it went";
        EXPECT_EQ(state["editor"]["fields"]["m_PosZ"], Decimal(moved[2].get<double>()));
        EXPECT_EQ(state["editor"]["undo"].get<int>(), stepsBefore + 1) << "one drag, one step";
        EXPECT_EQ(state["touch"]["drag"], nullptr) << "no preview link is left";
        Ok(game, "editor undo");

        // Play it to its end with the strong reference player (the player's own requests).
        json play = Ok(game, "editor play");
        EXPECT_EQ(play["playing"], true);
        Ok(game, "guide end");  // the loaded city starts the counter's tutorial again
        Ok(game, "bot strong 1");
        for (int round = 0; round < 60; ++round) {
            Ok(game, "frames 240 0.0333333");
            state = game.Send("state");
            if (state["battle"]["gameOver"].get<bool>()) break;
        }
        EXPECT_GT(state["devtools"]["bot"]["requests"].get<int>(), 0) << state["devtools"].dump();
        state = game.Send("state");
        EXPECT_EQ(state["battle"]["gameOver"], true) << state.dump();
        EXPECT_EQ(state["battle"]["result"], "win");
        EXPECT_EQ(ReadFile(file), expected) << "playing writes nothing";
        Ok(game, "quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    fs::remove_all(content);
}

TEST(LevelEditorTest, TheOverlayIsAddedByNameAndItsButtonsWork) {
    // A data folder of its own: the level counter button writes the player's store.
    const fs::path data = fs::temp_directory_path() / ("stoneridge-overlay-" + std::to_string(getpid()));
    fs::remove_all(data);
    GameProcess game({"--headless", "--data-dir", data.string(), "--level", "3"});
    ASSERT_TRUE(game.running());
    EXPECT_EQ(game.Send("devtools add NoSuchComponent")["ok"], false);
    Ok(game, "devtools add DevAssistantGUI");
    Ok(game, "devtools add ShowFPS");
    Ok(game, "frames 2");
    json state = game.Send("state");
    ASSERT_EQ(state["devtools"]["buttons"].size(), 1u) << state["devtools"].dump();
    Ok(game, "devtools press 开关");
    Ok(game, "frames 2");
    state = game.Send("state");
    EXPECT_EQ(state["devtools"]["isHide"], false);
    EXPECT_EQ(state["devtools"]["buttons"].size(), 13u) << state["devtools"].dump();
    EXPECT_EQ(state["devtools"]["buttons"][10], json({{"cell", 13}, {"caption", "关卡加1(1)"}}));
    Ok(game, "devtools press 2倍速");
    Ok(game, "frames 1");
    EXPECT_EQ(game.Send("state")["timeScale"], 2.0);
    Ok(game, "devtools press 关卡加1(1)");
    Ok(game, "frames 2");
    EXPECT_EQ(game.Send("state")["devtools"]["buttons"][10]["caption"], "关卡加1(2)");
    // The overlay opens the editor.
    EXPECT_EQ(game.Send("state")["editor"]["open"], false);
    Ok(game, "devtools press 关卡编辑");
    Ok(game, "frames 3");
    EXPECT_EQ(game.Send("state")["editor"]["open"], true);
    Ok(game, "quit");
    EXPECT_EQ(game.Finish(), 0);
    fs::remove_all(data);
}

// A probe of the editor and the overlay: the game's options and the commands sent in turn.
// "DRAG N" drags building N's screen point by a finger; a command after "!" must be
// refused and one after "=" answered; the game answers every command and its last state.
struct Probe {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> commands;
};

void Drag(GameProcess& game, int building) {
    const json state = game.Send("state");
    ASSERT_TRUE(state.contains("battle")) << state.dump();
    const json b = Building(state, building);
    ASSERT_TRUE(b.contains("screen")) << state.dump();
    const int x = b["screen"][0].get<int>(), y = b["screen"][1].get<int>();
    game.Send("touch down " + std::to_string(x) + " " + std::to_string(y));
    for (int k = 1; k <= 4; ++k) game.Send("touch move " + std::to_string(x + 10 * k) + " " + std::to_string(y - 8 * k));
    game.Send("touch up " + std::to_string(x + 40) + " " + std::to_string(y - 32));
}

TEST(LevelEditorTest, NoEditorOrOverlayOperationCrashesOnAStateTheAutomationReaches) {
    const fs::path content = CopyContent("probes");
    // A content folder whose table lists no level: the editor opens without one.
    const fs::path empty = CopyContent("probes-empty");
    std::ofstream(empty / "DataAsset/Excel/LevelPath.json", std::ios::binary) << "{\"m_sheet1\": []}\n";
    const std::string fixture = std::string(STONERIDGE_E2E_FIXTURES) + "/ThreeTowns.asset";
    const std::string field = "click GameRoot/UI Root/Canvas/LayerWindowUI/PanelLevelBtn/Body/Fields/Building/startScore";
    const std::vector<std::string> editor = {"--headless", "--editor", "--content", content.string(), "--level", "3"};
    const Probe probes[] = {
        {"a drag while the editor has no level",
         {"--headless", "--editor", "--content", empty.string(), "--level-file", fixture},
         {"frames 90", "guide end", "=editor select building 3", "DRAG 3", "frames 2", "=editor move 1 1", "frames 2"}},
        {"a second editor panel, then a drag", editor,
         {"frames 90", "guide end", "=devtools add Dev", "frames 3", "DRAG 7", "frames 2", "=editor open", "DRAG 8",
          "frames 2"}},
        {"text that is not UTF-8 typed into a field", editor,
         {"frames 90", "=editor select building 7", "frames 1", field, "text 4\xff\xfe", "frames 2", "=state",
          "!editor set startScore 5\xff", "=state"}},
        {"the overlay on a window 20 pixels wide",
         {"--headless", "--width", "20", "--height", "400", "--level", "3"},
         {"=devtools add DevAssistantGUI", "=devtools add ShowFPS", "frames 3", "=devtools press 开关", "frames 3",
          "=devtools press 行为树", "frames 3"}},
        {"components that are no developer aid", {"--headless", "--level", "3"},
         {"!devtools add PanelLevelBtn", "!devtools add ItemBuilding", "!devtools add Transform",
          "=devtools add DeveloperModel", "frames 3", "DRAG 7", "frames 2"}},
        {"editing while the edited level is played", editor,
         {"frames 90", "guide end", "=editor play", "!editor add building", "!editor undo", "!editor load 2",
          "=editor speed 4", "frames 30", "=editor edit", "=editor add building", "frames 2"}},
    };
    // A probe whose game dies ends there (a write to its closed input must not end the
    // test); the next one runs all the same.
    std::signal(SIGPIPE, SIG_IGN);
    const auto run = [&](const Probe& probe) {
        SCOPED_TRACE(probe.name);
        std::vector<std::string> args = probe.args;
        const fs::path data = content / ("data-" + std::to_string(&probe - probes));
        // No backend: quitting waits on no name look-up.
        args.insert(args.end(), {"--data-dir", data.string(), "--backend", "http://127.0.0.1:9/"});
        GameProcess game(args);
        ASSERT_TRUE(game.running());
        for (const std::string& command : probe.commands) {
            if (command.rfind("DRAG ", 0) == 0) {
                Drag(game, std::stoi(command.substr(5)));
            } else if (command[0] == '!' || command[0] == '=') {
                const json answer = game.Send(command.substr(1));
                EXPECT_EQ(answer["ok"], command[0] == '=') << command << " -> " << answer.dump();
            } else {
                game.Send(command);
            }
            ASSERT_TRUE(game.Alive()) << "the game died at " << command;
        }
        const json state = game.Send("state");
        EXPECT_EQ(state["ok"], true) << state.dump();
        if (probe.name == probes[2].name && state.contains("editor")) {
            EXPECT_EQ(state["editor"]["fields"]["startScore"], "12") << "the field keeps its last whole text";
            EXPECT_EQ(Building(state, 7)["score"], 12);
        }
        Ok(game, "quit");
        EXPECT_EQ(game.Finish(), 0);
    };
    for (const Probe& probe : probes) run(probe);
    fs::remove_all(content);
    fs::remove_all(empty);
}

// Opened with and without a level: the editor stands on a level of its own instead of the
// main menu, the battle stands still while editing, a typed value and a move show at
// once, and the play-test plays as a level does (the in-game panel, the clock going at
// the editor's speed) until the editor comes back.
TEST(LevelEditorTest, TheEditorOpensOnALevelOfItsOwnFrozenAndShowsEachEditAtOnce) {
    const fs::path content = CopyContent("own");
    const std::string layer = "GameRoot/UI Root/Canvas/LayerWindowUI/";
    const struct Opening {
        std::vector<std::string> level;
        int expected;
        int building;  // an opponent's building of that level
    } openings[] = {{{}, 1, 5}, {{"--level", "3"}, 3, 7}};
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.expected);
        std::vector<std::string> args = {"--headless", "--editor", "--content", content.string(), "--data-dir",
                                         (content / ("data-" + std::to_string(opening.expected))).string(),
                                         "--backend", "http://127.0.0.1:9/"};
        args.insert(args.end(), opening.level.begin(), opening.level.end());
        GameProcess game(args);
        ASSERT_TRUE(game.running());
        Ok(game, "frames 90");
        json before = game.Send("state");
        EXPECT_EQ(before["editor"]["level"], opening.expected) << before["editor"].dump();
        EXPECT_EQ(game.Send("find " + layer + "PanelMain")["exists"], false) << "no main menu under the editor";
        EXPECT_EQ(game.Send("find " + layer + "PanelGame")["exists"], false);
        EXPECT_EQ(before["timeScale"], 0.0);
        Ok(game, "frames 600");
        json after = game.Send("state");
        EXPECT_EQ(after["time"], before["time"]) << "editing freezes the battle";
        EXPECT_EQ(after["battle"]["buildings"], before["battle"]["buildings"]);
        EXPECT_EQ(after["battle"]["soldiers"], before["battle"]["soldiers"]);

        Ok(game, "editor select building " + std::to_string(opening.building));
        Ok(game, "editor set startScore 33");
        after = game.Send("state");
        EXPECT_EQ(Building(after, opening.building)["score"], 33) << "a typed start score shows at once";
        EXPECT_EQ(after["editor"]["selection"]["id"], opening.building) << "the selection stays";
        Ok(game, "editor move 1.5 -2");
        after = game.Send("state");
        EXPECT_EQ(after["editor"]["fields"]["m_PosX"], "1.5");
        EXPECT_EQ(after["editor"]["fields"]["m_PosZ"], "-2");

        Ok(game, "editor speed 2");
        EXPECT_EQ(game.Send("state")["timeScale"], 0.0) << "the speed is the play-test's";
        Ok(game, "editor play");
        Ok(game, "frames 60");
        after = game.Send("state");
        EXPECT_EQ(after["timeScale"], 2.0);
        EXPECT_GT(after["time"].get<double>(), before["time"].get<double>() + 1.5);
        EXPECT_EQ(Building(after, opening.building)["score"], 33) << "the edited city plays";
        EXPECT_EQ(game.Send("find " + layer + "PanelGame")["exists"], true) << "played as a level";
        EXPECT_EQ(game.Send("find " + layer + "PanelMain")["exists"], false) << "not under the menu";
        Ok(game, "editor edit");
        Ok(game, "frames 2");
        after = game.Send("state");
        EXPECT_EQ(after["timeScale"], 0.0);
        EXPECT_EQ(game.Send("find " + layer + "PanelGame")["exists"], false);
        Ok(game, "quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    fs::remove_all(content);
}

TEST(LevelEditorTest, BadEditorOptionsAreRefused) {
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--headless", "--editor", "--content"},
                                                {"--headless", "--content", "/nonexistent/content"}}) {
        GameProcess refused(bad);
        EXPECT_EQ(refused.Finish(), 2) << bad.back();
    }
}

}  // namespace
