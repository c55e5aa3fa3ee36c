// End-to-end: the level editor of the real executable, through the automation interface,
// on a copy of the content folder (the shipped files are never written): level 3 edited
// (a building's team and start score, a building and an obstacle added and moved, a
// building deleted and the delete undone), a save refused for a repeated id, saved, the
// game started again with the file holding exactly the edits, saved as a new level, and
// the edited level played to its end by a greedy player of `link` commands.
#include <gtest/gtest.h>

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
        EXPECT_EQ(state["editor"]["fields"]["m_PosX"], "-2") << "the field keeps the value shown at selection";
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

TEST(LevelEditorTest, BadEditorOptionsAreRefused) {
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--headless", "--editor", "--content"},
                                                {"--headless", "--content", "/nonexistent/content"}}) {
        GameProcess refused(bad);
        EXPECT_EQ(refused.Finish(), 2) << bad.back();
    }
}

}  // namespace
