// The level editor's panel on the shipped game, headless, over a scratch content folder:
// the level list, loading, selection and fields, adding and deleting, the scene copied
// back into the description, undo and redo, and saves refused for cities the loader
// would refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/battle/CityFun.h"
#include "game/devtools/ItemLoadLevelBtn.h"
#include "game/devtools/LevelFile.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/framework/MyDebug.h"
#include "tests/game/devtools/DevtoolsFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the tests need because they compare whole
// files with ==. A file that cannot be opened gives an empty string instead of an error, so a
// missing file shows up only as a mismatch.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file,
// so the text can be read back at once. It creates the file but not its folder, and a failed open
// is not reported.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Seven buildings numbered 0 to 6, the player's and an opponent's among them.
const char* kSeven = R"({
  "m_Buildings": [
    {"team": 1, "type": 0, "id": 0, "startScore": 10, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [0, 0, -8]},
    {"team": 0, "type": 0, "id": 1, "startScore": 5, "maxScore": 30, "isMystery": false, "isFlying": false, "m_Pos": [-4, 0, -4]},
    {"team": 0, "type": 0, "id": 2, "startScore": 5, "maxScore": 30, "isMystery": false, "isFlying": false, "m_Pos": [4, 0, -4]},
    {"team": 0, "type": 1, "id": 3, "startScore": 5, "maxScore": 30, "isMystery": true, "isFlying": false, "m_Pos": [0, 0, 0]},
    {"team": 0, "type": 0, "id": 4, "startScore": 5, "maxScore": 30, "isMystery": false, "isFlying": false, "m_Pos": [-4, 0, 4]},
    {"team": 0, "type": 0, "id": 5, "startScore": 5, "maxScore": 30, "isMystery": false, "isFlying": true, "m_Pos": [4, 0, 4]},
    {"team": 2, "type": 0, "id": 6, "startScore": 10, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [0, 0, 8.5]}
  ],
  "m_Robots": [],
  "m_Obstacles": [
    {"obstacles_pos": [0, 0, -5.5], "obstacles_rot": [0, 90, 0], "obstacles_scale": [1.5, 1, 0.5]}
  ]
}
)";

// Gives each test its own content folder and a panel over it. Levels 3 and 12 are the same shipped
// file under two numbers, and level 7 is kSeven, whose exact contents the tests rely on.
class LevelEditorPanel : public devtoolstest::DevtoolsFixture {
  protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        ItemLoadLevelBtn::ResetForTests();
        // The process id keeps test processes running side by side out of each other's folders.
        // The remove_all then clears what a run with the same id may have left behind.
        content = fs::temp_directory_path() / ("stoneridge-editor-unit-" + std::to_string(getpid()));
        fs::remove_all(content);
        fs::create_directories(content / "DataAsset/Level");
        fs::create_directories(content / "DataAsset/Excel");
        const fs::path shipped = fs::path(STONERIDGE_RESOURCE_ROOT) / "DataAsset/Level";
        fs::copy_file(shipped / "Level_3.asset", content / "DataAsset/Level/Level_3.asset");
        fs::copy_file(shipped / "Level_3.asset", content / "DataAsset/Level/Level_12.asset");
        WriteFile(content / "DataAsset/Level/Level_7.asset", kSeven);
        // Four rows for three level files: the row with id 13 names a .meta file that is not
        // written here. It must give no button, yet it still counts when the next free level
        // number is chosen.
        WriteFile(content / "DataAsset/Excel/LevelPath.json", R"({
  "m_sheet1": [
    {
      "m_Id": 3,
      "m_Path": "Level_3.asset"
    },
    {
      "m_Id": 7,
      "m_Path": "Level_7.asset"
    },
    {
      "m_Id": 12,
      "m_Path": "Level_12.asset"
    },
    {
      "m_Id": 13,
      "m_Path": "Level_13.asset.meta"
    }
  ]
}
)");
        // The folder and the debug switch are set before the panel is created. By the end of SetUp
        // the list already holds the scratch folder's buttons, so tests can read Buttons()
        // straight away.
        PanelLevelBtn::ContentFolder = content.string();
        MyDebug::SetSwitch([] { return true; });
        panel = PanelLevelBtn::Create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null panel; TearDown still runs.
        ASSERT_NE(panel, nullptr);
        panel->SetInit();
        Frames(1);
    }
    // The switch, the content folder and the button state are static and outlive the fixture, so
    // they are put back here or the next test in the process would inherit them. The scratch
    // folder goes last, once the game has been torn down.
    void TearDown() override {
        MyDebug::SetSwitch(nullptr);
        PanelLevelBtn::ContentFolder.clear();
        ItemLoadLevelBtn::ResetForTests();
        DevtoolsFixture::TearDown();
        fs::remove_all(content);
    }
    // Walks the list's pool and keeps the active level buttons, since a pool can also hold items
    // that are switched off. The result follows pool order, which the tests take as row order:
    // index 0 is level 3, 1 is level 7, 2 is level 12.
    std::vector<ItemLoadLevelBtn*> Buttons() const {
        std::vector<ItemLoadLevelBtn*> out;
        for (const auto& item : panel->list()->m_pool)
            if (auto* b = dynamic_cast<ItemLoadLevelBtn*>(item.get()); b && b->gameObject().activeSelf()) out.push_back(b);
        return out;
    }
    // Finds the building at play by the id in its info, not by its index. Inactive objects are
    // passed over because deleting a building switches its object off, so a deleted id gives null.
    ItemBuilding* Live(int buildingId) const {
        for (const auto& ref : Data::Instance().m_itemBuildings)
            if (ref && ref->info() && ref->info()->id == buildingId && ref->gameObject().activeSelf()) return ref.get();
        return nullptr;
    }
    // Selects a building by sending the click event with that building's own info, without going
    // through pointer input. The assertion leaves only this helper, so after a failure the calling
    // test carries on with nothing selected.
    void Touch(int buildingId) {
        ItemBuilding* live = Live(buildingId);
        ASSERT_NE(live, nullptr) << buildingId;
        DispathMethod::dispathEvent(ItemBuilding::EventOnClick, live->m_Info);
    }
    // Replaces the whole text at once, as if retyped. The record follows when the panel next runs
    // a frame, so callers step a frame before they look at it.
    static void Type(engine::InputField* field, const std::string& text) { field->SetText(text); }

    fs::path content;
    PanelLevelBtn* panel = nullptr;
};

TEST_F(LevelEditorPanel, ListsEveryRowButMetaFilesLabelledByNumber) {
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->m_des->text(), "3");
    EXPECT_EQ(buttons[1]->m_des->text(), "7");
    EXPECT_EQ(buttons[2]->m_des->text(), "12");
    EXPECT_EQ(buttons[2]->m_id, 12);
    ASSERT_NE(buttons[2]->m_cityInfo, nullptr);
    // Level 12 is the copy of shipped level 3, so this counts that file's eight buildings. The
    // button holds its city before anything is pressed.
    EXPECT_EQ(buttons[2]->m_cityInfo->m_Buildings.size(), 8u);
    EXPECT_EQ(panel->m_InfoList.size(), 3u);
}

// Pressing a button must also undo the mark on the one pressed before it, so the first button's
// colour is checked both after its own press and after the second's.
TEST_F(LevelEditorPanel, TwoLevelButtonsPressedInTurnLeaveTheFirstWhiteAndTheSecondYellow) {
    auto buttons = Buttons();
    buttons[0]->Btn_LoadLevel();
    EXPECT_EQ(panel->levelId(), 3);
    EXPECT_TRUE(Data::Instance().isEffectLine);
    EXPECT_EQ(buttons[0]->m_Color->color, engine::Color(1.0f, 0.92f, 0.016f, 1.0f));
    buttons[1]->Btn_LoadLevel();
    EXPECT_EQ(panel->levelId(), 7);
    EXPECT_EQ(buttons[0]->m_Color->color, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(buttons[1]->m_Color->color, engine::Color(1.0f, 0.92f, 0.016f, 1.0f));
    // Loading shows the empty group and the delete buttons.
    EXPECT_FALSE(panel->m_InfoList[0]->activeSelf());
    EXPECT_TRUE(panel->m_InfoList[2]->activeSelf());
    for (const auto& des : panel->m_Des) EXPECT_TRUE(des->activeSelf());
}

// Follows the data both ways: a click picks the record and fills the fields, then each frame
// parses the fields back into that record. The record starts with a maxScore of 30, so the zeros
// below can only come from the typed text.
TEST_F(LevelEditorPanel, SelectionFillsTheFieldsAndTheFieldsWriteTheRecordEveryFrame) {
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    Touch(3);
    ASSERT_NE(panel->m_BuildingInfo, nullptr);
    // Index 3 is also id 3 here, because kSeven lists its buildings in id order.
    EXPECT_EQ(panel->m_BuildingInfo, panel->m_cityInfo->m_Buildings[3]) << "the description's record, not the copy at play";
    EXPECT_TRUE(panel->m_InfoList[0]->activeSelf());
    EXPECT_EQ(panel->type->text(), "1");
    EXPECT_EQ(panel->id->text(), "3");
    EXPECT_TRUE(panel->isMystery->isOn());
    EXPECT_FALSE(panel->isFlying->isOn());
    // A whole number is shown without a decimal part, so the z of 0 reads "0".
    EXPECT_EQ(panel->m_PosZ->text(), "0");

    Type(panel->startScore.get(), "25");
    panel->isFlying->SetIsOn(true);
    {
        // A cleared field is 0 without a line; a bad number is 0 with the conversion's line.
        engine::Log::Capture log;
        Type(panel->maxScore.get(), "");
        // One frame turns the empty text into 0, and the log count of zero shows that no
        // conversion was reported as failed.
        Frames(1);
        EXPECT_EQ(panel->m_BuildingInfo->maxScore, 0);
        EXPECT_EQ(log.Count("强转<int>失败"), 0u);
        Type(panel->maxScore.get(), "4x");
        // Two frames parse "4x" twice, so at least two lines are expected.
        Frames(2);
        EXPECT_EQ(panel->m_BuildingInfo->maxScore, 0);
        EXPECT_GE(log.Count("强转<int>失败  string = 4x"), 2u) << "once a frame while the text stays bad";
    }
    // The score and the flag set before the block were carried into the record by the frames
    // stepped inside it.
    EXPECT_EQ(panel->m_BuildingInfo->startScore, 25);
    EXPECT_TRUE(panel->m_BuildingInfo->isFlying);
}

// The scene is the source of a building's position: each frame copies it into the record, while
// the position field keeps the text it got at selection. The coordinates used are exact in binary,
// so comparing the vectors with == is sound.
TEST_F(LevelEditorPanel, MovingABuildingInTheSceneChangesItsRecordButNotItsShownPosition) {
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    Touch(1);
    EXPECT_EQ(panel->m_PosX->text(), "-4");
    Live(1)->transform().SetLocalPosition({-2.25f, 0.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(panel->m_cityInfo->m_Buildings[1]->m_Pos, glm::vec3(-2.25f, 0.0f, -3.0f));
    EXPECT_EQ(panel->m_PosX->text(), "-4");
    // The obstacle's angles read back in [0, 360) and float noise are not edits.
    const std::string before = ReadFile(content / "DataAsset/Level/Level_7.asset");
    EXPECT_NE(panel->DescriptionText(), before);
    // Moving the building back to its first position must give the file's bytes again, so a change
    // that has been reversed leaves nothing in the text.
    Live(1)->transform().SetLocalPosition({-4.0f, 0.0f, -4.0f});
    Frames(1);
    EXPECT_EQ(panel->DescriptionText(), before);
}

TEST_F(LevelEditorPanel, AddingToACityOfSevenGivesIdSevenAndUndoRedoStepThroughTheEdits) {
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    panel->Btn_AddBuilding();
    ASSERT_EQ(panel->m_cityInfo->m_Buildings.size(), 8u);
    const auto& added = panel->m_cityInfo->m_Buildings.back();
    // The city uses ids 0 to 6, so 7 is the next free one.
    EXPECT_EQ(added->id, 7);
    EXPECT_EQ(added->startScore, 10);
    EXPECT_EQ(added->maxScore, 65);
    EXPECT_NE(Live(7), nullptr);
    panel->Btn_AddObstacles();
    ASSERT_EQ(panel->m_cityInfo->m_Obstacles.size(), 2u);
    EXPECT_EQ(panel->m_cityInfo->m_Obstacles.back()->obstacles_scale, glm::vec3(10.0f, 2.0f, 0.5f));
    ASSERT_NE(panel->m_cityInfo->m_Obstacles.back()->owner(), nullptr);
    // The number in the name matches the new obstacle's index counted from 0: the city had one
    // obstacle, so the second gets 1.
    EXPECT_EQ(panel->m_cityInfo->m_Obstacles.back()->owner()->name(), "障碍物1");
    Frames(1);
    // Two additions make two steps; the frame that copies the scene back into the description adds
    // none of its own.
    EXPECT_EQ(panel->history().undoCount(), 2u);

    panel->Btn_Undo();
    EXPECT_EQ(panel->m_cityInfo->m_Obstacles.size(), 1u);
    EXPECT_EQ(panel->m_cityInfo->m_Buildings.size(), 8u);
    panel->Btn_Undo();
    EXPECT_EQ(panel->m_cityInfo->m_Buildings.size(), 7u);
    // With both steps undone the description matches the file to the byte, not just in its counts.
    EXPECT_EQ(panel->DescriptionText(), ReadFile(content / "DataAsset/Level/Level_7.asset"));
    // With no step left, undo changes nothing and only sets the status line.
    panel->Btn_Undo();
    EXPECT_EQ(panel->status(), "没有可以撤销的操作");
    panel->Btn_Redo();
    Frames(1);
    EXPECT_EQ(panel->m_cityInfo->m_Buildings.size(), 8u);
    EXPECT_NE(Live(7), nullptr) << "a restored city is built again";
    // Two steps were undone and one redone, so the obstacle's step is still waiting.
    EXPECT_EQ(panel->history().redoCount(), 1u);
}

TEST_F(LevelEditorPanel, DeletingKeepsTheSelectionAndDoesNothingWithoutOne) {
    panel->Btn_AddBuilding();  // no city loaded: nothing
    // With no city loaded, adding and deleting must both return without creating one.
    panel->Btn_DeleteBuilding();
    EXPECT_EQ(panel->m_cityInfo, nullptr);
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    panel->Btn_DeleteObstacles();  // nothing selected
    EXPECT_EQ(panel->m_cityInfo->m_Obstacles.size(), 1u);
    Touch(2);
    const auto selected = panel->m_BuildingInfo;
    // The live object is looked up before the delete, because Live() passes over inactive objects
    // and would return null afterwards.
    ItemBuilding* live = Live(2);
    panel->Btn_DeleteBuilding();
    EXPECT_EQ(panel->m_cityInfo->m_Buildings.size(), 6u);
    EXPECT_FALSE(live->gameObject().activeSelf());
    // The selection still refers to the record that was taken out of the city, even though the
    // panel goes back to showing the empty group.
    EXPECT_EQ(panel->m_BuildingInfo, selected);
    EXPECT_TRUE(panel->m_InfoList[2]->activeSelf());
}

// One broken edit to building 1 and what must come of it. The mend has to be the value kSeven
// gives that building, because the test ends by comparing the saved file with the original bytes.
struct Refusal {
    const char* field;
    const char* value;
    const char* reason;  // part of the line the loader would write
    const char* mend;    // the value the city had
};

// Joins the panel fixture to the table of refusals; SetUp runs for each row, so a row never sees
// the files another one saved.
class LevelEditorRefusals : public LevelEditorPanel, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LevelEditorRefusals, ABrokenCityIsNotSavedAndThePanelSaysWhy) {
    const Refusal r = GetParam();
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    Touch(1);
    // Any field name other than "id" means the team field, so a row for a third field needs its
    // own branch here.
    engine::InputField* field = std::string(r.field) == "id" ? panel->id.get() : panel->team.get();
    Type(field, r.value);
    Frames(1);
    const std::string before = ReadFile(content / "DataAsset/Level/Level_7.asset");
    panel->Btn_Save();
    EXPECT_NE(panel->status().find("不能保存"), std::string::npos) << panel->status();
    EXPECT_NE(panel->status().find(r.reason), std::string::npos) << panel->status();
    EXPECT_EQ(ReadFile(content / "DataAsset/Level/Level_7.asset"), before);
    EXPECT_FALSE(panel->SaveAs());
    // 14 is the number SaveAs would have taken, one past the table's last id of 13, so a refused
    // save must not leave that file.
    EXPECT_FALSE(fs::exists(content / "DataAsset/Level/Level_14.asset"));
    // Mended, it saves.
    Type(field, r.mend);
    Frames(1);
    panel->Btn_Save();
    EXPECT_EQ(panel->status(), "已保存 Level_7.asset");
    EXPECT_EQ(ReadFile(content / "DataAsset/Level/Level_7.asset"), before);
}

// Giving building 1 the id 2 clashes with building 2, hence "2 (2 times)"; 1000 and -1 lie just
// outside either end of the range. Test names may hold only letters, digits and underscores, so
// they use the row's index and not its value: row 3 becomes team_3. The repeated id must stay
// first, since index 0 gets the name Repeated.
INSTANTIATE_TEST_SUITE_P(Rules, LevelEditorRefusals,
                         ::testing::Values(Refusal{"id", "2", "building ids must be unique and within 0 to 999: 2 (2 times)", "1"},
                                           Refusal{"id", "1000", "1000 (outside 0 to 999)", "1"},
                                           Refusal{"id", "-1", "-1 (outside 0 to 999)", "1"},
                                           Refusal{"team", "9", "building 1 has team 9", "0"},
                                           Refusal{"team", "-1", "building 1 has team -1", "0"}),
                         [](const auto& p) { return std::string(p.param.field) + "_" + (p.index == 0 ? "Repeated" : std::to_string(p.index)); });

TEST_F(LevelEditorPanel, SaveAsWritesTheNextLevelWithItsRowAndListsIt) {
    ASSERT_TRUE(panel->LoadLevel(7));
    Frames(1);
    Touch(0);
    Type(panel->startScore.get(), "30");
    Frames(1);
    const auto level = panel->SaveAs();
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(*level, 14) << "after the table's last id, 13, whose .meta row lists no button";
    const std::string text = ReadFile(content / "DataAsset/Level/Level_14.asset");
    EXPECT_NE(text.find(R"("id": 0, "startScore": 30)"), std::string::npos) << text;
    EXPECT_EQ(ReadFile(content / "DataAsset/Level/Level_7.asset"), kSeven) << "the level it came from is untouched";
    const auto rows = LevelFile::ReadLevelPath(content.string());
    ASSERT_TRUE(rows);
    // The four rows from SetUp and the new one.
    EXPECT_EQ(rows->size(), 5u);
    EXPECT_EQ(rows->back().path, "Level_14.asset");
    EXPECT_EQ(panel->levelId(), 14);
    // Three buttons before and one more for level 14; the .meta row still has none.
    EXPECT_EQ(Buttons().size(), 4u);
    // Saving again goes to the new level's file.
    EXPECT_EQ(*panel->Save(), (content / "DataAsset/Level/Level_14.asset").string());
}

// A level saved as the number after the shipped table's last is played by that number
// once the catalogue is rebuilt (the README's step), both as `--level 147` and the menu's
// start load it, instead of a city drawn from levels 50 to 144.
using LevelEditorSavedAs = devtoolstest::DevtoolsFixture;

// This test uses the plain fixture, so it sets and clears the content folder and the button state
// itself. It edits a full copy of the resources, leaving the shipped ones untouched.
TEST_F(LevelEditorSavedAs, ALevelSavedAsANewNumberPlaysByThatNumberAfterTheCatalogueIsRebuilt) {
    const fs::path root = fs::temp_directory_path() / ("stoneridge-saved-as-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path content = root / "Resources", catalogue = root / "generated";
    fs::create_directories(catalogue);
    fs::copy(STONERIDGE_RESOURCE_ROOT, content, fs::copy_options::recursive);
    ItemLoadLevelBtn::ResetForTests();
    PanelLevelBtn::ContentFolder = content.string();
    PanelLevelBtn* panel = PanelLevelBtn::Open(3);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->levelId(), 3);
    panel->Btn_AddBuilding();
    const auto level = panel->SaveAs();
    ASSERT_TRUE(level) << level.error();
    ASSERT_EQ(*level, 147);
    // Taken after the added building, so the count compared at the end includes the edit.
    const std::size_t buildings = panel->m_cityInfo->m_Buildings.size();

    // The build's step: the catalogue of the content folder, then a game that loads it.
    const std::string command = std::string("'") + CATALOGUE_TOOL + "' '" + content.string() + "' '" +
                                catalogue.string() + "' '" + (catalogue / "ResourceId.h").string() + "' >/dev/null 2>&1";
    // The paths are in single quotes so that a space in them does not split the command; a result
    // of 0 means the tool ran and succeeded.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    engine::AssetLoader::SetRoots({content.string(), catalogue.string()});
    // The level table and the loaded data were filled from the shipped resources. They are dropped
    // before the configuration and assets are loaded again, so that the new roots, and with them
    // row 147, take effect.
    LevelPathInfo::ResetForTests();
    LoadManager::Instance().datas.clear();
    ConfigManager::Instance().InitConfigManager();
    LoadManager::AddAllAsset();
    ASSERT_FALSE(CityFun::IsDrawnLevel(147));
    // Both ways into a level must give the same city, so the same checks run for each and the
    // trace names the one that failed.
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "the menu's start" : "--level 147");
        ASSERT_TRUE(menu ? CityFun::LoadLevel(147) : CityFun::LoadingCity(CityFun::LoadCityInfo(147), 147));
        EXPECT_EQ(Data::Instance().LevelID, 147);
        EXPECT_EQ(Data::Instance().CityInxde, 147);
        EXPECT_EQ(Data::Instance().m_cityInfo->m_Name, "Level_147");
        EXPECT_EQ(Data::Instance().m_itemBuildings.size(), buildings);
    }
    EXPECT_TRUE(CityFun::IsDrawnLevel(148)) << "past the table a level is still drawn";
    PanelLevelBtn::ContentFolder.clear();
    ItemLoadLevelBtn::ResetForTests();
    fs::remove_all(root);
}

}  // namespace
