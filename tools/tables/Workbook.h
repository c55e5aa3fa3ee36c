// Workbook: an Office Open XML spreadsheet (.xlsx) read as grids of cell texts, one per
// sheet in workbook order, through libzip and pugixml. Cells read as a spreadsheet shows
// them: shared and inline strings as written, numbers in their stored form (whole numbers
// without a fraction), booleans TRUE / FALSE, formulas as their cached values, absent
// cells as "". Every failure names the workbook, and the sheet and cell where there is one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace tools {

class Workbook {
public:
    using Row = std::vector<std::string>;

    struct Sheet {
        std::string name;
        std::vector<Row> rows;  // every row holds the sheet's column count of cells
    };

    // Limits that keep a damaged or hostile file from exhausting memory: a small archive
    // can unpack to huge parts, and thousands of cells can each name one large shared
    // string, so what a workbook expands to is bounded, not only what it holds.
    static constexpr std::size_t kMaxEntries = 4096;              // files in the archive
    static constexpr std::size_t kMaxPartBytes = 64u << 20;       // one XML part, unpacked
    static constexpr std::size_t kMaxUnpackedBytes = 256u << 20;  // every part read, unpacked
    static constexpr std::size_t kMaxSharedStrings = 1u << 20;    // items of the shared strings
    static constexpr std::size_t kMaxCells = 4u << 20;            // rows x columns of every sheet
    static constexpr std::size_t kMaxTextBytes = 64u << 20;       // the text of every cell

    // Reads every sheet of the workbook at `file`; the reason, naming the workbook (and the
    // sheet and cell), when it is not a zip archive, lacks a part or a sheet, holds XML
    // that does not parse, or a cell that cannot be read.
    static engine::Expected<Workbook> Read(const std::filesystem::path& file);

    // "A", "B" ... "Z", "AA" ... for a column counted from 0.
    static std::string ColumnName(std::size_t column);
    // The cell reference of a column and a row, both counted from 0 ("C4" for 2, 3).
    static std::string CellName(std::size_t column, std::size_t row);

    std::filesystem::path file;
    std::vector<Sheet> sheets;
};

}  // namespace tools
