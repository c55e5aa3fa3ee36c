// LevelPathInfo: a row of the table LevelPath (1 sheet); LevelPath: its data asset.
// Written by stoneridge_tables from the workbook LevelPath.xlsx: change the workbook and
// run the tool again rather than editing this file. Class id 9bc72da694d865b53431d584e5559a6e.
#pragma once

#include <string>
#include <vector>

#include "game/resources/tables/DataTable.h"

class LevelPathInfo : public DataTable<LevelPathInfo> {
public:
    static constexpr const char* kAssetName = "LevelPath";
    static constexpr int kSheets = 1;
    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet) {
        ReadTableRows<LevelPathInfo>(rows, sheet, [](const TableRow& r, LevelPathInfo& row) {
            r.Field("m_Id", row.m_Id);
            r.Field("m_Path", row.m_Path);
        });
    }

    int m_Id = 0;        // level number from 1
    std::string m_Path;  // file name of the level description, with ".asset"
};

// LevelPath: the data asset, one list of rows per sheet.
struct LevelPath {
    std::vector<LevelPathInfo> m_sheet1;
};
