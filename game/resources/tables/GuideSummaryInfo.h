// GuideSummaryInfo: which sheet of the tutorial table holds a level's steps.
#pragma once

#include "game/resources/tables/DataTable.h"

class GuideSummaryInfo : public DataTable<GuideSummaryInfo> {
public:
    static constexpr const char* kAssetName = "GuideSummary";
    static constexpr int kSheets = 1;
    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet);

    int m_Id = 0;     // level number
    int m_excel = 0;  // sheet of the tutorial table
};
