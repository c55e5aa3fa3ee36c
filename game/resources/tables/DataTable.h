// DataTable<Row>: the maps of a spreadsheet table, built once from its data asset. The
// asset holds one row list per sheet ("m_sheet1", "m_sheet2" ...); sheets are numbered
// from 1 and index 0 is an empty placeholder. A later row with an id already seen
// replaces the value but keeps the first row's place. Row classes read their sheets
// through TableRow, field by field, so a row class (hand-written or made by the table
// tooling from a workbook) needs no JSON header of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/OrderedMap.h"

// Reads sheet lists of a table asset by name; empty (and a log line) when it is missing.
std::vector<const nlohmann::json*> ReadTableSheets(const char* assetName, int sheets, std::shared_ptr<const void>& keep);

// One row object of a sheet. Field(name, member) sets the member from the row's value of
// that name; a missing value leaves it as it is, a value of another type too, with one log
// line naming the field. Vectors are arrays of exactly their count of numbers.
class TableRow {
public:
    explicit TableRow(const nlohmann::json& row) : row_(row) {}
    void Field(const char* name, int& out) const;
    void Field(const char* name, float& out) const;
    void Field(const char* name, bool& out) const;
    void Field(const char* name, std::string& out) const;
    void Field(const char* name, glm::vec2& out) const;
    void Field(const char* name, glm::vec3& out) const;
    void Field(const char* name, glm::vec4& out) const;
    void Field(const char* name, std::vector<int>& out) const;
    void Field(const char* name, std::vector<float>& out) const;
    void Field(const char* name, std::vector<bool>& out) const;
    void Field(const char* name, std::vector<std::string>& out) const;
    void Field(const char* name, std::vector<glm::vec2>& out) const;
    void Field(const char* name, std::vector<glm::vec3>& out) const;
    void Field(const char* name, std::vector<glm::vec4>& out) const;

private:
    const nlohmann::json& row_;
};

// Calls `each` for every row object of a sheet list, in order (other entries are skipped).
void ForEachTableRow(const nlohmann::json& rows, const std::function<void(const TableRow&)>& each);

// The body of a row class's ReadSheet: `read(row, record)` fills a record from each row,
// and the record goes into the sheet under its m_Id.
template <class Row, class Sheet, class Read>
void ReadTableRows(const nlohmann::json& rows, Sheet& sheet, Read&& read) {
    ForEachTableRow(rows, [&](const TableRow& r) {
        Row row;
        read(r, row);
        sheet.Set(row.m_Id, row);
    });
}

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
