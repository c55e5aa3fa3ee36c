// stoneridge_tables, the program: a workbook in, the data asset and row header out; a
// broken workbook gives one error line naming the workbook, sheet and cell, and nothing
// is written. And the shipped LevelPath table is what the tool makes of its workbook.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tests/tools/tables/TableFolder.h"
#include "tools/tables/BuildCommonFunction.h"
#include "tools/tables/WorkbookWriter.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The result of one run of the program. A status of -1 means the shell did not exit normally, so
// it can never be mistaken for the 0 or 1 the tests expect; err holds whatever the run wrote to
// standard error.
struct ToolRun {
    int status = -1;
    std::string err;
};

class TablesTool : public TableFolder {
protected:
    // Runs the tool with `args` (quoted for the shell), standard error kept apart.
    ToolRun Tool(const std::string& args) {
        // The capture file lies in the test's own folder and is removed again before Tool returns,
        // so it does not turn up in a later listing by Files.
        const fs::path err = File("stderr.txt");
        // args goes into the command as it is, so callers pass each path through Quote. Standard
        // output is thrown away; the tests judge by the status, standard error and the files
        // written.
        const std::string command = std::string("'") + TABLES_TOOL + "' " + args + " >/dev/null 2>'" + err.string() + "'";
        ToolRun run;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not an exit code: on Linux an exit code of 1 arrives as
        // 256, and WEXITSTATUS turns it back into 1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = Read(err);
        fs::remove(err);
        return run;
    }
    // Keeps a path with blanks, such as the folder "out-a bad cell", as one shell word. The path
    // must hold no single quote itself, as that would end the quoting early.
    static std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

    // Each sheet has three heading rows (labels, field names, types), and its data starts in row
    // 4. The two sheets share their columns and differ in the one data row.
    std::vector<Workbook::Sheet> GoodSheets() const {
        return {{"Levels", {{"number", "file"}, {"m_Id", "m_Path"}, {"int", "string"}, {"1", "Level_1.asset"}}},
                {"Extra", {{"number", "file"}, {"m_Id", "m_Path"}, {"int", "string"}, {"7", "Level_7.asset"}}}};
    }
};

TEST_F(TablesTool, WritesTheAssetAndTheHeaderOfAWorkbook) {
    ASSERT_TRUE(WorkbookWriter::Write(File("Paths.xlsx"), GoodSheets()));
    fs::create_directories(File("out"));
    const ToolRun run = Tool(Quote(File("Paths.xlsx")) + " --out " + Quote(File("out")));
    ASSERT_EQ(run.status, 0) << run.err;
    // Both output names come from the workbook's name, Paths. The comparison is of the whole
    // listing, so an extra file left in the folder fails too.
    EXPECT_EQ(Files(File("out")), (std::vector<std::string>{"Paths.json", "PathsInfo.h"}));
    // The same table is built in this process, and the program's files must match it byte for
    // byte.
    const auto files = BuildCommonFunction::BuildTable(File("Paths.xlsx"));
    ASSERT_TRUE(files) << files.error();
    EXPECT_EQ(Read(File("out/Paths.json")), files->assetText);
    EXPECT_EQ(Read(File("out/PathsInfo.h")), files->headerText);
    // --check agrees now, and tells a changed file.
    EXPECT_EQ(Tool(Quote(File("Paths.xlsx")) + " --out " + Quote(File("out")) + " --check").status, 0);
    // A trailing blank leaves the JSON value the same, so a status of 1 shows that --check
    // compares the text and not the parsed content.
    std::ofstream(File("out/Paths.json"), std::ios::app) << " ";
    const ToolRun check = Tool(Quote(File("Paths.xlsx")) + " --out " + Quote(File("out")) + " --check");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find("Paths.json differs"), std::string::npos) << check.err;
}

TEST_F(TablesTool, ABrokenWorkbookGivesOneErrorLineAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::vector<std::string> named;
    };
    // Makes a case from a change to the archive's parts. The inner lambda outlives the call, so it
    // holds its own copy of change; it returns nothing because ASSERT_TRUE needs a void function.
    auto partsWith = [this](std::function<void(WorkbookWriter::Parts&)> change) {
        return [this, change](const fs::path& file) {
            WorkbookWriter::Parts parts = WorkbookWriter::PartsOf(GoodSheets());
            change(parts);
            ASSERT_TRUE(WorkbookWriter::WriteParts(file, parts));
        };
    };
    const std::vector<Case> cases = {
        {"not a zip", [](const fs::path& file) { std::ofstream(file) << "m_Id\tm_Path\n"; }, {"not a zip archive"}},
        {"a missing sheet",
         partsWith([](WorkbookWriter::Parts& parts) {
             // sheet2.xml is the part of the second sheet, Extra. Only the part goes, so the error
             // can still name the sheet.
             std::erase_if(parts, [](const auto& p) { return p.first == "xl/worksheets/sheet2.xml"; });
         }),
         {"sheet \"Extra\"", "missing"}},
        {"a bad cell",
         [this](const fs::path& file) {
             auto sheets = GoodSheets();
             // Indexes count from 0, so rows[3][0] is the cell A4 that the error must name.
             sheets[1].rows[3][0] = "7b";
             ASSERT_TRUE(WorkbookWriter::Write(file, sheets));
         },
         {"sheet \"Extra\"", "cell A4", "\"7b\" is not an int"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = File(std::string("out-") + c.what);
        fs::create_directories(out);
        // An older asset is there before the run, so the checks at the end notice a file that was
        // rewritten or removed as well as one that was added.
        std::ofstream(out / "Paths.json") << "old asset";
        c.make(File("Paths.xlsx"));
        const ToolRun run = Tool(Quote(File("Paths.xlsx")) + " --out " + Quote(out));
        EXPECT_EQ(run.status, 1);
        // Must stop the test on empty text: find would give npos and size() - 1 would wrap round
        // to the same value, so the next check would pass.
        ASSERT_TRUE(run.err.ends_with("\n"));
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(run.err.rfind("stoneridge_tables: error: " + File("Paths.xlsx").string(), 0), 0u) << run.err;
        for (const std::string& text : c.named) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        EXPECT_EQ(Files(out), std::vector<std::string>{"Paths.json"});
        EXPECT_EQ(Read(out / "Paths.json"), "old asset");
    }
}

TEST_F(TablesTool, WritesAWorkbookFromTabSeparatedSheets) {
    // The first line ends in a carriage return and a line feed, the others in a line feed alone;
    // the return must not end up in the cell "file".
    std::ofstream(File("Levels.tsv")) << "number\tfile\r\nm_Id\tm_Path\nint\tstring\n1\tLevel_1.asset\n";
    const ToolRun run = Tool("--make-workbook " + Quote(File("Made.xlsx")) + " " + Quote(File("Levels.tsv")));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto book = Workbook::Read(File("Made.xlsx"));
    ASSERT_TRUE(book) << book.error();
    ASSERT_EQ(book->sheets.size(), 1u);
    EXPECT_EQ(book->sheets[0].name, "Levels");
    EXPECT_EQ(book->sheets[0].rows, (std::vector<Workbook::Row>{
                                        {"number", "file"}, {"m_Id", "m_Path"}, {"int", "string"}, {"1", "Level_1.asset"}}));
}

// The shipped level-path table is made from content/Tables/LevelPath.xlsx: the committed
// asset and row class are exactly what the tool writes (scripts/make-levelpath-workbook.sh
// renews all three).
TEST(ShippedTables, TheLevelPathTableIsWhatTheToolMakesOfItsWorkbook) {
    const fs::path source = SOURCE_ROOT;
    const auto files = BuildCommonFunction::BuildTable(source / "content/Tables/LevelPath.xlsx");
    ASSERT_TRUE(files) << files.error();
    EXPECT_EQ(TableFolder::Read(source / "content/Resources/DataAsset/Excel/LevelPath.json"), files->assetText);
    EXPECT_EQ(TableFolder::Read(source / "game/resources/tables/LevelPathInfo.h"), files->headerText);
    // A row per level, numbered from 1, each naming its level's file.
    const auto rows = nlohmann::json::parse(files->assetText).at("m_sheet1");
    // Without a least number of rows, the loop below would pass on an empty table.
    ASSERT_GE(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // dump writes an object's keys in sorted order, m_Id before m_Path, and a number without
        // quotes, so this also checks that the id is not stored as text.
        EXPECT_EQ(rows[i].dump(), "{\"m_Id\":" + n + ",\"m_Path\":\"Level_" + n + ".asset\"}");
    }
}

}  // namespace
}  // namespace tools
