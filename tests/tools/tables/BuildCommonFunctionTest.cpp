// The table tooling: the cell syntax of every column type, the columns a sheet may
// declare, a workbook of several sheets turned into its data asset and row class, both
// files written together or not at all, and the digest and picture utilities.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/tools/tables/TableFolder.h"
#include "tools/tables/BuildCommonFunction.h"
#include "tools/tables/WorkbookWriter.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Sheet = Workbook::Sheet;
using B = BuildCommonFunction;

// Tests the table builder from a single cell up to the finished files. A cell's type and text
// become a JSON value or a reason for refusal; a sheet puts three header rows (captions, field
// names, types) above its data; a workbook becomes asset text and header text in memory, which a
// second call writes to disk. A reason gains its place on the way out, first the cell, then the
// sheet, then the workbook, and the tests check it at each stage. The digest and picture helpers
// stand apart from that path.
TEST(TableCells, EachColumnTypeReadsItsCellSyntax) {
    // json is the expected value as compact text, compared with what dump() prints.
    struct Case {
        std::string type, text, json;
    };
    // An empty cell reads as the type's zero value or an empty list. Vectors fill missing
    // components with 0, and a list of vectors cuts its numbers into groups: "1,2,3" as
    // List<Vector2> gives [1,2] and [3,0]. A plain bool takes the words true and false in any of
    // the spellings shown, while List<bool> takes numbers, of which 1 is true and 0 and 2 are
    // false. In a List<string>, quotes protect commas and a trailing comma adds an empty item.
    const std::vector<Case> cases = {
        {"int", "42", "42"},
        {"int", " -7 ", "-7"},
        {"int", "+3", "3"},
        {"int", "", "0"},
        {"float", "0.1", "0.1"},
        {"float", "-2.5", "-2.5"},
        {"float", "1e3", "1000.0"},
        {"float", "3", "3.0"},
        {"float", "", "0.0"},
        {"string", " a, \"b\" ", "\" a, \\\"b\\\" \""},
        {"string", "", "\"\""},
        {"string", "面板提示", "\"面板提示\""},
        {"bool", "true", "true"},
        {"bool", "FALSE", "false"},
        {"bool", "TRUE", "true"},
        {"bool", "", "false"},
        {"Vector3", "1,2,3", "[1.0,2.0,3.0]"},
        {"Vector3", "1", "[1.0,0.0,0.0]"},
        {"Vector2", "", "[0.0,0.0]"},
        {"Vector4", "0.5, 1", "[0.5,1.0,0.0,0.0]"},
        {"List<int>", "1,2,3", "[1,2,3]"},
        {"List<int>", "4, -5", "[4,-5]"},
        {"List<int>", "", "[]"},
        {"List<float>", "0.5,1", "[0.5,1.0]"},
        {"List<float>", "", "[]"},
        {"List<string>", "a,\"b,c\",d", "[\"a\",\"b,c\",\"d\"]"},
        {"List<string>", "\"x, y\"", "[\"x, y\"]"},
        {"List<string>", "a,,b", "[\"a\",\"\",\"b\"]"},
        {"List<string>", "a,", "[\"a\",\"\"]"},
        {"List<string>", "", "[]"},
        {"List<bool>", "1,0,2", "[true,false,false]"},
        {"List<bool>", "", "[]"},
        {"List<Vector2>", "1,2,3", "[[1.0,2.0],[3.0,0.0]]"},
        {"List<Vector3>", "1,2,3,4,5,6", "[[1.0,2.0,3.0],[4.0,5.0,6.0]]"},
        {"List<Vector4>", "1", "[[1.0,0.0,0.0,0.0]]"},
        {"List<Vector2>", "", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " \"" + c.text + "\"");
        const auto value = B::CellValue(c.type, c.text);
        ASSERT_TRUE(value) << value.error();
        // Text is compared because the JSON values 3 and 3.0 are equal but print differently. It
        // also shows that 0.1 stays 0.1 and does not print as 0.10000000149, the way a float
        // widened to double would.
        EXPECT_EQ(value->dump(), c.json);
    }
}

TEST(TableCells, ACellThatIsNotItsColumnsTypeIsRefusedRatherThanReadAsZero) {
    struct Case {
        std::string type, text, reason;
    };
    // Items, characters and bytes are counted from one: in "1,,3" the empty item is item 2. Empty
    // items are refused for numbers although List<string> accepts them. 1e40 is a fine double but
    // lies beyond the largest float, about 3.4e38. For text that is not UTF-8 the byte named is
    // where the bad sequence starts, so the cut-off E4 BD is reported at byte 1 and not at its
    // end.
    const std::vector<Case> cases = {
        {"int", "12a", "\"12a\" is not an int"},
        {"int", "1.5", "\"1.5\" is not an int"},
        {"int", "-", "\"-\" is not an int"},
        {"int", "99999999999", "out of the range of an int"},
        {"float", "abc", "\"abc\" is not a number"},
        {"float", "0,5", "\"0,5\" is not a number"},
        {"float", "nan", "not a number a float can hold"},
        {"float", "1e40", "not a number a float can hold"},
        {"bool", "yes", "\"yes\" is not a bool"},
        {"bool", "1", "\"1\" is not a bool"},
        {"Vector2", "1,2,3", "has 3 components, a Vector2 2"},
        {"Vector3", "1,,3", "item 2 of \"1,,3\" is empty"},
        {"List<int>", "1,x", "\"x\" is not an int"},
        {"List<int>", "1,2,", "item 3 of \"1,2,\" is empty"},
        {"List<float>", "1;2", "\"1;2\" is not a number"},
        {"List<string>", "a,\"b", "the quote at character 3 of \"a,\\\"b\" is not closed"},
        {"List<string>", "\"a\"b,c", "text follows the quoted item at character 4"},
        {"List<Vector2>", "1,a", "\"a\" is not a number"},
        {"Color", "1", "unknown type \"Color\""},
        // Bytes that are no UTF-8 text: the asset could not be written with them.
        {"string", "ab\xF7", "the text is not UTF-8 (byte 3)"},
        {"string", "\xC0\xAF", "the text is not UTF-8 (byte 1)"},
        {"string", "\xED\xA0\x80", "the text is not UTF-8 (byte 1)"},
        {"string", "\xE4\xBD", "the text is not UTF-8 (byte 1)"},
        {"List<string>", "a,\xFF", "the text is not UTF-8 (byte 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " \"" + c.text + "\"");
        const auto value = B::CellValue(c.type, c.text);
        ASSERT_FALSE(value) << value->dump();
        // The quotes of the reason's text are as written; escaped quotes in the case stand for them.
        std::string reason = c.reason;
        // Each round drops one backslash, so the loop ends when no escaped quote is left.
        for (std::size_t at; (at = reason.find("\\\"")) != std::string::npos;) reason.replace(at, 2, "\"");
        EXPECT_NE(value.error().find(reason), std::string::npos) << value.error();
    }
}

TEST(TableCells, ARecordNamesTheCellItCannotRead) {
    // The last argument is the row's index counted from zero, while messages use the spreadsheet's
    // own numbering: index 5 and the third column give C6 below.
    const auto good = B::LineToList({"m_Id", "m_Name", "m_Ids"}, {"int", "string", "List<int>"}, {"3", "x"}, 5);
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->dump(), R"({"m_Id":3,"m_Name":"x","m_Ids":[]})");  // a short row reads as empty cells
    const auto bad = B::LineToList({"m_Id", "m_Name", "m_Ids"}, {"int", "string", "List<int>"}, {"3", "x", "1,b"}, 5);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "cell C6 (m_Ids, List<int>): \"b\" is not an int");
}

TEST(TableCells, ASheetWithACellThatIsNotUtf8IsRefusedNamingTheCell) {
    // Sheets reach the records from the reader or from a tool of their own; either way the
    // asset's text could not be written from such a cell.
    const Sheet sheet{"S", {{"id", "name"}, {"m_Id", "m_Name"}, {"int", "string"}, {"1", "ok\xF7"}}};
    const auto records = B::ResloveData(sheet);
    ASSERT_FALSE(records) << "the records were made";
    EXPECT_NE(records.error().find("cell B4 (m_Name, string): the text is not UTF-8 (byte 3)"), std::string::npos)
        << records.error();
}

TEST(TableCells, AFieldNameThatIsNotUtf8CannotNameAField) {
    // DF opens a two-byte sequence that "P" cannot continue. Names stand in the second row, hence
    // cell B2. The data row is fine, so the refusal can only come from the name.
    const Sheet sheet{"S", {{"id", "path"}, {"m_Id", "m\xDFPath"}, {"int", "string"}, {"1", "Level_1.asset"}}};
    const auto records = B::ResloveData(sheet);
    ASSERT_FALSE(records) << "the records were made";
    EXPECT_NE(records.error().find("sheet \"S\", cell B2: \"m\xDFPath\" cannot name a field"), std::string::npos)
        << records.error();
}

// A sheet of the given data rows below the usual three header rows of a small table.
Sheet ModelSheet(const std::string& name, std::vector<Workbook::Row> data) {
    // All sheets made here have the same fields and types, so they can share a workbook; a test
    // that needs sheets that differ has to write one out itself. Without data rows the sheet is
    // still valid and gives an empty list.
    Sheet sheet{name, {{"id", "model", "price", "owned", "spots"},
                       {"m_Id", "m_template", "m_Price", "m_Islock", "m_Spots"},
                       {"int", "string", "int", "bool", "List<Vector2>"}}};
    for (auto& row : data) sheet.rows.push_back(std::move(row));
    return sheet;
}

// Adds the round trip to the folder fixture: sheets are written as a real workbook and read back,
// so these tests cover the reader along with the builder.
class TableBuild : public TableFolder {
protected:
    engine::Expected<B::TableFiles> Build(const std::string& file, const std::vector<Sheet>& sheets) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
        // return. If the write fails, the build still runs and its result is judged by the caller.
        EXPECT_TRUE(WorkbookWriter::Write(File(file), sheets));
        return B::BuildTable(File(file));
    }
};

TEST_F(TableBuild, AWorkbookOfThreeSheetsGivesThreeRowListsAndAClassThatKnowsThem) {
    const auto files = Build("Shop.xlsx", {ModelSheet("Heads", {{"1", "FBX_Knight", "300", "TRUE", "1,2,3,4"},
                                                                {"2", "FBX_Archer", "600", "FALSE", ""}}),
                                           ModelSheet("Attack", {{"1", "FBX_Sword", "100", "FALSE", "0.5"}}),
                                           ModelSheet("Maps", {})});
    ASSERT_TRUE(files) << files.error();
    EXPECT_EQ(files->name, "Shop");
    EXPECT_EQ(files->assetFile, "Shop.json");
    EXPECT_EQ(files->headerFile, "ShopInfo.h");
    // The ordered JSON type keeps the keys in the order of the text; the plain one would sort them
    // and hide a wrong order.
    const ordered_json asset = ordered_json::parse(files->assetText);
    ASSERT_EQ(asset.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : asset.items()) keys.push_back(key);
    // The lists are named by the sheets' positions; the sheet names "Heads", "Attack" and "Maps"
    // do not appear as keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"m_sheet1", "m_sheet2", "m_sheet3"}));
    // "1,2,3,4" gives two points, and the second row's blank cell gives an empty list and not a
    // missing field.
    EXPECT_EQ(asset["m_sheet1"].dump(),
              R"([{"m_Id":1,"m_template":"FBX_Knight","m_Price":300,"m_Islock":true,"m_Spots":[[1.0,2.0],[3.0,4.0]]},)"
              R"({"m_Id":2,"m_template":"FBX_Archer","m_Price":600,"m_Islock":false,"m_Spots":[]}])");
    EXPECT_EQ(asset["m_sheet2"].dump(),
              R"([{"m_Id":1,"m_template":"FBX_Sword","m_Price":100,"m_Islock":false,"m_Spots":[[0.5,0.0]]}])");
    // A sheet without data still gets its list, so the asset has as many lists as the class has
    // sheets.
    EXPECT_EQ(asset["m_sheet3"].dump(), "[]");
    // Parsing and dumping again gives the same text only if it was laid out with two-space
    // indents, so this checks the layout as well as the content.
    EXPECT_EQ(files->assetText, asset.dump(2) + "\n");  // the shipped assets' layout

    const std::string& h = files->headerText;
    // The header is checked by fragments, which leaves its remaining text free to change. On a
    // failure the whole header is printed beside the fragment that was not found.
    for (const char* line : {"class ShopInfo : public DataTable<ShopInfo> {", "static constexpr const char* kAssetName = \"Shop\";",
                             "static constexpr int kSheets = 3;", "r.Field(\"m_Spots\", row.m_Spots);",
                             "int m_Id = 0;", "std::string m_template;", "bool m_Islock = false;",
                             "std::vector<glm::vec2> m_Spots;", "#include <glm/vec2.hpp>",
                             "std::vector<ShopInfo> m_sheet1;", "std::vector<ShopInfo> m_sheet3;", "struct Shop {"})
        EXPECT_NE(h.find(line), std::string::npos) << line << "\n" << h;
    EXPECT_EQ(h.find("m_sheet4"), std::string::npos);
    // The id in the header is the digest of the table's name alone, so it stays the same when the
    // sheets change.
    EXPECT_NE(h.find("Class id " + B::StringMD5("Shop")), std::string::npos) << h;
    // Comments start two spaces after the longest declaration. That is "std::vector<glm::vec2>
    // m_Spots;" with 31 characters, so they begin after 33, and the 16 characters of "int m_Price
    // = 0;" need 17 spaces.
    EXPECT_NE(h.find("int m_Price = 0;" + std::string(17, ' ') + "// price\n"), std::string::npos) << h;  // captions as comments, aligned
}

TEST_F(TableBuild, AQuotedListWithCommasKeepsItsItemsWhole) {
    // The quotes belong to the cell's text and must come through the workbook unchanged for the
    // list to be split rightly. In the second row a pair of quotes with nothing between them is an
    // item too, an empty one.
    const auto files = Build("Tips.xlsx", {{"Tips", {{"id", "texts"},
                                                     {"m_Id", "m_texts"},
                                                     {"int", "List<string>"},
                                                     {"1", "a,\"b,c\",d"},
                                                     {"2", "\"你好, 世界\",\"\""}}}});
    ASSERT_TRUE(files) << files.error();
    EXPECT_EQ(ordered_json::parse(files->assetText)["m_sheet1"].dump(),
              R"([{"m_Id":1,"m_texts":["a","b,c","d"]},{"m_Id":2,"m_texts":["你好, 世界",""]}])");
}

TEST_F(TableBuild, EmptyRowsAreLeftOutAndRowsKeepTheirOrderDuplicatesIncluded) {
    // Blank captions are allowed, since only names and types shape the table. The ids 5, 2, 5 come
    // out in that order, neither sorted nor merged, and the blank row between them leaves no
    // record.
    const auto files = Build("Order.xlsx", {{"S", {{"", ""},
                                                   {"m_Id", "m_v"},
                                                   {"int", "float"},
                                                   {"5", "1"},
                                                   {"", ""},
                                                   {"2", "0.25"},
                                                   {"5", "2"}}}});
    ASSERT_TRUE(files) << files.error();
    // The loader decides what a repeated id means (the later row's values in the first place).
    EXPECT_EQ(ordered_json::parse(files->assetText)["m_sheet1"].dump(),
              R"([{"m_Id":5,"m_v":1.0},{"m_Id":2,"m_v":0.25},{"m_Id":5,"m_v":2.0}])");
}

TEST_F(TableBuild, ColumnsThatCannotMakeARowClassAreRefusedNamingTheCell) {
    struct Case {
        const char* what;
        std::vector<Sheet> sheets;
        // The reason is searched for behind the workbook's path, which the loop checks separately
        // because it depends on the test's folder.
        std::string reason;  // after "<workbook>, "
    };
    const Workbook::Row captions = {"a", "b"};
    // Field names end up in generated C++ source, so a name must be a plain identifier, no
    // keyword, unlike the others and not a member the tables already have. All sheets share one
    // row class, so their names and types must match. Cells are numbered with the header rows
    // included: the "12a" in the second data row is B5, and a missing id in the first is A4.
    const std::vector<Case> cases = {
        {"no header rows", {{"S", {{"a"}, {"m_Id"}}}}, "sheet \"S\": the first three rows"},
        {"no field names", {{"S", {{"a"}, {""}, {"int"}}}}, "sheet \"S\": row 2 names no fields"},
        {"a gap in the names", {{"S", {{"a", "b", "c"}, {"m_Id", "", "m_x"}, {"int", "int", "int"}}}},
         "sheet \"S\", cell B2: the column has no field name"},
        {"a name that is no C++ name", {{"S", {captions, {"m_Id", "m Path"}, {"int", "string"}}}},
         "sheet \"S\", cell B2: \"m Path\" cannot name a field"},
        {"code in a name", {{"S", {captions, {"m_Id", "x;system(\"rm\")"}, {"int", "string"}}}},
         "sheet \"S\", cell B2: \"x;system(\"rm\")\" cannot name a field"},
        {"a keyword", {{"S", {captions, {"m_Id", "class"}, {"int", "string"}}}}, "cell B2: \"class\" cannot name a field"},
        {"a member of every table", {{"S", {captions, {"m_Id", "ListDic"}, {"int", "int"}}}},
         "cell B2: \"ListDic\" is a member every table has"},
        {"a name twice", {{"S", {captions, {"m_Id", "m_Id"}, {"int", "int"}}}}, "cell B2: the field \"m_Id\" is named twice"},
        {"an unknown type", {{"S", {captions, {"m_Id", "m_x"}, {"int", "double"}}}},
         "sheet \"S\", cell B3: \"double\" is not a column type (int, float, string"},
        {"no m_Id first", {{"S", {captions, {"m_x", "m_Id"}, {"int", "int"}}}},
         "cell A2: the first column must be m_Id, of type int"},
        {"m_Id not an int", {{"S", {captions, {"m_Id", "m_x"}, {"string", "int"}}}},
         "cell A2: the first column must be m_Id, of type int"},
        {"a value in an unnamed column", {{"S", {captions, {"m_Id", "m_x"}, {"int", "int"}, {"1", "2", "3"}}}},
         "sheet \"S\", cell C4: a value in a column without a field name"},
        {"a row without an id", {{"S", {captions, {"m_Id", "m_x"}, {"int", "int"}, {"", "2"}}}},
         "sheet \"S\", cell A4: the row has values but no m_Id"},
        {"a bad cell", {{"S", {captions, {"m_Id", "m_x"}, {"int", "int"}, {"1", "2"}, {"2", "12a"}}}},
         "sheet \"S\", cell B5 (m_x, int): \"12a\" is not an int"},
        {"sheets that differ", {ModelSheet("One", {}), {"Two", {captions, {"m_Id", "m_x"}, {"int", "int"}}}},
         "sheet \"Two\": its field names or types differ from those of the first sheet, \"One\""},
        {"a bad cell in a later sheet", {ModelSheet("One", {}), ModelSheet("Two", {{"1", "x", "1", "maybe"}})},
         "sheet \"Two\", cell D4 (m_Islock, bool): \"maybe\" is not a bool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto files = Build("T.xlsx", c.sheets);
        ASSERT_FALSE(files);
        // A match at position 0 means the message starts with the workbook's path, so whoever runs
        // a build over many workbooks sees first which one to open.
        EXPECT_EQ(files.error().rfind(File("T.xlsx").string() + ", ", 0), 0u) << files.error();
        EXPECT_NE(files.error().find(c.reason), std::string::npos) << files.error();
    }
}

TEST_F(TableBuild, TheWorkbooksNameMustNameAClassAndNoFolder) {
    // The file's name without its extension becomes the struct's name and the start of the row
    // class's name, as Shop gives Shop and ShopInfo. A hyphen or a leading digit cannot stand in
    // an identifier, a double underscore is reserved in C++, and int is a keyword.
    for (const char* name : {"Level-Path.xlsx", "1Table.xlsx", "a__b.xlsx", "int.xlsx"}) {
        SCOPED_TRACE(name);
        const auto files = Build(name, {ModelSheet("S", {})});
        ASSERT_FALSE(files);
        EXPECT_NE(files.error().find("cannot name a table"), std::string::npos) << files.error();
    }
}

TEST_F(TableBuild, CaptionsBecomeOneLineCommentsWhateverTheyHold) {
    // A line break in a caption would push its second half out of the comment and into the code. A
    // backslash at the end of a line would pull the next declaration into the comment. The break
    // becomes a space and the backslash is dropped.
    const auto files = Build("Notes.xlsx", {{"S", {{"the id\nsecond line", "ends in a backslash \\", ""},
                                                   {"m_Id", "m_a", "m_b"},
                                                   {"int", "Vector3", "List<Vector4>"}}}});
    ASSERT_TRUE(files) << files.error();
    const std::string& h = files->headerText;
    // Here the longest declaration is "std::vector<glm::vec4> m_b;" with 27 characters, so
    // comments start after 29: 13 + 16 for m_Id and 20 + 9 for m_a.
    EXPECT_NE(h.find("int m_Id = 0;" + std::string(16, ' ') + "// the id second line\n"), std::string::npos) << h;
    EXPECT_NE(h.find("glm::vec3 m_a{0.0f};" + std::string(9, ' ') + "// ends in a backslash\n"), std::string::npos) << h;
    // The line ends right after the declaration, so an empty caption leaves neither an empty
    // comment nor trailing spaces.
    EXPECT_NE(h.find("std::vector<glm::vec4> m_b;\n"), std::string::npos) << h;
    EXPECT_EQ(h.find('\\'), std::string::npos);
}

TEST_F(TableBuild, BothFilesAreWrittenOrNeither) {
    const auto files = Build("Pair.xlsx", {ModelSheet("S", {{"1", "a", "2", "true", ""}})});
    ASSERT_TRUE(files) << files.error();
    // The test makes both folders itself, because the writer expects them to exist, as the last
    // check of this test shows.
    fs::create_directories(File("assets"));
    fs::create_directories(File("headers"));
    ASSERT_TRUE(B::WriteTableFiles(*files, File("assets"), File("headers")));
    EXPECT_EQ(Read(File("assets/Pair.json")), files->assetText);
    EXPECT_EQ(Read(File("headers/PairInfo.h")), files->headerText);

    // Unchanged files are left alone, so nothing that includes them rebuilds.
    const auto old = fs::last_write_time(File("headers/PairInfo.h")) - std::chrono::hours(1);
    // Setting the time back by an hour makes a rewrite visible even if it falls within the same
    // tick of the file system's clock as the first write.
    fs::last_write_time(File("headers/PairInfo.h"), old);
    ASSERT_TRUE(B::WriteTableFiles(*files, File("assets"), File("headers")));
    EXPECT_EQ(fs::last_write_time(File("headers/PairInfo.h")), old);

    // The header cannot be written: the asset keeps its old text and no partial file stays.
    B::TableFiles changed = *files;
    changed.assetText = "{}\n";
    changed.headerText += "// changed\n";
    // A folder that is not empty takes the name of the header's temporary file, so that name can
    // be neither opened for writing nor removed by a plain delete. Unlike a read-only folder, this
    // also stops a test run as root.
    fs::create_directories(File("headers/.PairInfo.h.partial/in-the-way"));
    const auto failed = B::WriteTableFiles(changed, File("assets"), File("headers"));
    ASSERT_FALSE(failed);
    // The message must name the file that failed, and here that is the header and not the asset.
    EXPECT_NE(failed.error().find("PairInfo.h"), std::string::npos) << failed.error();
    EXPECT_EQ(Read(File("assets/Pair.json")), files->assetText);
    EXPECT_EQ(Read(File("headers/PairInfo.h")), files->headerText);
    // The asset's own temporary file must be gone too, although nothing went wrong with the asset
    // itself.
    EXPECT_FALSE(fs::exists(File("assets/.Pair.json.partial")));

    // A folder that does not exist is a mistake in the command, not a folder to make.
    EXPECT_FALSE(B::WriteTableFiles(*files, File("nowhere"), File("headers")));
    EXPECT_FALSE(fs::exists(File("nowhere")));
}

// A run killed while it writes the asset leaves nothing the content build refuses, and the
// next run clears what it left.
TEST_F(TableBuild, ARunKilledMidWriteBreaksNoContentBuildAndTheNextRunClearsIt) {
    const auto files = Build("LevelPath.xlsx", {ModelSheet("S", {{"1", "a", "2", "true", ""}})});
    ASSERT_TRUE(files) << files.error();
    // The table folder lies inside a whole Resources tree because the catalogue tool below is
    // given the tree's root and has to come across the leftover by itself.
    const fs::path assets = File("Resources/DataAsset/Excel");
    fs::create_directories(assets);
    fs::create_directories(File("headers"));
    B::TableFiles big = *files;
    // 1 << 20 is 1048576 bytes, 256 times the size limit set below, so the asset cannot be
    // finished before the limit strikes.
    big.assetText = std::string(1 << 20, ' ');
    // The limit is set in a child process, so the signal ends only the child and the parent can
    // still write its files afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file-size limit's signal ends the writer part way through the asset.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        (void)B::WriteTableFiles(big, assets, File("headers"));
        // Reached only if the write returned. _Exit leaves without running the copied test
        // program's exit handlers, and the parent then sees a normal exit where it expects a
        // signal, so the test fails.
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was killed mid-write";
    // Without a leftover the following steps would prove nothing, as there would be nothing for
    // the catalogue tool to pass over or for the next run to clear.
    ASSERT_FALSE(fs::is_empty(assets)) << "the kill left its partial file";

    const fs::path out = File("generated");
    fs::create_directories(out);
    // The paths are in single quotes so that the shell takes each as one word. The tool's output
    // is thrown away; only its exit code counts.
    const std::string command = std::string("'") + CATALOGUE_TOOL + "' '" + File("Resources").string() + "' '" +
                                out.string() + "' '" + (out / "ResourceId.h").string() + "' >/dev/null 2>&1";
    const int tool = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(tool)) << command;
    EXPECT_EQ(WEXITSTATUS(tool), 0) << "the catalogue writer refused the content";

    // The next run writes the small table, not the big one, and runs without the size limit.
    ASSERT_TRUE(B::WriteTableFiles(*files, assets, File("headers")));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(assets)) names.push_back(entry.path().filename().string());
    // Comparing the whole listing shows both things at once: the finished asset is there and the
    // killed run's partial file is not.
    EXPECT_EQ(names, std::vector<std::string>{"LevelPath.json"});
}

TEST_F(TableBuild, DigestsAreLowerCaseHexadecimalMd5) {
    EXPECT_EQ(B::StringMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(B::StringMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Equal text gives an equal digest from one call to the next, and a change of case alone gives
    // another, so tables whose names differ only in case get different ids.
    EXPECT_EQ(B::StringMD5("LevelPath"), B::StringMD5("LevelPath"));
    EXPECT_NE(B::StringMD5("LevelPath"), B::StringMD5("levelpath"));
    std::ofstream(File("abc.txt"), std::ios::binary) << "abc";
    const auto md5 = B::FileMD5(File("abc.txt"));
    ASSERT_TRUE(md5) << md5.error();
    // The same digest as for the string "abc" above: the file's bytes are hashed alone, without
    // its name or an added line end.
    EXPECT_EQ(*md5, "900150983cd24fb0d6963f7d28e17f72");
    const auto missing = B::FileMD5(File("none.txt"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find(File("none.txt").string()), std::string::npos);
}

TEST(TablePictures, APictureIsPaddedToMultiplesOfFourAtItsTopLeft) {
    struct Case {
        int w, h, paddedW, paddedH;
    };
    // Each side is rounded up to the next multiple of four by itself: 5 x 3 becomes 8 x 4, while
    // in 8 x 9 only the height grows, to 12. Sides that already fit stay as they are.
    for (const Case c : {Case{5, 3, 8, 4}, Case{4, 4, 4, 4}, Case{1, 1, 4, 4}, Case{8, 9, 8, 12}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        engine::Picture picture;
        picture.width = c.w;
        picture.height = c.h;
        // Each pixel carries its own index in its first byte, so a pixel that ends up in the wrong
        // place is noticed. All are opaque, which sets them apart from the padding.
        for (int i = 0; i < c.w * c.h; ++i)
            for (std::uint8_t b : {std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(7), std::uint8_t(255)})
                picture.rgba.push_back(b);
        const engine::Picture padded = B::ModifyPicSize4(&picture);
        ASSERT_EQ(padded.width, c.paddedW);
        ASSERT_EQ(padded.height, c.paddedH);
        ASSERT_EQ(padded.rgba.size(), std::size_t(c.paddedW) * c.paddedH * 4);
        for (int y = 0; y < c.paddedH; ++y)
            for (int x = 0; x < c.paddedW; ++x) {
                const std::uint8_t* p = padded.At(x, y);
                // Padding changes the length of a row, so pixels have to be compared by position
                // and not by offset: in the 5 x 3 case pixel (0, 1) is the sixth of the source but
                // the ninth of the result.
                if (x < c.w && y < c.h) {
                    const std::uint8_t* q = picture.At(x, y);
                    EXPECT_TRUE(std::equal(p, p + 4, q)) << x << "," << y;
                } else {
                    // Only the alpha is fixed for padding; its colour is left open.
                    EXPECT_EQ(p[3], 0) << "padding is transparent at " << x << "," << y;
                }
            }
    }
    // No picture and a picture without a size are treated alike: both give a blank one of 16 x 16.
    // The temporary picture lives until the call has returned, and the loop's list holds the
    // results.
    for (const engine::Picture& none : {B::ModifyPicSize4(nullptr), B::ModifyPicSize4(std::make_unique<engine::Picture>().get())}) {
        EXPECT_EQ(none.width, 16);
        EXPECT_EQ(none.height, 16);
        // 16 x 16 pixels of four bytes are 1024 zeros, so here the colour is fixed as well as the
        // alpha.
        EXPECT_EQ(none.rgba, std::vector<std::uint8_t>(16 * 16 * 4, 0));
    }
}

}  // namespace
}  // namespace tools
