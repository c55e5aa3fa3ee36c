// Level files: every shipped level reads and writes back to the byte, new numbers are
// spelled as the files spell them, and saving replaces a file whole; a save killed
// mid-write leaves nothing the content build takes for a resource, and the next save
// clears what it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "game/devtools/LevelFile.h"

namespace {

namespace fs = std::filesystem;

// Read in binary so that comparisons are byte for byte. A missing file reads as an empty string,
// so it fails a comparison rather than stopping the test.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read hands back both the city and the original document; Write takes its values from the first
// and uses the second to keep the file's own spelling of numbers. Without that document, equal
// values such as 1 and 1.0 could not be told apart.
TEST(LevelFile, EveryShippedLevelWritesBackToTheByte) {
    const fs::path folder = fs::path(STONERIDGE_RESOURCE_ROOT) / "DataAsset/Level";
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The folder may hold other files beside the levels, so only those ending in .asset are
        // read.
        if (entry.path().extension() != ".asset") continue;
        nlohmann::ordered_json document;
        const auto city = LevelFile::Read(entry.path().string(), entry.path().stem().string(), &document);
        ASSERT_TRUE(city) << city.error();
        EXPECT_EQ(LevelFile::Write(**city, &document), ReadFile(entry.path())) << entry.path();
        ++levels;
    }
    // An empty folder would pass the loop without checking anything, so a minimum count is
    // required.
    EXPECT_GE(levels, 10);
}

// The text deliberately mixes spellings, with -4.0 beside 0 in one position, to show that each
// number keeps its own form.
TEST(LevelFile, NewNumbersAreShortAndUnchangedOnesKeepTheirSpelling) {
    const std::string text = R"({
  "m_Buildings": [
    {"team": 1, "type": 0, "id": 1, "startScore": 10, "maxScore": 40, "isMystery": false, "isFlying": false, "m_Pos": [-4.0, 0, 3.3]}
  ],
  "m_Robots": [
    {"team": 2, "minDecisionMakingTime": 1.0, "maxDecisionMakingTime": 2.5, "allowTakeover": true, "botActions": [{"actionType": 0, "waitTime": 5.0, "fromBuildingID": 1, "toBuildingID": 1}]}
  ],
  "m_Obstacles": []
}
)";
    // The text is parsed twice: the ordered document keeps the keys in file order for writing
    // back, while the city is built from the plain one.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    auto city = CityInfo::FromJson(nlohmann::json::parse(text), "t");
    ASSERT_TRUE(city);
    EXPECT_EQ(LevelFile::Write(**city, &document), text);
    // Without the original the same city comes out in the files' usual spelling.
    const std::string fresh = LevelFile::Write(**city, nullptr);
    // With no original to follow, the position's -4.0 comes out as -4, while the decision time
    // below keeps its 1.0: the usual spelling depends on the field.
    EXPECT_NE(fresh.find(R"("m_Pos": [-4, 0, 3.3])"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find(R"("minDecisionMakingTime": 1.0)"), std::string::npos) << fresh;
    // A changed number is written short; its neighbours keep their spelling.
    (*city)->m_Buildings[0]->m_Pos.z = 0.1f;
    // As a double, 0.1f is about 0.10000000149, but it must be written as 0.1. The x beside it has
    // not changed, so it stays -4.0.
    const std::string edited = LevelFile::Write(**city, &document);
    EXPECT_NE(edited.find(R"("m_Pos": [-4.0, 0, 0.1])"), std::string::npos) << edited;
    auto obstacle = std::make_shared<ObstaclesInfo>();
    obstacle->obstacles_scale = {10.0f, 2.0f, 0.5f};
    (*city)->m_Obstacles.push_back(obstacle);
    // The new obstacle has nothing to match in the original, so it gets the usual spelling, 10 and
    // not 10.0, and the empty list opens out to one item a line.
    EXPECT_NE(LevelFile::Write(**city, &document)
                  .find("  \"m_Obstacles\": [\n    {\"obstacles_pos\": [0, 0, 0], \"obstacles_rot\": [0, 0, 0], "
                        "\"obstacles_scale\": [10, 2, 0.5]}\n  ]\n}\n"),
              std::string::npos);
}

// The first write creates the file and the second replaces it, so both cases are covered before
// the one that must fail.
TEST(LevelFile, SavingReplacesTheFileWholeAndAFailureLeavesItAsItWas) {
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-levelfile-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "Level_1.asset";
    ASSERT_TRUE(LevelFile::WriteAtomically(file.string(), "first\n"));
    ASSERT_TRUE(LevelFile::WriteAtomically(file.string(), "second\n"));
    EXPECT_EQ(ReadFile(file), "second\n");
    // The parent folder does not exist, so the write must report an error and not create the
    // folder.
    const auto missing = LevelFile::WriteAtomically((folder / "no/such/Level_2.asset").string(), "x");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot write"), std::string::npos) << missing.error();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";
    fs::remove_all(folder);
}

// Directory order is unspecified, so the names are sorted to let a test compare the whole list.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelFile, ASaveKilledMidWriteBreaksNoBuildAndTheNextSaveClearsIt) {
    const fs::path root = fs::temp_directory_path() / ("stoneridge-killed-save-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path levels = root / "Resources/DataAsset/Level";
    fs::create_directories(levels);
    const fs::path file = levels / "Level_1.asset";
    ASSERT_TRUE(LevelFile::WriteAtomically(file.string(), "{\"m_Buildings\": []}\n"));
    // A designer's save killed part way: the file-size limit's signal ends the writer.
    const pid_t child = fork();
    // fork gives -1 on failure, 0 in the child and the child's id in the parent.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit is 4096 bytes and the text is 1 << 20, or 1048576, so the write must run past
        // it and raise SIGXFSZ, whose default action ends the process. It is set in the child
        // alone, so the parent can still write freely.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        (void)LevelFile::WriteAtomically(file.string(), std::string(1 << 20, ' '));
        // Reached only if the signal did not come. Leaving this way skips the exit handlers and
        // the rest of the test in the child, and the normal exit then fails the parent's check for
        // a signal.
        std::_Exit(0);
    }
    int status = 0;
    // The folder is looked at only after the child has ended, so the names found are what the kill
    // really left.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was killed mid-write";
    ASSERT_EQ(Names(levels).size(), 2u) << "the kill left its temporary file";
    EXPECT_EQ(ReadFile(file), "{\"m_Buildings\": []}\n") << "the level is whole";

    // The catalogue writer, as the build runs it, takes the leftover for no resource.
    const fs::path out = root / "generated";
    fs::create_directories(out);
    const std::string command = std::string("'") + CATALOGUE_TOOL + "' '" + (root / "Resources").string() + "' '" +
                                out.string() + "' '" + (out / "ResourceId.h").string() + "' >/dev/null 2>&1";
    const int tool = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it must be known to have exited
    // before the code is taken from it.
    ASSERT_TRUE(WIFEXITED(tool)) << command;
    EXPECT_EQ(WEXITSTATUS(tool), 0) << "the catalogue writer refused the content";
    const std::string catalogue = ReadFile(out / "Resources.txt");
    EXPECT_NE(catalogue.find("Level_1"), std::string::npos) << catalogue;
    // The catalogue has one line for each resource; had the leftover been taken for one, there
    // would be two.
    EXPECT_EQ(std::count(catalogue.begin(), catalogue.end(), '\n'), 1) << "one resource: " << catalogue;

    // The next save clears it.
    ASSERT_TRUE(LevelFile::WriteAtomically(file.string(), "second\n"));
    // Only the level remains, so this save removed both its own temporary file and the one left by
    // the killed writer.
    EXPECT_EQ(Names(levels), std::vector<std::string>{"Level_1.asset"});
    EXPECT_EQ(ReadFile(file), "second\n");
    fs::remove_all(root);
}

// Works on a copy of the shipped table and compares the result as text, so a change of layout
// fails as well as a wrong row.
TEST(LevelFile, TheLevelPathTableIsExtendedInItsLayout) {
    const fs::path content = fs::temp_directory_path() / ("stoneridge-levelpath-" + std::to_string(getpid()));
    fs::remove_all(content);
    fs::create_directories(content / "DataAsset/Excel");
    const std::string shipped = ReadFile(fs::path(STONERIDGE_RESOURCE_ROOT) / "DataAsset/Excel/LevelPath.json");
    std::ofstream(content / "DataAsset/Excel/LevelPath.json", std::ios::binary) << shipped;
    const auto rows = LevelFile::ReadLevelPath(content.string());
    ASSERT_TRUE(rows);
    ASSERT_FALSE(rows->empty());
    EXPECT_EQ(rows->front().path, "Level_1.asset");
    // Takes the last row's id as the highest, which makes the next number free.
    const int next = rows->back().id + 1;
    ASSERT_TRUE(LevelFile::AddLevelPathRow(content.string(), {next, "Level_" + std::to_string(next) + ".asset"}));
    std::string expected = shipped;
    // The table ends with a newline, two spaces and a bracket, a newline, a brace and a newline: 1
    // + 3 + 1 + 1 + 1 = 7 characters. Inserting before them puts the new row straight after the
    // last row's closing brace.
    expected.insert(expected.size() - 7, ",\n    {\n      \"m_Id\": " + std::to_string(next) + ",\n      \"m_Path\": \"Level_" +
                                             std::to_string(next) + ".asset\"\n    }");
    EXPECT_EQ(ReadFile(content / "DataAsset/Excel/LevelPath.json"), expected);
    // The path differs, so it is the id alone that gets the row refused.
    EXPECT_FALSE(LevelFile::AddLevelPathRow(content.string(), {next, "again.asset"})) << "an id is listed once";
    EXPECT_FALSE(LevelFile::ReadLevelPath((content / "missing").string()));
    fs::remove_all(content);
}

// The editor's readers take the shared JSON parse: a deep field or a mistyped id is refused
// or skipped with its reason, never walked into a stack overflow or thrown.
TEST(LevelFile, BadFilesAreRefusedWithTheirReason) {
    const fs::path content = fs::temp_directory_path() / ("stoneridge-badlevel-" + std::to_string(getpid()));
    fs::remove_all(content);
    fs::create_directories(content / "DataAsset/Excel");
    // 100000 nested lists, far beyond the limit of 256 levels.
    const std::string deep = std::string(100000, '[') + "0" + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string level;
        const char* reason;
    };
    // The first text is well-formed and is refused for its depth alone. The second never closes
    // its lists, yet the reason must still be depth, since the limit is met before the end of the
    // text. The third is shallow and simply cut short.
    const Case cases[] = {
        {"deep field", "{\"m_Buildings\": [{\"id\": 1, \"m_Pos\": " + deep + "}]}", "nested deeper than 256 levels"},
        {"unclosed deep list", "{\"m_Buildings\": " + std::string(100000, '['), "nested deeper than 256 levels"},
        {"not JSON", "{\"m_Buildings\": [", "is not JSON"},
    };
    for (const Case& c : cases) {
        const fs::path file = content / "Level_9.asset";
        std::ofstream(file, std::ios::binary) << c.level;
        const auto city = LevelFile::Read(file.string(), "Level_9");
        ASSERT_FALSE(city) << c.name;
        EXPECT_NE(city.error().find(c.reason), std::string::npos) << c.name << ": " << city.error();
        // The message must name the file as well as the reason, so that whoever reads it knows
        // which level to mend.
        EXPECT_NE(city.error().find(file.string()), std::string::npos) << c.name << ": " << city.error();
    }
    // A level-path row whose id is text is not a row the table can compare: it is passed over.
    std::ofstream(content / "DataAsset/Excel/LevelPath.json", std::ios::binary)
        << "{\"m_sheet1\": [{\"m_Id\": \"7\", \"m_Path\": \"Level_7.asset\"}]}";
    // The row with the text id is neither an error nor a clash, so adding id 8 succeeds.
    EXPECT_TRUE(LevelFile::AddLevelPathRow(content.string(), {8, "Level_8.asset"}));
    std::ofstream(content / "DataAsset/Excel/LevelPath.json", std::ios::binary) << "{\"m_sheet1\": " + deep + "}";
    // The table's reader must refuse deep nesting with the same reason as the level reader.
    const auto refused = LevelFile::ReadLevelPath(content.string());
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("nested deeper than"), std::string::npos) << refused.error();
    fs::remove_all(content);
}

}  // namespace
