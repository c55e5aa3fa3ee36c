// Fuzz target: the sheets of a workbook as the table tool has read them, a grid of cell
// texts per sheet (sheets split at form feeds, rows at line feeds, cells at tabs), made
// into the table's records, its data asset text and its row class.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "tools/tables/BuildCommonFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    using tools::Workbook;
    std::vector<Workbook::Sheet> sheets(1);
    std::string cell;
    auto endCell = [&] {
        Workbook::Sheet& sheet = sheets.back();
        if (sheet.rows.empty()) sheet.rows.emplace_back();
        sheet.rows.back().push_back(cell);
        cell.clear();
    };
    for (char c : fuzz::FuzzGame::Text(data, size)) {
        if (c == '\t') {
            endCell();
        } else if (c == '\n') {
            endCell();
            sheets.back().rows.emplace_back();
        } else if (c == '\f') {
            endCell();
            sheets.emplace_back();
        } else {
            cell += c;
        }
    }
    endCell();
    // As the reader gives them: every row of a sheet holds the sheet's column count.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Workbook::Sheet& sheet = sheets[i];
        sheet.name = "Sheet" + std::to_string(i + 1);
        std::size_t columns = 0;
        for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
        for (auto& row : sheet.rows) row.resize(columns);
    }
    const auto body = tools::BuildCommonFunction::ResloveDataMul(sheets);
    if (body) (void)tools::BuildCommonFunction::DataAssetText(*body);
    (void)tools::BuildCommonFunction::WriteTableScript(sheets[0], "FuzzTable", static_cast<int>(sheets.size()));
    return 0;
}
