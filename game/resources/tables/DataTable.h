// DataTable<Row>: the maps of a spreadsheet table, built once from its data asset. The
// asset holds one row list per sheet ("m_sheet1", "m_sheet2" ...); sheets are numbered
// from 1 and index 0 is an empty placeholder. A later row with an id already seen
// replaces the value but keeps the first row's place.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/OrderedMap.h"

// Reads sheet lists of a table asset by name; empty (and a log line) when it is missing.
std::vector<const nlohmann::json*> ReadTableSheets(const char* assetName, int sheets, std::shared_ptr<const void>& keep);

template <class Row>
class DataTable {
public:
    using Sheet = engine::OrderedMap<int, Row>;

    static void Reslove() {
        if (isReslove) return;
        std::shared_ptr<const void> keep;
        const auto sheets = ReadTableSheets(Row::kAssetName, Row::kSheets, keep);
        ListDic.clear();
        ListDic.emplace_back();
        for (const nlohmann::json* rows : sheets) {
            Sheet& sheet = ListDic.emplace_back();
            if (rows) Row::ReadSheet(*rows, sheet);
        }
        isReslove = true;
    }
    // The row of the first sheet with that id, or nullptr.
    static const Row* GetInfoById(int id) {
        Reslove();
        return ListDic.size() > 1 ? ListDic[1].Find(id) : nullptr;
    }
    // A new list of the rows of sheet `index`, in the order of their first appearance.
    static std::vector<Row> GetAllInfo(int index) {
        std::vector<Row> out;
        GetDic(index).ForEach([&](const int&, const Row& row) { out.push_back(row); });
        return out;
    }
    // The map of sheet `index` itself; an empty one for an index outside the sheets.
    static const Sheet& GetDic(int index) {
        Reslove();
        static const Sheet kEmpty;
        if (index < 0 || static_cast<std::size_t>(index) >= ListDic.size()) return kEmpty;
        return ListDic[static_cast<std::size_t>(index)];
    }
    static void ResetForTests() {
        ListDic.clear();
        isReslove = false;
    }

    static inline std::vector<Sheet> ListDic;
    static inline bool isReslove = false;
};
