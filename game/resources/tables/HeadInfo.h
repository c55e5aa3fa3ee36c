// HeadInfo: a cosmetic item (soldier model, attack part, defence part or map).
#pragma once

#include <string>

#include "game/resources/tables/DataTable.h"

class HeadInfo : public DataTable<HeadInfo> {
public:
    static constexpr const char* kAssetName = "Head";
    static constexpr int kSheets = 4;  // soldier models, attack, defence, maps
    static void ReadSheet(const nlohmann::json& rows, Sheet& sheet);

    int m_Id = 0;
    std::string m_type;  // "Head", "Attack", "Defense" or "Map"
    int m_Price = 0;
    std::string m_Icon;
    std::string m_template;
    bool m_Islock = false;  // owned from the start
    int m_CanAdGet = 0;
    int m_lock = 0;  // place in the unlock order, from 1
};
