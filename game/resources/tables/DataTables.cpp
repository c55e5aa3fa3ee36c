// Sheet readers of the spreadsheet tables.
#include <nlohmann/json.hpp>

#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"
#include "game/resources/FieldReader.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"

using nlohmann::json;

// Finds the lists "m_sheet1" to "m_sheet<sheets>" in the table's asset and returns pointers into
// its JSON, not copies. The caller must hold `keep` for as long as it uses them;
// DataTable::Reslove does so until its rows are built.
std::vector<const json*> ReadTableSheets(const char* assetName, int sheets, std::shared_ptr<const void>& keep) {
    std::vector<const json*> out;
    auto asset = LoadManager::LoadScriptableObjec(assetName);
    keep = asset;
    if (!asset) {
        MyDebug::LogError(std::string("table \"") + assetName + "\" is not registered");
        // An empty result leaves DataTable with only its placeholder at index 0. Reslove still
        // marks the table as read, so a later access does not try again before ResetForTests.
        return out;
    }
    for (int i = 1; i <= sheets; ++i) {
        const std::string key = "m_sheet" + std::to_string(i);
        auto it = asset->root().find(key);
        if (it == asset->root().end() || !it->is_array()) {
            MyDebug::LogError(std::string("table \"") + assetName + "\" has no row list " + key);
            // The null holds the missing sheet's place. With two sheets and only "m_sheet2"
            // present the result is {null, list}, so the second list still lands at index 2 of
            // ListDic.
            out.push_back(nullptr);
        } else {
            out.push_back(&*it);
        }
    }
    return out;
}

namespace {

template <class T>
void ReadField(const json& row, const char* name, T& out) {
    FieldReader::Read(row, name, out, "table field ");
}

// Accepts only an array whose size equals the vector's length. The numbers are gathered in a
// local, so a bad third component leaves all of `out` untouched.
template <class Vector>
bool ReadVector(const json& value, Vector& out) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(Vector::length())) return false;
    Vector v;
    for (int i = 0; i < Vector::length(); ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number() || !FieldReader::FitsNumber<float>(value[static_cast<std::size_t>(i)]))
            return false;
        v[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    out = v;
    return true;
}

// A missing field is silent, a misshapen one is logged, and both keep the member's value: [1, 2]
// for a vec3 logs "not an array of 3 numbers".
template <class Vector>
void ReadVectorField(const json& row, const char* name, Vector& out) {
    auto it = row.find(name);
    if (it == row.end()) return;
    if (!ReadVector(*it, out))
        MyDebug::LogError(std::string("table field ") + name + ": not an array of " +
                           std::to_string(Vector::length()) + " numbers");
}

// The list is taken whole or not at all: one bad element among ten keeps the member's former list.
// An empty array is valid and replaces that list with an empty one.
template <class Vector>
void ReadVectorListField(const json& row, const char* name, std::vector<Vector>& out) {
    auto it = row.find(name);
    if (it == row.end()) return;
    std::vector<Vector> list;
    bool good = it->is_array();
    // Each element is appended first and filled in place; `good` ends the loop at the first one
    // that fails.
    for (std::size_t i = 0; good && i < it->size(); ++i) good = ReadVector((*it)[i], list.emplace_back());
    if (good) out = std::move(list);
    else MyDebug::LogError(std::string("table field ") + name + ": not a list of arrays of " +
                            std::to_string(Vector::length()) + " numbers");
}

}  // namespace

// The member's type picks the overload: plain values and lists of them go to FieldReader, glm
// vectors and lists of those to the readers above.
void TableRow::Field(const char* name, int& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, float& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, bool& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, std::string& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, glm::vec2& out) const { ReadVectorField(row_, name, out); }
void TableRow::Field(const char* name, glm::vec3& out) const { ReadVectorField(row_, name, out); }
void TableRow::Field(const char* name, glm::vec4& out) const { ReadVectorField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<int>& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<float>& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<bool>& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<std::string>& out) const { ReadField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<glm::vec2>& out) const { ReadVectorListField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<glm::vec3>& out) const { ReadVectorListField(row_, name, out); }
void TableRow::Field(const char* name, std::vector<glm::vec4>& out) const { ReadVectorListField(row_, name, out); }

// The TableRow is a temporary that refers to the row's JSON, so `each` must copy what it needs and
// not keep it.
void ForEachTableRow(const json& rows, const std::function<void(const TableRow&)>& each) {
    for (const json& r : rows)
        if (r.is_object()) each(TableRow(r));
}

// Rows are stored under m_Id, so rows whose m_Id is missing or of the wrong type all share the
// member's default id, and the last of them replaces the others.
void GuideSummaryInfo::ReadSheet(const json& rows, Sheet& sheet) {
    ReadTableRows<GuideSummaryInfo>(rows, sheet, [](const TableRow& r, GuideSummaryInfo& row) {
        r.Field("m_Id", row.m_Id);
        r.Field("m_excel", row.m_excel);
    });
}

void Guide01Info::ReadSheet(const json& rows, Sheet& sheet) {
    // Each name must match the key in the asset exactly; a misspelt one counts as missing and
    // leaves the default without a log line.
    ReadTableRows<Guide01Info>(rows, sheet, [](const TableRow& r, Guide01Info& row) {
        r.Field("m_Id", row.m_Id);
        r.Field("m_type", row.m_type);
        r.Field("m_template", row.m_template);
        r.Field("m_buildingFinger", row.m_buildingFinger);
        r.Field("m_obstacles", row.m_obstacles);
        r.Field("m_nextType", row.m_nextType);
        r.Field("m_delay", row.m_delay);
    });
}

// Changing a member's type in HeadInfo also changes which JSON values its column accepts, since
// the overload follows the type.
void HeadInfo::ReadSheet(const json& rows, Sheet& sheet) {
    ReadTableRows<HeadInfo>(rows, sheet, [](const TableRow& r, HeadInfo& row) {
        r.Field("m_Id", row.m_Id);
        r.Field("m_type", row.m_type);
        r.Field("m_Price", row.m_Price);
        r.Field("m_Icon", row.m_Icon);
        r.Field("m_template", row.m_template);
        r.Field("m_Islock", row.m_Islock);
        r.Field("m_CanAdGet", row.m_CanAdGet);
        r.Field("m_lock", row.m_lock);
    });
}
