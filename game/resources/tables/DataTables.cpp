// Sheet readers of the spreadsheet tables.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/resources/LoadManager.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

using nlohmann::json;

std::vector<const json*> ReadTableSheets(const char* assetName, int sheets, std::shared_ptr<const void>& keep) {
    std::vector<const json*> out;
    auto asset = LoadManager::LoadScriptableObjec(assetName);
    keep = asset;
    if (!asset) {
        engine::Log::Error(std::string("table \"") + assetName + "\" is not registered");
        return out;
    }
    for (int i = 1; i <= sheets; ++i) {
        const std::string key = "m_sheet" + std::to_string(i);
        auto it = asset->root().find(key);
        if (it == asset->root().end() || !it->is_array()) {
            engine::Log::Error(std::string("table \"") + assetName + "\" has no row list " + key);
            out.push_back(nullptr);
        } else {
            out.push_back(&*it);
        }
    }
    return out;
}

namespace {

template <class T>
void Field(const json& row, const char* name, T& out) {
    auto it = row.find(name);
    if (it == row.end()) return;
    try {
        out = it->get<T>();
    } catch (const json::exception& e) {
        engine::Log::Error(std::string("table field ") + name + ": " + e.what());
    }
}

template <class Row, class F>
void ReadRows(const json& rows, typename DataTable<Row>::Sheet& sheet, F&& read) {
    for (const json& r : rows) {
        if (!r.is_object()) continue;
        Row row;
        read(r, row);
        sheet.Set(row.m_Id, row);
    }
}

}  // namespace

void LevelPathInfo::ReadSheet(const json& rows, Sheet& sheet) {
    ReadRows<LevelPathInfo>(rows, sheet, [](const json& r, LevelPathInfo& row) {
        Field(r, "m_Id", row.m_Id);
        Field(r, "m_Path", row.m_Path);
    });
}

void GuideSummaryInfo::ReadSheet(const json& rows, Sheet& sheet) {
    ReadRows<GuideSummaryInfo>(rows, sheet, [](const json& r, GuideSummaryInfo& row) {
        Field(r, "m_Id", row.m_Id);
        Field(r, "m_excel", row.m_excel);
    });
}

void Guide01Info::ReadSheet(const json& rows, Sheet& sheet) {
    ReadRows<Guide01Info>(rows, sheet, [](const json& r, Guide01Info& row) {
        Field(r, "m_Id", row.m_Id);
        Field(r, "m_type", row.m_type);
        Field(r, "m_template", row.m_template);
        Field(r, "m_buildingFinger", row.m_buildingFinger);
        Field(r, "m_obstacles", row.m_obstacles);
        Field(r, "m_nextType", row.m_nextType);
        Field(r, "m_delay", row.m_delay);
    });
}

void HeadInfo::ReadSheet(const json& rows, Sheet& sheet) {
    ReadRows<HeadInfo>(rows, sheet, [](const json& r, HeadInfo& row) {
        Field(r, "m_Id", row.m_Id);
        Field(r, "m_type", row.m_type);
        Field(r, "m_Price", row.m_Price);
        Field(r, "m_Icon", row.m_Icon);
        Field(r, "m_template", row.m_template);
        Field(r, "m_Islock", row.m_Islock);
        Field(r, "m_CanAdGet", row.m_CanAdGet);
        Field(r, "m_lock", row.m_lock);
    });
}
