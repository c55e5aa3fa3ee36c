// Fuzz target: a workbook file (.xlsx: a zip archive of XML parts) made into a table as
// the table tool makes one: every sheet read, the data asset and the row class written
// (in memory; nothing reaches the content folder).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "tools/tables/BuildCommonFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const std::string file = fuzz::FuzzGame::WriteFile("FuzzTable.xlsx", data, size);
    (void)tools::BuildCommonFunction::BuildTable(file);
    return 0;
}
