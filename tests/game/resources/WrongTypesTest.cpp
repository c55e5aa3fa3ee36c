// Every reader of the shipped data, fed its own shipped document with one value swapped for
// one of another JSON type (or a number out of any range): none throws, a record or table
// keeps what it can, and a sound table's mistyped channel keeps the default with a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/battle/CityInfo.h"
#include "game/frontend/AudioSpace.h"
#include "game/frontend/TextTranslator.h"
#include "game/online/ConfigTovan.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/resources/config/ConfigDev.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/config/CurveRandomMove.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace {

using nlohmann::json;

// Swaps single values in shipped JSON documents and runs the matching reader on the result, then
// checks on small documents which defaults survive and how many lines are logged. Shipped parses a
// file, Places lists pointers to the values inside it, and a Reader hides the differing entry
// points behind one function taking a document. The first test combines each reader with its
// places and the values of kOthers, and asserts only that nothing is thrown. The other two tests
// compare the fields themselves.
json Shipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(STONERIDGE_RESOURCE_ROOT) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = engine::JsonText::Parse(text.str(), true);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure
    // the null document has no places, and the caller's check on them stops the test.
    EXPECT_TRUE(doc) << file << ": " << doc.error();
    return doc ? *doc : json();
}

// Every place of a document down to `depth`, lists through their first entry only.
void Places(const json& j, const json::json_pointer& at, int depth, std::vector<json::json_pointer>& out) {
    // Depth counts levels below the root. With 3, {"m_sheet1": [{"m_Id": 1}]} gives /m_sheet1,
    // /m_sheet1/0 and /m_sheet1/0/m_Id. The root itself is not listed; the test replaces it
    // separately.
    if (depth == 0) return;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            out.push_back(at / key);
            Places(value, at / key, depth - 1, out);
        }
    } else if (j.is_array() && !j.empty()) {
        // One entry stands for the whole list, which keeps the number of places small for long
        // tables.
        out.push_back(at / 0);
        Places(j[0], at / 0, depth - 1, out);
    }
}

// Some of these fit some fields, such as 7 in an integer field, so the test can ask for no throw
// but not for a default. The two long integers are the largest unsigned and the smallest signed
// 64-bit values; the latter is written as a subtraction because its positive literal would not fit
// a long long.
const json kOthers[] = {"x", 7, -1.5, true, nullptr, json::array(), json::object(), 1e300,
                        18446744073709551615ull, -9223372036854775807ll - 1, json::array({json::array({1})})};

template <class Record>
std::function<void(const json&)> Record_(const char* name) {
    // Captures the pointer, not the text, so name must outlive the returned function; the callers
    // pass string literals.
    return [name](const json& j) {
        // A new record for each document, so nothing read from the previous one carries over.
        Record record;
        // Read runs inside ReadConfigRecord, so the test sees only an exception that gets out of
        // both.
        ReadConfigRecord(name, engine::DataAsset("DataAsset/Config/Test", "test.json", j),
                         [&](const json& doc) { record.Read(doc); });
    };
}

template <class Row>
std::function<void(const json&)> Table() {
    return [](const json& j) {
        for (int i = 1; i <= Row::kSheets; ++i) {
            // Sheets are numbered from 1. A document that is not an object yields j.end() here, so
            // each sheet is skipped and nothing is read.
            const auto it = j.is_object() ? j.find("m_sheet" + std::to_string(i)) : j.end();
            if (it == j.end() || !it->is_array()) continue;  // the table's own check
            typename Row::Sheet sheet;
            Row::ReadSheet(*it, sheet);
        }
    };
}

// The file is relative to STONERIDGE_RESOURCE_ROOT; the name serves the failure messages.
struct Reader {
    const char* name;
    const char* file;
    std::function<void(const json&)> read;
};

TEST(WrongTypes, NoReaderThrowsOnAValueOfAnotherType) {
    const Reader readers[] = {
        {"AudioSpace", "DataAsset/Audio/AudioSpace.json", [](const json& j) { (void)AudioSpace::FromJson(j, "t"); }},
        {"TextTable", "DataAsset/Language/TextTable.json", [](const json& j) { (void)TextTranslator::FromJson(j, "t"); }},
        {"Level_1", "DataAsset/Level/Level_1.asset",
         [](const json& j) {
             // Check runs on a city that could still be built, so a swapped value that got through
             // the reading must not make Check throw either.
             if (auto city = CityInfo::FromJson(j, "t")) (void)(*city)->Check();
         }},
        {"LevelPath", "DataAsset/Excel/LevelPath.json", Table<LevelPathInfo>()},
        {"GuideSummary", "DataAsset/Excel/GuideSummary.json", Table<GuideSummaryInfo>()},
        {"Guide01", "DataAsset/Excel/Guide01.json", Table<Guide01Info>()},
        {"Head", "DataAsset/Excel/Head.json", Table<HeadInfo>()},
        {"ConfigAward", "DataAsset/Config/ConfigAward.json", Record_<ConfigAward>("ConfigAward")},
        {"ConfigBuilding", "DataAsset/Config/ConfigBuilding.json", Record_<ConfigBuilding>("ConfigBuilding")},
        {"ConfigColor", "DataAsset/Config/ConfigColor.json", Record_<ConfigColor>("ConfigColor")},
        {"ConfigCurve", "DataAsset/Config/ConfigCurve.json", Record_<ConfigCurve>("ConfigCurve")},
        {"ConfigDev", "DataAsset/Config/ConfigDev.json", Record_<ConfigDev>("ConfigDev")},
        {"ConfigMaterial", "DataAsset/Config/ConfigMaterial.json", Record_<ConfigMaterial>("ConfigMaterial")},
        {"ConfigOther", "DataAsset/Config/ConfigOther.json", Record_<ConfigOther>("ConfigOther")},
        {"ConfigSpeed", "DataAsset/Config/ConfigSpeed.json", Record_<ConfigSpeed>("ConfigSpeed")},
        {"ConfigTime", "DataAsset/Config/ConfigTime.json", Record_<ConfigTime>("ConfigTime")},
        {"ConfigTovan", "DataAsset/Config/ConfigTovan.json", Record_<ConfigTovan>("ConfigTovan")},
        {"CurveRandomMove", "DataAsset/Config/CurveRandomMove.json", Record_<CurveRandomMove>("CurveRandomMove")},
    };
    engine::Log::Capture quiet;  // the readers' lines are theirs; only throws matter here
    for (const Reader& reader : readers) {
        const json shipped = Shipped(reader.file);
        std::vector<json::json_pointer> places;
        Places(shipped, json::json_pointer(), 3, places);
        // Without places the loop below would run no case and the reader would pass untested.
        ASSERT_FALSE(places.empty()) << reader.name;
        for (const json::json_pointer& place : places)
            for (const json& other : kOthers) {
                // Starts from the shipped document again, so exactly one place differs in each
                // case.
                json doc = shipped;
                // The pointer was taken from this same document, so this overwrites an existing
                // value and adds no key.
                doc[place] = other;
                EXPECT_NO_THROW(reader.read(doc)) << reader.name << " " << place.to_string() << " = " << other.dump();
            }
        // Last, the whole document is replaced, which Places does not cover.
        for (const json& other : kOthers) EXPECT_NO_THROW(reader.read(other)) << reader.name << " = " << other.dump();
        quiet.Clear();
    }
}

TEST(WrongTypes, AMistypedChannelOfTheSoundTableKeepsTheDefaultWithALine) {
    engine::Log::Capture log;
    const auto table = AudioSpace::FromJson(json::parse(R"({"m_eliminateClips": [
        {"m_key": "a", "m_clip": "Sound_Button", "AudioType": 1},
        {"m_key": "b", "m_clip": "Sound_Button", "AudioType": "BGM", "m_Volume": 1e300},
        {"m_key": "c", "m_clip": "Sound_Button", "AudioType": ["BGM"]}
    ]})"), "test table");
    // All three entries stay in the table: a mistyped field costs the field, not the entry.
    ASSERT_EQ(table->m_dicEliminateClips.size(), 3u);
    EXPECT_EQ(table->m_dicEliminateClips["a"].AudioType, AudioType::Sound);
    // Within one entry the good AudioType is kept although the m_Volume beside it is refused.
    EXPECT_EQ(table->m_dicEliminateClips["b"].AudioType, AudioType::BGM);
    EXPECT_FLOAT_EQ(table->m_dicEliminateClips["b"].m_Volume, 1.0f);
    // A list holding a valid channel name is still not a name.
    EXPECT_EQ(table->m_dicEliminateClips["c"].AudioType, AudioType::Sound);
    EXPECT_EQ(log.Count("test table entry 0 (a): AudioType"), 1u);
    EXPECT_EQ(log.Count("test table entry 1 (b): m_Volume"), 1u);
    EXPECT_EQ(log.Count("test table entry 2 (c): AudioType"), 1u);
}

// A number beyond its field's type (converted by a plain cast it would be undefined) keeps
// the default like any other value that does not fit, with one line.
TEST(WrongTypes, NumbersBeyondTheirFieldKeepTheDefault) {
    // The function reads the document into a new record or sheet and tells whether the default
    // survived; lines is the number of "out of range" lines expected, one for each number that
    // does not fit.
    struct Case {
        const char* document;
        std::function<bool(const json&)> keepsDefault;
        std::size_t lines = 1;
    };
    const auto award = [](const json& j) {
        ConfigAward r;
        r.Read(j);
        return r.m_Gold == 50;
    };
    const auto speed = [](const json& j) {
        ConfigSpeed r;
        r.Read(j);
        return r.m_Human == 2.0f;
    };
    const auto time = [](const json& j) {
        ConfigTime r;
        r.Read(j);
        // The 1 in [1, 1e300] would fit, yet the list must stay empty: one bad element refuses the
        // whole list.
        return r.m_ScoreDur == 1.0f && r.m_BattleDur.empty();
    };
    const auto levelPath = [](const json& j) {
        LevelPathInfo::Sheet sheet;
        LevelPathInfo::ReadSheet(j, sheet);
        // The refused m_Id stays 0, so the row is found under id 0 with its path still read.
        const LevelPathInfo* row = sheet.Find(0);
        return row && row->m_Path == "Level_1.asset";
    };
    // Both kinds of JSON number occur: 3000000000 is an integer above the 32-bit limit of
    // 2147483647, 1e300 a floating-point value. -1e39 lies below the lowest float, about -3.4e38.
    const Case cases[] = {
        {R"({"m_Gold": 1e300})", award},
        {R"({"m_Gold": 3000000000})", award},
        {R"({"m_Gold": -3000000000})", award},
        {R"({"m_Human": 1e300})", speed},
        {R"({"m_Human": -1e39})", speed},
        {R"({"m_ScoreDur": 1e300, "m_BattleDur": [1, 1e300]})", time, 2},
        {R"([{"m_Id": 1e300, "m_Path": "Level_1.asset"}])", levelPath},
        {R"([{"m_Id": 4294967296, "m_Path": "Level_1.asset"}])", levelPath},
    };
    for (const Case& c : cases) {
        engine::Log::Capture log;
        EXPECT_TRUE(c.keepsDefault(json::parse(c.document))) << c.document;
        // The count matters for 4294967296, which is 2 to the power 32: cut to 32 bits it would
        // also give id 0, so the row alone could not tell a refusal from a wrapped value.
        EXPECT_EQ(log.Count("out of range"), c.lines) << c.document;
    }
}

}  // namespace
