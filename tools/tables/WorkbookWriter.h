// WorkbookWriter: writes small .xlsx workbooks through libzip: grids of cell texts (the
// tests' workbooks, and tables made without a spreadsheet program), or parts given as they
// are (the tests' damaged workbooks). The archive is the same for the same input, so a
// committed workbook changes only when its cells do.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Expected.h"
#include "tools/tables/Workbook.h"

namespace tools {

class WorkbookWriter {
public:
    using Parts = std::vector<std::pair<std::string, std::string>>;  // part name, content

    // The parts of a workbook holding `sheets` in order: [Content_Types].xml, _rels/.rels,
    // xl/workbook.xml, xl/_rels/workbook.xml.rels, xl/worksheets/sheetN.xml and
    // xl/sharedStrings.xml. A text that reads back unchanged as a number is a number cell,
    // the others are shared strings; empty texts are left out.
    static Parts PartsOf(const std::vector<Workbook::Sheet>& sheets);

    // Writes `parts` as a new zip archive at `file` (through "<file>.partial" and a rename).
    static engine::Expected<void> WriteParts(const std::filesystem::path& file, const Parts& parts);

    // PartsOf, then WriteParts.
    static engine::Expected<void> Write(const std::filesystem::path& file, const std::vector<Workbook::Sheet>& sheets);

    // `text` with the XML characters escaped, for element contents and attribute values.
    static std::string Escape(const std::string& text);
};

}  // namespace tools
