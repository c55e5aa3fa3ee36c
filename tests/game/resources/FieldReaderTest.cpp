// The one field reader behind the configuration records and the tables' rows: the same
// value, or the same refusal with the same line, through either. The cases are the
// edges of both formats: absent keys, other types, numbers beyond the member's range,
// fractions into integers, lists with one bad entry.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigField.h"
#include "game/resources/tables/DataTable.h"

namespace {

using nlohmann::json;

struct Outcome {
    std::string value;  // the member afterwards, as JSON
    std::vector<std::string> lines;
};

// Reads `name` of `object` into a member that starts as `start`, through the record reader
// (`record`) or the table reader, and tells what became of it; the lines lose the reader's
// own first words ("configuration field ", "table field ").
template <class T>
Outcome ReadThrough(bool record, const json& object, const T& start) {
    T member = start;
    engine::Log::Capture log;
    if (record) {
        config::Field(object, "f", member);
    } else {
        TableRow(object).Field("f", member);
    }
    Outcome out{json(member).dump(), {}};
    const std::string prefix = record ? "configuration field " : "table field ";
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_EQ(line.text.rfind(prefix, 0), 0u) << line.text;
        out.lines.push_back(line.text.substr(std::min(prefix.size(), line.text.size())));
    }
    return out;
}

struct Case {
    const char* document;
    std::function<Outcome(bool record, const json&)> read;
    const char* value;  // expected member afterwards
    std::size_t lines;
};

template <class T>
std::function<Outcome(bool, const json&)> Into(T start) {
    return [start](bool record, const json& j) { return ReadThrough<T>(record, j, start); };
}

TEST(FieldReader, RecordsAndTablesReadEveryEdgeAlike) {
    // Switched off, as in a release build: refusals are reported all the same.
    MyDebug::SetSwitch([] { return false; });
    const Case cases[] = {
        {R"({})", Into<int>(5), "5", 0},
        {R"({"f": 7})", Into<int>(5), "7", 0},
        {R"({"f": 7.5})", Into<int>(5), "7", 0},
        {R"({"f": -2147483648})", Into<int>(5), "-2147483648", 0},
        {R"({"f": 2147483648})", Into<int>(5), "5", 1},
        {R"({"f": 1e300})", Into<int>(5), "5", 1},
        {R"({"f": "7"})", Into<int>(5), "5", 1},
        {R"({"f": null})", Into<int>(5), "5", 1},
        {R"({"f": true})", Into<bool>(false), "true", 0},
        {R"({"f": 1})", Into<bool>(false), "false", 1},
        {R"({"f": 2})", Into<float>(1.5f), "2.0", 0},
        {R"({"f": -1e39})", Into<float>(1.5f), "1.5", 1},
        {R"({"f": "x"})", Into<std::string>("d"), "\"x\"", 0},
        {R"({"f": 3})", Into<std::string>("d"), "\"d\"", 1},
        {R"({"f": [1, 2]})", Into<std::vector<int>>({9}), "[1,2]", 0},
        {R"({"f": []})", Into<std::vector<int>>({9}), "[]", 0},
        {R"({"f": [1, 3000000000]})", Into<std::vector<int>>({9}), "[9]", 1},
        {R"({"f": [1, "2"]})", Into<std::vector<int>>({9}), "[9]", 1},
        {R"({"f": 1})", Into<std::vector<float>>({9.0f}), "[9.0]", 1},
        {R"({"f": ["a", "b"]})", Into<std::vector<std::string>>({}), "[\"a\",\"b\"]", 0},
    };
    for (const Case& c : cases) {
        const json doc = json::parse(c.document);
        const Outcome record = c.read(true, doc);
        const Outcome table = c.read(false, doc);
        EXPECT_EQ(record.value, c.value) << c.document;
        EXPECT_EQ(record.lines.size(), c.lines) << c.document;
        EXPECT_EQ(table.value, record.value) << c.document;
        EXPECT_EQ(table.lines, record.lines) << c.document;
        for (const std::string& line : record.lines) EXPECT_EQ(line.rfind("f: ", 0), 0u) << line;
    }
    MyDebug::SetSwitch(nullptr);
}

}  // namespace
