// Workbooks to tables: the columns a sheet declares, its records, the data asset and the
// generated row class, and writing both files together. Whatever a workbook holds ends up
// in C++ source, so every name and caption is checked or made safe before it is written:
// field names must be plain C++ names, captions become one-line comments, and the table's
// own name, which names the output files, must be a C++ name too (no folder in it).
#include "tools/tables/BuildCommonFunction.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Md5.h"
#include "tools/pipeline/FileDigest.h"

namespace tools {
namespace {

using nlohmann::ordered_json;

// Rows are counted from 0 here, while the reasons count them as a reader of the workbook does, so
// kNameRow is the "row 2" of a message. kFirstDataRow is also the least number of rows a sheet
// must have.
constexpr std::size_t kCaptionRow = 0, kNameRow = 1, kTypeRow = 2, kFirstDataRow = 3;

// The alternative spellings of operators ("and", "xor", "not_eq") belong in the set as well: C++
// reads them as operators, so a field of that name would not compile.
bool IsKeyword(const std::string& s) {
    static const std::set<std::string> keywords = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
    return keywords.count(s) > 0;
}

// Letters, digits and "_" (non-ASCII letters too: g++ takes UTF-8 names), not starting
// with a digit, not a keyword, and none of the names the language keeps for itself.
bool IsCppName(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char ch : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would fail the test
        // against 0x80, so the bytes are compared unsigned.
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = c >= 0x80 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    // Refuses "a__b" and "_Id" but lets "_id" pass.
    if (s.find("__") != std::string::npos || (s.size() > 1 && s[0] == '_' && s[1] >= 'A' && s[1] <= 'Z')) return false;
    return !IsKeyword(s);
}

// Members the row class has already, through DataTable or WriteFun.
bool IsTableMember(const std::string& s) {
    // ReadSheet, kAssetName and kSheets are written into the class by WriteFun, whose text also
    // uses Sheet and TableRow as types; a field with one of these names would clash with that
    // member or hide it. The match is exact, including case.
    static const std::set<std::string> members = {"ListDic",  "isReslove", "Reslove",  "GetInfoById", "GetAllInfo",
                                                  "GetDic",   "ReadSheet", "kAssetName", "kSheets",   "ResetForTests",
                                                  "Sheet",    "TableRow"};
    return members.count(s) > 0;
}

std::string Cell(std::size_t column, std::size_t row) { return "cell " + Workbook::CellName(column, row); }

std::string SheetAt(const Workbook::Sheet& sheet) { return "sheet \"" + sheet.name + "\""; }

// Rows can be shorter than the name row, so a missing cell reads as an empty one. The static
// string keeps the returned reference valid after the call.
const std::string& At(const Workbook::Row& row, std::size_t c) {
    static const std::string none;
    return c < row.size() ? row[c] : none;
}

// Three lists of equal length: index c in each of them is column c of the sheet, which holds
// because ReadColumns refuses gaps between the named columns.
struct Columns {
    Workbook::Row captions, names, types;
};

// The columns a sheet declares in its first three rows; the reason names the sheet and cell.
engine::Expected<Columns> ReadColumns(const Workbook::Sheet& sheet) {
    const std::string at = SheetAt(sheet);
    // Everything below indexes the caption, name and type rows directly and relies on this check.
    if (sheet.rows.size() < kFirstDataRow)
        return engine::Fail(at + ": the first three rows (captions, field names, types) are missing");
    const Workbook::Row& names = sheet.rows[kNameRow];
    // Blank cells at the end of the name row do not count: "m_Id", "m_Name", "", "" gives 2
    // columns. A blank between two names stays inside the count and is refused in the loop. A
    // caption to the right of the last name is ignored, since the check for stray values starts at
    // the type row.
    std::size_t count = names.size();
    while (count > 0 && names[count - 1].empty()) --count;
    // Also guarantees that out.names[0] and out.types[0] exist when the first column is checked
    // after the loop.
    if (count == 0) return engine::Fail(at + ": row 2 names no fields");
    Columns out;
    std::set<std::string> seen;
    for (std::size_t c = 0; c < count; ++c) {
        const std::string& name = names[c];
        // The type row may end before the name row does; the type is then empty and is refused as
        // unknown.
        const std::string& type = At(sheet.rows[kTypeRow], c);
        if (name.empty()) return engine::Fail(at + ", " + Cell(c, kNameRow) + ": the column has no field name");
        if (!IsCppName(name))
            return engine::Fail(at + ", " + Cell(c, kNameRow) + ": \"" + name + "\" cannot name a field (letters, digits and _)");
        if (IsTableMember(name))
            return engine::Fail(at + ", " + Cell(c, kNameRow) + ": \"" + name + "\" is a member every table has");
        if (!seen.insert(name).second)
            return engine::Fail(at + ", " + Cell(c, kNameRow) + ": the field \"" + name + "\" is named twice");
        const auto& types = BuildCommonFunction::Types();
        // The type must match exactly, with no trimming or change of case: "Int" and "int " are
        // both refused. CppType and LineToList depend on getting nothing but listed types.
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            std::string list;
            for (const auto& t : types) list += (list.empty() ? "" : ", ") + t;
            return engine::Fail(at + ", " + Cell(c, kTypeRow) + ": \"" + type + "\" is not a column type (" + list + ")");
        }
        // The caption is kept as typed, possibly empty; CommentText makes it fit for a comment
        // when the header is written.
        out.captions.push_back(At(sheet.rows[kCaptionRow], c));
        out.names.push_back(name);
        out.types.push_back(type);
    }
    // Checked after the loop, so a bad name or type in any column is reported before a misplaced
    // m_Id.
    if (out.names[0] != "m_Id" || out.types[0] != "int")
        return engine::Fail(at + ", " + Cell(0, kNameRow) + ": the first column must be m_Id, of type int");
    // A value right of the last named column belongs to no field: a column was forgotten.
    for (std::size_t r = kTypeRow; r < sheet.rows.size(); ++r)
        for (std::size_t c = count; c < sheet.rows[r].size(); ++c)
            if (!sheet.rows[r][c].empty())
                return engine::Fail(at + ", " + Cell(c, r) + ": a value in a column without a field name");
    return out;
}

// A caption as a one-line comment: line breaks become blanks, and a backslash at the end,
// which would carry the comment over the next line of code, is dropped.
std::string CommentText(std::string caption) {
    for (char& c : caption)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == '\\')) caption.pop_back();
    while (!caption.empty() && caption.front() == ' ') caption.erase(caption.begin());
    // Can be empty, in which case WriteTableScript puts no comment behind the field.
    return caption;
}

// Takes a name from Types(); other text would be cut up wrongly or make substr throw. "Vector3"
// gives "glm::vec" + "3". "List<Vector2>" has 13 characters, so the item is the 7 from position 5,
// "Vector2", and the recursion makes std::vector<glm::vec2>.
std::string CppType(const std::string& type) {
    if (type == "int" || type == "float" || type == "bool") return type;
    if (type == "string") return "std::string";
    if (type.starts_with("Vector")) return "glm::vec" + type.substr(6);
    const std::string item = type.substr(5, type.size() - 6);  // List<item>
    return "std::vector<" + CppType(item) + ">";
}

std::string Initialiser(const std::string& type) {
    if (type == "int") return " = 0";
    if (type == "float") return " = 0.0f";
    if (type == "bool") return " = false";
    if (type.starts_with("Vector")) return "{0.0f}";
    return "";
}

engine::Expected<void> WriteWhole(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps line feeds as they are on Windows too, so the file's bytes equal the text
    // and ReadWhole can be compared with it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then, on a full disk for instance,
    // still shows in the test below. That test covers a failed open as well.
    out.close();
    if (!out) return engine::Fail("cannot write " + file.string());
    return {};
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A file that cannot be opened reads as empty. That differs from any text BuildTable makes, so
    // WriteTableFiles treats such a file as changed.
    return in ? s.str() : std::string();
}

}  // namespace

// --- workbooks --------------------------------------------------------------------------

engine::Expected<BuildCommonFunction::Grid> BuildCommonFunction::ExcelToList(const std::filesystem::path& file) {
    auto book = Workbook::Read(file);
    if (!book) return engine::Fail(book.error());
    return std::move(book->sheets.front().rows);
}

engine::Expected<std::vector<Workbook::Sheet>> BuildCommonFunction::ExcelToListMui(const std::filesystem::path& file) {
    auto book = Workbook::Read(file);
    if (!book) return engine::Fail(book.error());
    return std::move(book->sheets);
}

// --- data assets ------------------------------------------------------------------------

engine::Expected<ordered_json> BuildCommonFunction::ResloveData(const Workbook::Sheet& sheet) {
    auto columns = ReadColumns(sheet);
    if (!columns) return engine::Fail(columns.error());
    // Made an array at once, so that a sheet without data rows gives [] rather than null.
    ordered_json records = ordered_json::array();
    for (std::size_t r = kFirstDataRow; r < sheet.rows.size(); ++r) {
        const Row& row = sheet.rows[r];
        // all_of holds for a row with no cells too, so those are skipped like blank ones. Skipping
        // does not shift r, and later reasons still name the right cell.
        if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); })) continue;
        // An empty int cell reads as 0, so without this check the row would quietly become a
        // record with id 0.
        if (At(row, 0).empty())
            return engine::Fail(SheetAt(sheet) + ", " + Cell(0, r) + ": the row has values but no m_Id");
        auto record = LineToList(columns->names, columns->types, row, r);
        if (!record) return engine::Fail(SheetAt(sheet) + ", " + record.error());
        records.push_back(std::move(*record));
    }
    return records;
}

engine::Expected<ordered_json> BuildCommonFunction::ResloveDataMul(const std::vector<Workbook::Sheet>& sheets) {
    // Must come before front(), which is undefined on an empty list.
    if (sheets.empty()) return engine::Fail("the workbook has no sheets");
    auto first = ReadColumns(sheets.front());
    if (!first) return engine::Fail(first.error());
    ordered_json body = ordered_json::object();
    // Starts at the first sheet, which is compared with itself and passes. Captions may differ
    // between sheets; names and types must agree in order as well as in content.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        auto columns = ReadColumns(sheets[i]);
        if (!columns) return engine::Fail(columns.error());
        // Every sheet fills the one row class made from the first sheet.
        if (columns->names != first->names || columns->types != first->types)
            return engine::Fail(SheetAt(sheets[i]) + ": its field names or types differ from those of the first sheet, \"" +
                                sheets.front().name + "\"");
        auto records = ResloveData(sheets[i]);
        if (!records) return engine::Fail(records.error());
        // Keys count from 1 to match the m_sheet1 ... m_sheet<N> fields WriteTableScript declares.
        // The sheet's own name plays no part, so reordering sheets in the workbook moves their
        // records to other lists.
        body["m_sheet" + std::to_string(i + 1)] = std::move(*records);
    }
    return body;
}

// ordered_json keeps keys in the order they were inserted, so fields stay in column order and an
// unchanged workbook gives the same bytes, which WriteTableFiles recognises.
std::string BuildCommonFunction::DataAssetText(const ordered_json& body) { return body.dump(2) + "\n"; }

// --- row classes ------------------------------------------------------------------------

std::string BuildCommonFunction::WriteTableScriptMeta(const std::string& name) {
    // Depends on the name alone, with no time or user in it, so running the tool again leaves an
    // unchanged table's header identical.
    return "// Written by stoneridge_tables from the workbook " + name +
           ".xlsx: change the workbook and\n// run the tool again rather than editing this file. Class id " +
           StringMD5(name) + ".\n";
}

// The names go unescaped into string literals and code, so they must have passed ReadColumns. A
// column m_Id becomes r.Field("m_Id", row.m_Id); the quoted key is the one LineToList writes into
// the asset.
std::string BuildCommonFunction::WriteFun(const Row& names, const Row& types, const std::string& name, int sheetCount) {
    const std::string row = name + "Info";
    std::string out;
    out += "    static constexpr const char* kAssetName = \"" + name + "\";\n";
    out += "    static constexpr int kSheets = " + std::to_string(sheetCount) + ";\n";
    out += "    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet) {\n";
    out += "        ReadTableRows<" + row + ">(rows, sheet, [](const TableRow& r, " + row + "& row) {\n";
    for (std::size_t c = 0; c < names.size() && c < types.size(); ++c)
        out += "            r.Field(\"" + names[c] + "\", row." + names[c] + ");\n";
    out += "        });\n";
    out += "    }\n";
    return out;
}

engine::Expected<std::string> BuildCommonFunction::WriteTableScript(const Workbook::Sheet& sheet, const std::string& name,
                                                                    int sheetCount) {
    auto columns = ReadColumns(sheet);
    if (!columns) return engine::Fail(columns.error());
    const std::string row = name + "Info";
    // vectors is indexed by component count: entries 2 to 4 say which glm headers the class needs,
    // 0 and 1 stay unused.
    bool strings = false, vectors[5] = {};
    for (const std::string& t : columns->types) {
        strings = strings || t == "string" || t == "List<string>";
        // Both endings are tested so that lists count too: "List<Vector3>" ends with "Vector3>"
        // and gives 3. Types without a vector give 0 and mark nothing.
        if (const int n = t.ends_with("Vector2") || t.ends_with("Vector2>")   ? 2
                          : t.ends_with("Vector3") || t.ends_with("Vector3>") ? 3
                          : t.ends_with("Vector4") || t.ends_with("Vector4>") ? 4
                                                                              : 0)
            vectors[n] = true;
    }
    std::string out = "// " + row + ": a row of the table " + name + " (" + std::to_string(sheetCount) +
                      (sheetCount == 1 ? " sheet" : " sheets") + "); " + name + ": its data asset.\n";
    out += WriteTableScriptMeta(name);
    out += "#pragma once\n\n";
    if (strings) out += "#include <string>\n";
    // Needed whatever the columns are, because the asset struct at the end holds its sheets in
    // std::vector.
    out += "#include <vector>\n\n";
    bool glm = false;
    for (int n = 2; n <= 4; ++n)
        if (vectors[n]) out += "#include <glm/vec" + std::to_string(n) + ".hpp>\n", glm = true;
    if (glm) out += "\n";
    out += "#include \"game/resources/tables/DataTable.h\"\n\n";
    out += "class " + row + " : public DataTable<" + row + "> {\npublic:\n";
    out += WriteFun(columns->names, columns->types, name, sheetCount);
    out += "\n";
    // Two passes: the comments can be aligned only once the longest declaration is known.
    std::vector<std::string> declarations;
    std::size_t width = 0;
    for (std::size_t c = 0; c < columns->names.size(); ++c) {
        declarations.push_back(CppType(columns->types[c]) + " " + columns->names[c] + Initialiser(columns->types[c]) + ";");
        width = std::max(width, declarations.back().size());
    }
    for (std::size_t c = 0; c < declarations.size(); ++c) {
        const std::string comment = CommentText(columns->captions[c]);
        out += "    " + declarations[c];
        // With "int m_Id = 0;" (13 characters) and "std::string m_Name;" (19), width is 19: the
        // first gets 8 blanks and the second 2, so both comments start in the same column. width
        // is the maximum, so the unsigned subtraction cannot wrap.
        if (!comment.empty()) out += std::string(width - declarations[c].size() + 2, ' ') + "// " + comment;
        out += "\n";
    }
    out += "};\n\n";
    out += "// " + name + ": the data asset, one list of rows per sheet.\n";
    out += "struct " + name + " {\n";
    // One row class serves all the lists, which is why ResloveDataMul insists on equal columns in
    // every sheet.
    for (int i = 1; i <= sheetCount; ++i) out += "    std::vector<" + row + "> m_sheet" + std::to_string(i) + ";\n";
    out += "};\n";
    return out;
}

// --- the whole table ----------------------------------------------------------------------

engine::Expected<BuildCommonFunction::TableFiles> BuildCommonFunction::BuildTable(const std::filesystem::path& workbook) {
    const std::string where = workbook.string();
    TableFiles files;
    // stem() drops the folder and the last extension only: "tables/LevelPath.xlsx" gives
    // "LevelPath", while "Level.v2.xlsx" gives "Level.v2", which the next check refuses for its
    // dot.
    files.name = workbook.stem().string();
    if (!IsCppName(files.name))
        return engine::Fail(where + ": \"" + files.name + "\" cannot name a table (a C++ name: letters, digits and _)");
    auto sheets = ExcelToListMui(workbook);
    // This reason names the workbook already; those of the two steps below start at the sheet and
    // get the path put in front.
    if (!sheets) return engine::Fail(sheets.error());
    auto header = WriteTableScript(sheets->front(), files.name, static_cast<int>(sheets->size()));
    if (!header) return engine::Fail(where + ", " + header.error());
    auto body = ResloveDataMul(*sheets);
    if (!body) return engine::Fail(where + ", " + body.error());
    files.assetFile = files.name + ".json";
    files.assetText = DataAssetText(*body);
    files.headerFile = files.name + "Info.h";
    files.headerText = std::move(*header);
    return files;
}

engine::Expected<void> BuildCommonFunction::WriteTableFiles(const TableFiles& files, const std::filesystem::path& assetFolder,
                                                            const std::filesystem::path& headerFolder) {
    struct Output {
        // partial stays empty until this run starts a temporary file, and is emptied again once
        // that file has been renamed; discard relies on this to know what to remove.
        std::filesystem::path file, partial;
        // Points into `files`, which outlives the list.
        const std::string* text;
        bool changed = false;
    };
    std::vector<Output> outputs = {{assetFolder / files.assetFile, {}, &files.assetText},
                                   {headerFolder / files.headerFile, {}, &files.headerText}};
    // Checked before anything is removed or written, so a wrong folder argument changes nothing on
    // disk.
    for (const std::filesystem::path& folder : {assetFolder, headerFolder})
        if (!std::filesystem::is_directory(folder)) return engine::Fail("no folder " + folder.string());
    auto discard = [&] {
        // The error is dropped so that a failed removal neither throws nor hides the reason being
        // returned.
        std::error_code ignored;
        for (const Output& o : outputs)
            if (!o.partial.empty()) std::filesystem::remove(o.partial, ignored);
    };
    // The partial texts are hidden files (".LevelPath.json.partial"), which the catalogue
    // writer and the build's content list skip, so a run killed mid-write leaves nothing the
    // content build refuses; such a leftover goes at the next run.
    auto partialOf = [](const std::filesystem::path& file) {
        // Placed beside its target so that the rename stays within one file system; a rename
        // across two would fail.
        return file.parent_path() / ("." + file.filename().string() + ".partial");
    };
    // Done for both outputs up front, because the next loop skips an unchanged file and would
    // leave its old partial behind.
    for (const Output& o : outputs) {
        std::error_code ignored;
        std::filesystem::remove(partialOf(o.file), ignored);
    }
    // Both texts are written whole before either file is replaced.
    for (Output& o : outputs) {
        // Leaving an equal file alone keeps its modification time, so a build does not recompile
        // everything that includes the header.
        if (std::filesystem::exists(o.file) && ReadWhole(o.file) == *o.text) continue;
        o.changed = true;
        // Set before the write, so that discard also removes a file that was only partly written.
        o.partial = partialOf(o.file);
        if (auto written = WriteWhole(o.partial, *o.text); !written) {
            discard();
            return written;
        }
    }
    for (Output& o : outputs) {
        if (!o.changed) continue;
        std::error_code ec;
        // Replaces an existing file. The error_code form does not throw, so the partial files can
        // be cleared away before the reason is returned.
        std::filesystem::rename(o.partial, o.file, ec);
        if (ec) {
            discard();
            return engine::Fail("cannot replace " + o.file.string() + " (" + ec.message() + ")");
        }
        o.partial.clear();
    }
    return {};
}

// --- digests and pictures ---------------------------------------------------------------

std::string BuildCommonFunction::StringMD5(const std::string& text) { return engine::Md5::Of(text); }

engine::Expected<std::string> BuildCommonFunction::FileMD5(const std::filesystem::path& file) {
    auto digest = FileDigest::Of(file);
    if (!digest) return engine::Fail(digest.error());
    return digest->md5;
}

engine::Picture BuildCommonFunction::ModifyPicSize4(const engine::Picture* picture) {
    engine::Picture out;
    // A null pointer and a picture without area end here alike; 16 x 16 x 4 zero bytes are fully
    // transparent pixels.
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        out.width = out.height = 16;
        out.rgba.assign(16 * 16 * 4, 0);
        return out;
    }
    // The loop below copies width x 4 bytes for each row and would read past the end of a shorter
    // buffer.
    SR_ASSERT(picture->rgba.size() == std::size_t(picture->width) * picture->height * 4,
              "a picture's pixels are width x height x 4 bytes");
    // Integer division rounds up to a multiple of 4: 5 gives 8 / 4 * 4 = 8, and 8 gives 11 / 4 * 4
    // = 8, so a size that already fits stays.
    out.width = (picture->width + 3) / 4 * 4;
    out.height = (picture->height + 3) / 4 * 4;
    // The zero bytes that no row overwrites become the transparent padding at the right and
    // bottom.
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    // Rows are copied one at a time because the two pictures differ in row length: at width 5, the
    // 20 bytes of row y go to offset y * 32.
    const std::size_t rowBytes = std::size_t(picture->width) * 4;
    for (int y = 0; y < picture->height; ++y)
        std::copy_n(picture->rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(std::size_t(y) * out.width * 4));
    return out;
}

}  // namespace tools
