// BuildCommonFunction: the content side of the game's tables. It turns a workbook (one
// sheet per row list, rows 0 to 2 the captions, field names and types of the columns) into
// the table's data asset, in the JSON form the game's loader reads and the shipped assets
// are written in, and into its row class, in the form of game/resources/tables; and it
// carries the small digest and picture utilities of the pipeline. Split by topic:
//   BuildCommonFunction.cpp       workbooks, columns, data assets, row classes, files
//   BuildCommonFunctionCells.cpp  the cell syntax of each column type
// Never part of the game: the program stoneridge_tables (tools/tables/main.cpp) runs it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Picture.h"
#include "engine/core/Expected.h"
#include "tools/tables/Workbook.h"

namespace tools {

class BuildCommonFunction {
public:
    using Row = Workbook::Row;
    using Grid = std::vector<Row>;

    // The column types a workbook's row 2 may name.
    static const std::vector<std::string>& Types();

    // --- workbooks ------------------------------------------------------------------------
    // The first sheet's rows; every sheet, in workbook order. The reason names the workbook.
    static engine::Expected<Grid> ExcelToList(const std::filesystem::path& file);
    static engine::Expected<std::vector<Workbook::Sheet>> ExcelToListMui(const std::filesystem::path& file);

    // --- cells ----------------------------------------------------------------------------
    // The JSON value of one cell of a column of `type`; the reason says why the text is not
    // one (it names neither cell nor sheet: the callers add those).
    static engine::Expected<nlohmann::ordered_json> CellValue(const std::string& type, const std::string& text);
    // Where `text` stops being UTF-8 (a byte that starts no character, a character cut
    // short, an overlong form, a surrogate, a code point above U+10FFFF), or npos when it is
    // whole. The asset's writer cannot encode such a text, nor a compiler read such a name.
    static std::size_t FirstNonUtf8(const std::string& text);
    // One record: the cells of `row` (row `rowIndex` of its sheet, from 0) keyed by
    // `names`, in column order; the reason starts with the cell ("cell B4: ...").
    static engine::Expected<nlohmann::ordered_json> LineToList(const Row& names, const Row& types, const Row& row,
                                                               std::size_t rowIndex);

    // --- data assets ----------------------------------------------------------------------
    // The record list of one sheet: one record per data row (rows 3 on), in row order; rows
    // without a single value are left out. The reason names the sheet and cell.
    static engine::Expected<nlohmann::ordered_json> ResloveData(const Workbook::Sheet& sheet);
    // The asset's body: "m_sheet1" ... "m_sheet<N>" holding each sheet's records. Every sheet
    // must have the first sheet's field names and types.
    static engine::Expected<nlohmann::ordered_json> ResloveDataMul(const std::vector<Workbook::Sheet>& sheets);
    // The data asset's text as the shipped assets are written: two-space indents, UTF-8
    // kept as it is, a final line feed.
    static std::string DataAssetText(const nlohmann::ordered_json& body);

    // --- row classes ----------------------------------------------------------------------
    // The header of table `name`'s row class `<name>Info` (and of the asset class `name`
    // with its lists m_sheet1 ... m_sheet<sheetCount>) from the first sheet's rows 0 to 2:
    // one field per column, typed by row 2, named by row 1, commented with the caption of
    // row 0. The reason names the sheet and the cell that cannot make a field.
    static engine::Expected<std::string> WriteTableScript(const Workbook::Sheet& sheet, const std::string& name,
                                                          int sheetCount);
    // The row class's table members: the asset name, the sheet count and ReadSheet, which
    // fills the maps DataTable builds (ListDic, isReslove, Reslove, GetInfoById, GetAllInfo,
    // GetDic come from DataTable). `names` and `types` are rows 1 and 2, already checked.
    static std::string WriteFun(const Row& names, const Row& types, const std::string& name, int sheetCount);
    // The generated header's opening comment: what made it and the class identifier
    // StringMD5(name), by which an asset names its class.
    static std::string WriteTableScriptMeta(const std::string& name);

    // --- the whole table ------------------------------------------------------------------
    struct TableFiles {
        std::string name;        // the table's name: the workbook's file name without extension
        std::string assetFile;   // "<name>.json"
        std::string assetText;
        std::string headerFile;  // "<name>Info.h"
        std::string headerText;
    };
    // Reads the workbook and makes both files; the reason names the workbook (and the
    // sheet and cell). The workbook's name must be a C++ name and a resource id.
    static engine::Expected<TableFiles> BuildTable(const std::filesystem::path& workbook);
    // Writes both files (the asset into `assetFolder`, the header into `headerFolder`), or
    // neither: each goes to "<file>.partial" first, and only once both are whole are they
    // renamed over the old files. A file that already holds its text is left alone.
    static engine::Expected<void> WriteTableFiles(const TableFiles& files, const std::filesystem::path& assetFolder,
                                                  const std::filesystem::path& headerFolder);

    // --- digests and pictures -------------------------------------------------------------
    // MD5 of the text's bytes (UTF-8), 32 lower-case hexadecimal digits.
    static std::string StringMD5(const std::string& text);
    // The same over a file's bytes; the reason names the file.
    static engine::Expected<std::string> FileMD5(const std::filesystem::path& file);
    // A copy padded with transparent pixels to the next multiple of 4 in width and height,
    // the picture at the top left; for no picture (none, or no pixels) an empty 16 x 16 one.
    static engine::Picture ModifyPicSize4(const engine::Picture* picture);
};

}  // namespace tools
