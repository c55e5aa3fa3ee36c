// Writes AllTypes.xlsx, the workbook of the generated-table test: three sheets whose
// columns are every column type the table tooling knows. Run by the build, which then
// makes the table's asset and row class from it with stoneridge_tables.
// Usage: write_all_types_workbook <file>
#include <cstdio>

#include "tools/tables/WorkbookWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) return std::fprintf(stderr, "usage: %s <file>\n", argv[0]), 2;
    const tools::Workbook::Row captions = {"编号", "name", "price", "owned", "flag\nposition", "spot", "tint",
                                           "ids", "delays", "texts", "steps", "path", "points", "tints"};
    const tools::Workbook::Row names = {"m_Id", "m_name", "m_price", "m_on", "m_v2", "m_v3", "m_v4",
                                        "m_ints", "m_floats", "m_texts", "m_flags", "m_v2s", "m_v3s", "m_v4s"};
    const tools::Workbook::Row types = {"int", "string", "float", "bool", "Vector2", "Vector3", "Vector4",
                                        "List<int>", "List<float>", "List<string>", "List<bool>", "List<Vector2>",
                                        "List<Vector3>", "List<Vector4>"};
    const std::vector<tools::Workbook::Sheet> sheets = {
        {"Sheet1",
         {captions, names, types,
          {"1", "knight", "2.5", "TRUE", "1,2", "1,2,3", "1", "4,5", "0.5,1.5", "a,\"b,c\",d", "1,0,2", "1,2,3",
           "1,2,3,4,5,6", "1,2,3,4,5"},
          {"5", "first five"},
          {"5", "second five", "0.1"}}},
        {"Sheet2", {captions, names, types, {"2"}}},
        {"Sheet3", {captions, names, types}},
    };
    if (auto written = tools::WorkbookWriter::Write(argv[1], sheets); !written) {
        std::fprintf(stderr, "write_all_types_workbook: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
