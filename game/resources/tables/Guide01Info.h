// Guide01Info: a tutorial step.
#pragma once

#include <string>
#include <vector>

#include "game/resources/tables/DataTable.h"

class Guide01Info : public DataTable<Guide01Info> {
public:
    static constexpr const char* kAssetName = "Guide01";
    static constexpr int kSheets = 3;
    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet);

    int m_Id = 0;                      // step number from 1
    std::string m_type;                // "面板提示", "滑动断线", "建筑物手指移动" or "删除障碍物"
    std::string m_template;            // tip panel template
    std::vector<int> m_buildingFinger; // the two buildings the finger moves between
    std::vector<int> m_obstacles;      // obstacle positions removed one after another
    int m_nextType = 0;
    float m_delay = 0.0f;              // unscaled seconds before the step shows
};
