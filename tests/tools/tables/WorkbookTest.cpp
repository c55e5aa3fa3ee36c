// Reading workbooks: every kind of cell a spreadsheet program writes, several sheets in
// workbook order, and a clear refusal, naming the workbook, sheet and cell, of archives
// that are damaged. The workbooks are written here, by WorkbookWriter or part by part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tools/tables/TableFolder.h"
#include "tools/tables/Workbook.h"
#include "tools/tables/WorkbookWriter.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Grid = std::vector<Workbook::Row>;

// A workbook of one sheet whose sheetData is `cells` and whose shared strings are `shared`.
WorkbookWriter::Parts OneSheet(const std::string& cells, const std::string& shared = "<si><t>zero</t></si>") {
    // PartsOf gives a complete set of parts for a workbook with one empty sheet, and only two of
    // them are swapped below. A test therefore supplies just the XML it is about. The parts are
    // matched by name, so a name that matched nothing would leave the writer's own content in
    // place.
    WorkbookWriter::Parts parts = WorkbookWriter::PartsOf({{"Cells", {}}});
    for (auto& [name, content] : parts) {
        if (name == "xl/worksheets/sheet1.xml")
            content = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                      cells + "</sheetData></worksheet>";
        if (name == "xl/sharedStrings.xml")
            content = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + shared + "</sst>";
    }
    return parts;
}

// Adds nothing to TableFolder but a suite name. SetUp empties the folder before each test, so a
// workbook left by an earlier run can't stand in for one that a test failed to write.
class WorkbookReading : public TableFolder {};

// A round trip through Write and Read. The row {"2"} is one cell short and comes back as {"2",
// ""}, because a grid is as wide as its widest row.
TEST_F(WorkbookReading, SheetsComeBackInWorkbookOrderAsGridsOfTheirColumnCount) {
    const std::vector<Workbook::Sheet> sheets = {
        {"Models", {{"id", "name"}, {"1", "knight"}, {"2"}}},
        {"地图", {{"id"}, {"7"}}},
        {"Empty", {}},
    };
    ASSERT_TRUE(WorkbookWriter::Write(File("three.xlsx"), sheets));
    const auto book = Workbook::Read(File("three.xlsx"));
    ASSERT_TRUE(book) << book.error();
    // Must be an ASSERT: the lines below index sheets 0 to 2, which would be out of bounds if a
    // sheet were lost.
    ASSERT_EQ(book->sheets.size(), 3u);
    EXPECT_EQ(book->sheets[0].name, "Models");
    EXPECT_EQ(book->sheets[0].rows, (Grid{{"id", "name"}, {"1", "knight"}, {"2", ""}}));
    EXPECT_EQ(book->sheets[1].name, "地图");
    EXPECT_EQ(book->sheets[1].rows, (Grid{{"id"}, {"7"}}));
    EXPECT_TRUE(book->sheets[2].rows.empty());
}

// The archives are compared byte for byte, so nothing that differs between two calls, such as the
// target's file name, may end up in them.
TEST_F(WorkbookReading, TheSameCellsMakeTheSameArchive) {
    const std::vector<Workbook::Sheet> sheets = {{"S", {{"a", "1"}}}};
    ASSERT_TRUE(WorkbookWriter::Write(File("a.xlsx"), sheets));
    ASSERT_TRUE(WorkbookWriter::Write(File("b.xlsx"), sheets));
    EXPECT_EQ(Read(File("a.xlsx")), Read(File("b.xlsx")));
    EXPECT_FALSE(fs::exists(File("a.xlsx.partial")));
}

TEST_F(WorkbookReading, EveryKindOfCellReadsAsASpreadsheetShowsIt) {
    struct Case {
        const char* what;
        std::string cell;  // the <c> element, at B1
        // The text expected at B1. Empty means that B1 leaves no trace in the grid, not even a
        // blank column.
        std::string text;
    };
    // A cell without a t attribute is a number, and numbers are expected in their shortest form:
    // 3.0 gives 3 and 1E+3 gives 1000. With t="s" the value is an index into the shared strings
    // below, so 1 is "b,c" and 2 is the entry made of runs. In _x000D_ the digits are the
    // hexadecimal code of a carriage return.
    const std::vector<Case> cases = {
        {"shared string", "<c r=\"B1\" t=\"s\"><v>1</v></c>", "b,c"},
        {"shared string of runs", "<c r=\"B1\" t=\"s\"><v>2</v></c>", "rich text"},
        {"inline string", "<c r=\"B1\" t=\"inlineStr\"><is><t>inline</t></is></c>", "inline"},
        {"inline runs", "<c r=\"B1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>", "inline"},
        {"kept blanks", "<c r=\"B1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a </t></is></c>", " a "},
        {"escaped return", "<c r=\"B1\" t=\"inlineStr\"><is><t>a_x000D_b</t></is></c>", "a\rb"},
        {"entities", "<c r=\"B1\" t=\"inlineStr\"><is><t>&lt;&amp;&quot;</t></is></c>", "<&\""},
        {"whole number", "<c r=\"B1\"><v>42</v></c>", "42"},
        {"whole number stored with a fraction", "<c r=\"B1\" t=\"n\"><v>3.0</v></c>", "3"},
        {"whole number with an exponent", "<c r=\"B1\"><v>1E+3</v></c>", "1000"},
        {"negative", "<c r=\"B1\"><v>-7</v></c>", "-7"},
        {"fraction", "<c r=\"B1\"><v>0.25</v></c>", "0.25"},
        {"true", "<c r=\"B1\" t=\"b\"><v>1</v></c>", "TRUE"},
        {"false", "<c r=\"B1\" t=\"b\"><v>0</v></c>", "FALSE"},
        {"formula's cached number", "<c r=\"B1\"><f>1+2</f><v>3</v></c>", "3"},
        {"formula's cached text", "<c r=\"B1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>", "ab"},
        {"styled cell without a value", "<c r=\"B1\" s=\"3\"/>", ""},
        {"prefixed names", "<x:c r=\"B1\" t=\"s\" xmlns:x=\"m\"><x:v>0</x:v></x:c>", "zero"},
    };
    // Entry 2 joins its runs "rich " and "text", keeping the blank at the end of the first. The
    // rPh element holds a phonetic reading, which is not part of the cell's text: the result must
    // not be "rich textreading".
    const std::string shared = "<si><t>zero</t></si><si><t>b,c</t></si><si><r><t>rich </t></r><r><t>text</t></r>"
                               "<rPh><t>reading</t></rPh></si>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WorkbookWriter::WriteParts(File("cell.xlsx"),
                                               OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c>" + c.cell + "</row>",
                                                        shared)));
        const auto book = Workbook::Read(File("cell.xlsx"));
        ASSERT_TRUE(book) << book.error();
        // A1 always holds 1, so the row exists in every case. The styled cell without a value must
        // not widen it, hence one column there and two everywhere else.
        const Grid expected = c.text.empty() ? Grid{{"1"}} : Grid{{"1", c.text}};
        EXPECT_EQ(book->sheets[0].rows, expected);
    }
}

TEST_F(WorkbookReading, CellsArePlacedByTheirReferencesPastColumnZ) {
    // AB is column 1 * 26 + 2 = 28, index 27. A row without a reference follows the one before it,
    // here row 2, and a cell without one follows its left neighbour or starts at A.
    ASSERT_TRUE(WorkbookWriter::WriteParts(
        File("wide.xlsx"), OneSheet("<row r=\"2\"><c r=\"AB2\"><v>28</v></c></row>"
                                    "<row><c><v>1</v></c><c><v>2</v></c></row>"  // no references: row 3, A and B
                                    "<row r=\"5\"><c r=\"Z5\"><v>26</v></c><c><v>27</v></c></row>")));
    const auto book = Workbook::Read(File("wide.xlsx"));
    ASSERT_TRUE(book) << book.error();
    const Grid& rows = book->sheets[0].rows;
    // Only rows 2, 3 and 5 are in the XML. Rows 1 and 4 still take their places, so that an index
    // into the grid stays the row number less one.
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 28u);  // up to AB
    EXPECT_EQ(rows[1][27], "28");
    EXPECT_EQ(rows[2][0], "1");
    EXPECT_EQ(rows[2][1], "2");
    EXPECT_EQ(rows[4][25], "26");
    EXPECT_EQ(rows[4][26], "27");  // AA follows Z
    // Row(28) is 28 empty strings: a skipped row is as wide as the others, not an empty vector.
    EXPECT_EQ(rows[0], Workbook::Row(28));
    // Indexes count from 0, and the letters have no zero digit. One letter covers 0 to 25, two
    // letters cover the next 676, 26 to 701, so 702 is the first name with three.
    EXPECT_EQ(Workbook::ColumnName(0), "A");
    EXPECT_EQ(Workbook::ColumnName(25), "Z");
    EXPECT_EQ(Workbook::ColumnName(26), "AA");
    EXPECT_EQ(Workbook::ColumnName(701), "ZZ");
    EXPECT_EQ(Workbook::ColumnName(702), "AAA");
    // The column comes first, then the row, both from 0: column 2 is C and row 3 is written as 4.
    EXPECT_EQ(Workbook::CellName(2, 3), "C4");
}

TEST_F(WorkbookReading, ADamagedWorkbookIsRefusedNamingTheWorkbookSheetAndCell) {
    struct Case {
        const char* what;
        // Changes the parts of a sound workbook in place, before they are zipped, so the archive
        // itself stays readable and only its contents are wrong.
        std::function<void(WorkbookWriter::Parts&)> damage;
        std::vector<std::string> named;  // texts the reason holds besides the workbook
    };
    // The returned function holds copies of part and content, since it runs long after this call
    // has ended. If no part had that name the workbook would stay sound, and the case would fail
    // at ASSERT_FALSE below.
    auto replace = [](const std::string& part, std::string content) {
        return [part, content](WorkbookWriter::Parts& parts) {
            for (auto& [name, text] : parts)
                if (name == part) text = content;
        };
    };
    auto remove = [](const std::string& part) {
        return [part](WorkbookWriter::Parts& parts) {
            std::erase_if(parts, [&](const auto& p) { return p.first == part; });
        };
    };
    // Damages the second sheet and leaves the first sound, so a reader that blamed the first sheet
    // would be caught. The row is 4, which is why the cell references in the cases end in 4.
    auto cells = [&](const std::string& xml) {
        return replace("xl/worksheets/sheet2.xml",
                       "<worksheet><sheetData><row r=\"4\">" + xml + "</row></sheetData></worksheet>");
    };
    // XFE is one past the last column a sheet can have: XFD is 24 * 676 + 6 * 26 + 4 = 16384. For
    // that case and for "4D" only the sheet and the reference are expected, not the "cell ..."
    // form. The bytes FF and FE occur nowhere in UTF-8. The relationship's target climbs more
    // levels than the xl folder is deep.
    const std::vector<Case> cases = {
        {"a missing sheet", remove("xl/worksheets/sheet2.xml"), {"sheet \"Second\"", "xl/worksheets/sheet2.xml", "missing"}},
        {"a missing workbook part", remove("xl/workbook.xml"), {"xl/workbook.xml", "missing"}},
        {"bad XML in a sheet", replace("xl/worksheets/sheet2.xml", "<worksheet><sheetData><row>"),
         {"sheet \"Second\"", "not well-formed XML"}},
        {"bad XML in the shared strings", replace("xl/sharedStrings.xml", "<sst><si><t>a</si></sst>"),
         {"xl/sharedStrings.xml", "not well-formed XML"}},
        {"a shared string past the end", cells("<c r=\"C4\" t=\"s\"><v>99</v></c>"),
         {"sheet \"Second\", cell C4", "shared string \"99\""}},
        {"an error value", cells("<c r=\"B4\" t=\"e\"><v>#DIV/0!</v></c>"), {"sheet \"Second\", cell B4", "#DIV/0!"}},
        {"a formula never calculated", cells("<c r=\"AA4\"><f>SUM(A1:A3)</f></c>"),
         {"sheet \"Second\", cell AA4", "formula without a cached value"}},
        {"a number that is none", cells("<c r=\"D4\"><v>1,5</v></c>"), {"sheet \"Second\", cell D4", "not a number"}},
        {"a bad boolean", cells("<c r=\"D4\" t=\"b\"><v>yes</v></c>"), {"sheet \"Second\", cell D4", "not a boolean"}},
        {"a bad reference", cells("<c r=\"4D\"><v>1</v></c>"), {"sheet \"Second\"", "\"4D\" is not a cell reference"}},
        {"text that is not UTF-8", cells("<c r=\"E4\" t=\"inlineStr\"><is><t>\xff\xfe</t></is></c>"),
         {"sheet \"Second\", cell E4", "not UTF-8"}},
        {"a sheet past the last column", cells("<c r=\"XFE4\"><v>1</v></c>"), {"sheet \"Second\"", "XFE4"}},
        {"a relationship out of the archive",
         replace("xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId2\" Type=\"t/worksheet\" Target=\"../../../etc/passwd\"/>"
                 "</Relationships>"),
         {"points outside the workbook"}},
    };
    const std::vector<Workbook::Sheet> sheets = {{"First", {{"a"}}}, {"Second", {{"b"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that one case's damage doesn't carry over into the next.
        WorkbookWriter::Parts parts = WorkbookWriter::PartsOf(sheets);
        c.damage(parts);
        ASSERT_TRUE(WorkbookWriter::WriteParts(File("Broken.xlsx"), parts));
        const auto book = Workbook::Read(File("Broken.xlsx"));
        ASSERT_FALSE(book);
        EXPECT_NE(book.error().find(File("Broken.xlsx").string()), std::string::npos) << book.error();
        for (const std::string& text : c.named) EXPECT_NE(book.error().find(text), std::string::npos) << book.error();
        EXPECT_EQ(book.error().find('\n'), std::string::npos);  // one line
    }
}

TEST_F(WorkbookReading, AFileThatIsNoZipArchiveACutArchiveOrNoFileAtAllIsRefused) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Read opens the file.
    std::ofstream(File("text.xlsx")) << "m_Id,m_Path\n1,Level_1.asset\n";
    const auto text = Workbook::Read(File("text.xlsx"));
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), File("text.xlsx").string() + ": not a workbook (not a zip archive)");
    // A copy cut short, as a download or a copy that stopped half way leaves it.
    ASSERT_TRUE(WorkbookWriter::Write(File("whole.xlsx"), {{"S", {{"a", "1"}}}}));
    // A zip archive keeps its directory of entries at the end. The first half still begins like an
    // archive but has lost that directory, so it gets the same message as plain text.
    const std::string whole = Read(File("whole.xlsx"));
    std::ofstream(File("cut.xlsx"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    const auto cut = Workbook::Read(File("cut.xlsx"));
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(), File("cut.xlsx").string() + ": not a workbook (not a zip archive)");
    // Never written, and SetUp has emptied the folder. A file that can't be opened must be told
    // apart from one that is no archive.
    const auto none = Workbook::Read(File("none.xlsx"));
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find(File("none.xlsx").string() + ": cannot open"), std::string::npos) << none.error();
}

TEST_F(WorkbookReading, ASheetTooLargeForATableIsRefusedBeforeItIsLaidOut) {
    // One cell far down and far right would otherwise ask for billions of empty cells.
    ASSERT_TRUE(WorkbookWriter::WriteParts(File("far.xlsx"),
                                           OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                    "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")));
    // The two cells span 1048576 rows by 16384 columns, over 17 billion cells in a full grid, so
    // the size has to be checked from the references alone.
    const auto book = Workbook::Read(File("far.xlsx"));
    ASSERT_FALSE(book);
    EXPECT_NE(book.error().find("more than a table may"), std::string::npos) << book.error();
}

TEST_F(WorkbookReading, AWorkbookThatExpandsPastATablesSizeIsRefusedNamingTheWorkbook) {
    // Each case is small on disk; read naively it would unpack to far more than it holds.
    struct Case {
        const char* what;
        // A function rather than the parts themselves, so that each large workbook is built only
        // when its turn comes.
        std::function<WorkbookWriter::Parts()> parts;
        std::string named;
    };
    // Two cells are enough to span a whole rectangle from A1. The reference passed in must lie in
    // row 1500, the row that holds it.
    const auto farCorner = [](const char* ref) {
        return "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1500\"><c r=\"" +
               std::string(ref) + "\"><v>1</v></c></row></sheetData></worksheet>";
    };
    const std::vector<Case> cases = {
        {"every cell names one large shared string",
         [] {
             std::string cells = "<row r=\"1\">";
             for (int column = 0; column < 80; ++column)
                 cells += "<c r=\"" + Workbook::CellName(column, 0) + "\" t=\"s\"><v>0</v></c>";
             // The archive holds the 1 MiB string once, but 80 cells, A1 to CB1, name it, which
             // would make 80 MiB of text in the grid.
             return OneSheet(cells + "</row>", "<si><t>" + std::string(1u << 20, 'x') + "</t></si>");
         },
         "MiB, more than a table may"},
        {"more shared strings than a table holds",
         [] {
             std::string shared;
             // The <= makes one entry more than the limit. An empty <si/> has no text but still
             // counts as an entry.
             for (std::size_t i = 0; i <= Workbook::kMaxSharedStrings; ++i) shared += "<si/>";
             return OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", shared);
         },
         "shared strings"},
        {"sheets that together span more cells than a table may",
         [&] {
             // 1500 rows by 2000 columns is 3 million cells: one such sheet is a table, two are not.
             WorkbookWriter::Parts parts = WorkbookWriter::PartsOf({{"First", {{"a"}}}, {"Second", {{"b"}}}});
             // BXX is 2 * 676 + 24 * 26 + 24 = 2000. Both sheets get the same content, so the
             // limit has to be kept over the whole workbook and not sheet by sheet.
             for (auto& [name, content] : parts)
                 if (name.starts_with("xl/worksheets/sheet")) content = farCorner("BXX1500");
             return parts;
         },
         "more than a table may"},
        {"an archive of thousands of files",
         [] {
             WorkbookWriter::Parts parts = OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
             // OneSheet already brings the workbook's own parts, so adding kMaxEntries empty files
             // to them goes past the limit.
             for (std::size_t i = 0; i < Workbook::kMaxEntries; ++i)
                 parts.emplace_back("xl/media/image" + std::to_string(i) + ".png", "");
             return parts;
         },
         "files, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WorkbookWriter::WriteParts(File("Huge.xlsx"), c.parts()));
        // Keeps the cases honest: the refusal must come from what the archive expands to, not from
        // its size on disk. The 1 MiB string fits below this bound only because the writer
        // compresses it.
        EXPECT_LT(fs::file_size(File("Huge.xlsx")), 1u << 20);
        const auto book = Workbook::Read(File("Huge.xlsx"));
        ASSERT_FALSE(book);
        // Stricter than the search in the damage test: the path must open the message, not just
        // occur in it.
        EXPECT_TRUE(book.error().starts_with(File("Huge.xlsx").string())) << book.error();
        EXPECT_NE(book.error().find(c.named), std::string::npos) << book.error();
        EXPECT_EQ(book.error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tools
