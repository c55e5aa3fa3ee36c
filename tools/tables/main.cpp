// stoneridge_tables: turns a workbook into its table's data asset and row class header
// (README, "Tables from workbooks"), or writes a workbook from tab-separated sheets, for
// tables made without a spreadsheet program. Nothing is written when anything fails.
// Usage: stoneridge_tables WORKBOOK (--out DIR | --asset-dir DIR --header-dir DIR) [--check]
//        stoneridge_tables --make-workbook WORKBOOK SHEET.tsv...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pipeline/ResourceItemInfo.h"
#include "tools/tables/BuildCommonFunction.h"
#include "tools/tables/WorkbookWriter.h"

namespace {

// Parses the arguments and runs one of two jobs: packing tab-separated files into a workbook, or
// building a table's two output texts from one. The build gives both texts in memory first, and
// only then are they compared with the files on disk or written out. Library calls hand back
// either a result or an error text, which goes to stderr. The exit code is 0 for success, 1 for a
// failure or a difference found by the check, and 2 for bad usage.
constexpr const char* kUsage =
    "usage: stoneridge_tables WORKBOOK (--out DIR | --asset-dir DIR --header-dir DIR) [--check]\n"
    "       stoneridge_tables --make-workbook WORKBOOK SHEET.tsv...\n"
    "  Writes <table>.json (the data asset) and <table>Info.h (the row class) from WORKBOOK,\n"
    "  whose file name names the table. --check writes nothing and fails when either file\n"
    "  differs from what the workbook gives. --make-workbook writes a workbook with one sheet\n"
    "  per file, named after it: a row per line, cells separated by tabs.\n";

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(const std::string& reason) {
    std::fprintf(stderr, "stoneridge_tables: error: %s\n", reason.c_str());
    return 1;
}

int MakeWorkbook(const std::vector<std::string>& args) {
    // args[0] is the workbook to write and the rest are sheets, so at least two are needed. The
    // comma expression prints the usage and yields 2.
    if (args.size() < 2) return std::fprintf(stderr, "%s", kUsage), 2;
    std::vector<tools::Workbook::Sheet> sheets;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::ifstream in(args[i], std::ios::binary);
        if (!in) return Fail("cannot read " + args[i]);
        tools::Workbook::Sheet& sheet = sheets.emplace_back();
        sheet.name = std::filesystem::path(args[i]).stem().string();
        std::string line;
        while (std::getline(in, line)) {
            // Binary mode can leave the carriage return of a CRLF ending in place, and it would
            // become part of the row's last cell.
            if (line.ends_with('\r')) line.pop_back();
            tools::Workbook::Row& row = sheet.rows.emplace_back();
            std::size_t start = 0;
            // Empty cells are kept so columns stay aligned: "a\t\tb" gives "a", "" and "b", a
            // trailing tab adds an empty last cell, and a blank line gives a row with one empty
            // cell.
            while (true) {
                const auto tab = line.find('\t', start);
                row.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
        }
    }
    if (auto written = tools::WorkbookWriter::Write(args[0], sheets); !written) return Fail(written.error());
    std::printf("stoneridge_tables: %s: %zu %s\n", args[0].c_str(), sheets.size(), sheets.size() == 1 ? "sheet" : "sheets");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only as the first argument; anywhere else it is reported as unknown.
    if (!args.empty() && args[0] == "--make-workbook") return MakeWorkbook({args.begin() + 1, args.end()});
    std::string workbook;
    std::filesystem::path assetFolder, headerFolder;
    bool check = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Later options override earlier ones: "--out a --header-dir b" puts the asset in a and
        // the header in b. An option with no value after it falls through to the unknown argument
        // error.
        if (a == "--out" && hasValue) assetFolder = headerFolder = args[++i];
        else if (a == "--asset-dir" && hasValue) assetFolder = args[++i];
        else if (a == "--header-dir" && hasValue) headerFolder = args[++i];
        else if (a == "--check") check = true;
        else if (!a.starts_with("--") && workbook.empty()) workbook = a;
        else return std::fprintf(stderr, "stoneridge_tables: unknown argument %s\n%s", a.c_str(), kUsage), 2;
    }
    if (workbook.empty() || assetFolder.empty() || headerFolder.empty()) return std::fprintf(stderr, "%s", kUsage), 2;

    auto files = tools::BuildCommonFunction::BuildTable(workbook);
    if (!files) return Fail(files.error());
    if (check) {
        bool same = true;
        for (const auto& [file, text] : {std::pair{assetFolder / files->assetFile, &files->assetText},
                                         std::pair{headerFolder / files->headerFile, &files->headerText}}) {
            std::ifstream in(file, std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration.
            const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A missing file also reads as empty text, so the open test is what tells it apart
            // from an empty one.
            if (!in.is_open() || held != *text) {
                std::fprintf(stderr, "stoneridge_tables: %s differs from what %s gives\n", file.c_str(), workbook.c_str());
                // The loop goes on, so one run reports both files if both differ.
                same = false;
            }
        }
        return same ? 0 : 1;
    }
    if (auto written = tools::BuildCommonFunction::WriteTableFiles(*files, assetFolder, headerFolder); !written)
        return Fail(written.error());
    const std::filesystem::path asset = assetFolder / files->assetFile;
    std::printf("stoneridge_tables: %s -> %s, %s\n", workbook.c_str(), asset.c_str(),
                (headerFolder / files->headerFile).c_str());
    // Below a resource root the build's catalogue step registers the asset; its line, as
    // that step will write it, shows the table is where the loader will look.
    for (std::filesystem::path root = std::filesystem::absolute(assetFolder); root.has_relative_path();
         root = root.parent_path()) {
        // Climbs to the nearest enclosing folder named Resources: from /g/Resources/tables it
        // skips tables and stops at /g/Resources. The path is made absolute first so that parents
        // outside a relative argument are seen too.
        if (root.filename() != "Resources") continue;
        // The files are already written, so a failure here just omits the line and the exit code
        // stays 0.
        if (auto item = tools::ResourceItemInfo::Make(root, std::filesystem::absolute(asset)))
            std::printf("stoneridge_tables: catalogue line %s\n", item->lineInfo.c_str());
        break;
    }
    return 0;
}
