// LevelPathInfo: a row of the level-path table: the level description of each level.
#pragma once

#include <string>

#include "game/resources/tables/DataTable.h"

class LevelPathInfo : public DataTable<LevelPathInfo> {
public:
    static constexpr const char* kAssetName = "LevelPath";
    static constexpr int kSheets = 1;
    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet);

    int m_Id = 0;        // level number from 1
    std::string m_Path;  // file name of the level description, with ".asset"
};
