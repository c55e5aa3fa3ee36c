// Fuzz target: one workbook cell read as its column's type (the first line names the
// type, the rest is the cell's text), as the table tool reads every data cell.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzGame.h"
#include "tools/tables/BuildCommonFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const std::string text(fuzz::FuzzGame::Text(data, size));
    const std::size_t cut = text.find('\n');
    const std::string type = cut == std::string::npos ? std::string() : text.substr(0, cut);
    const std::string cell = cut == std::string::npos ? text : text.substr(cut + 1);
    if (!type.empty()) {
        (void)tools::BuildCommonFunction::CellValue(type, cell);
    } else {
        for (const std::string& known : tools::BuildCommonFunction::Types())
            (void)tools::BuildCommonFunction::CellValue(known, cell);
    }
    return 0;
}
