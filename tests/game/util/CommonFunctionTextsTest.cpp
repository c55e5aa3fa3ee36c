// Bracket and JSON-like text readers, the JSON tree, fields set from a map text, and the
// clock texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

namespace {

using Strings = std::vector<std::string>;

// Lets the tables below give the expected maps as plain strings, with the order of the pairs
// included.
std::string Show(const TextMap& m) {
    std::string s;
    for (const auto& [k, v] : m) s += "[" + k + "|" + v + "]";
    return s;
}

TEST(Brackets, ResolveStringToListTable) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        Strings items;
        // What remains after the last complete pair; the whole text if there was none.
        const char* rest;
    };
    // Pairs do not nest: in "[a[b]c]" the first right mark closes, giving "a[b" and leaving "c]".
    // Reading stops when a right mark comes before the next left one, as in "[a]][b]", which
    // yields only "a". Text between two pairs is lost, and "[]" gives one empty item.
    for (const Case& c : {
             Case{"[a][b]c", "[", "]", {"a", "b"}, "c"},
             Case{"x[1]y[22]", "[", "]", {"1", "22"}, ""},
             Case{"[]", "[", "]", {""}, ""},
             Case{"]x[a]", "[", "]", {}, "]x[a]"},  // the first right comes before the left
             Case{"[open", "[", "]", {}, "[open"},
             Case{"", "[", "]", {}, ""},
             Case{"<<a>>b<<c>>", "<<", ">>", {"a", "c"}, ""},
             Case{"[a]][b]", "[", "]", {"a"}, "][b]"},
             Case{"[a[b]c]", "[", "]", {"a[b"}, "c]"},
         }) {
        // The marker proves that the function sets rest even when it finds nothing.
        std::string rest = "unset";
        EXPECT_EQ(CommonFunction::ResolveStringToListRef(c.text, rest, c.left, c.right), c.items) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        EXPECT_EQ(CommonFunction::ResolveStringToList(c.text, c.left, c.right), c.items) << c.text;
    }
    EXPECT_EQ(CommonFunction::ResolveStringToList("[a][b]"), (Strings{"a", "b"}));  // the defaults
}

TEST(Brackets, FindLeftAndMatchingRightTable) {
    struct Case {
        const char* text;
        int bigLeft, bigRight, midLeft, midRight;
    };
    // The right-hand search counts depth from the first opening mark. In "x{a{b}c}d}" the brace at
    // 5 closes the inner pair, so the match is at 7 and the one at 9 is ignored. Braces and square
    // brackets are counted separately, so "{[}]" matches 0 with 2 and 1 with 3. The answer is -1
    // when there is no match.
    for (const Case& c : {
             Case{"", -1, -1, -1, -1},
             Case{"{a}", 0, 2, -1, -1},
             Case{"x{a{b}c}d}", 1, 7, -1, -1},
             Case{"{{a}", 0, -1, -1, -1},  // never closed
             Case{"}{a}", 1, 3, -1, -1},   // a closing brace before the first opening one is no match
             Case{"[1,[2]]", -1, -1, 0, 6},
             Case{"{[}]", 0, 2, 1, 3},
         }) {
        EXPECT_EQ(CommonFunction::FindBigLeft(c.text), c.bigLeft) << c.text;
        EXPECT_EQ(CommonFunction::FindBigRight(c.text), c.bigRight) << c.text;
        EXPECT_EQ(CommonFunction::FindMidLeft(c.text), c.midLeft) << c.text;
        EXPECT_EQ(CommonFunction::FindMidRight(c.text), c.midRight) << c.text;
    }
}

TEST(Brackets, TopLevelGroupsTable) {
    struct Case {
        const char* text;
        Strings groups;
        Strings inner;  // StringApBrackets2
    };
    // Groups keep their own braces, while text outside them and a group that is never closed are
    // dropped. The inner reader does not collect every nested group: "{b{c}}" gives it nothing.
    for (const Case& c : {
             Case{"{a}{b{c}}", {"{a}", "{b{c}}"}, {}},
             Case{"{{id = a},{type = b}}", {"{{id = a},{type = b}}"}, {"{id = a}", "{type = b}"}},
             Case{"x{a}y{b", {"{a}"}, {}},
             Case{"", {}, {}},
             Case{"no braces", {}, {}},
             Case{"{}", {"{}"}, {}},
         }) {
        EXPECT_EQ(CommonFunction::StringApBrackets(c.text), c.groups) << c.text;
        EXPECT_EQ(CommonFunction::StringApBrackets2(c.text), c.inner) << c.text;
    }
}

TEST(JsonLike, FlatPairsTable) {
    struct Case {
        const char* text;
        const char* flat;
        const char* all;
        Strings lists;
    };
    // Both readers drop blanks even inside quotes, so "x y" becomes "xy". The flat one cuts at
    // every comma and is left with "[1" from the list; the other keeps "[1,2]" and reports its key
    // in lists. Only the first colon splits, which keeps the address whole. A later value replaces
    // an earlier one, a part without a key or a colon is skipped, and an empty value is kept.
    for (const Case& c : {
             Case{R"({"a": 1, "b": "x y"})", "[a|1][b|xy]", "[a|1][b|xy]", {}},
             Case{R"({"a":[1,2],"b":3})", "[a|[1][b|3]", "[a|[1,2]][b|3]", {"a"}},
             Case{R"({"a":1,"a":2})", "[a|2]", "[a|2]", {}},
             Case{R"({"url":"http://x"})", "[url|http://x]", "[url|http://x]", {}},
             Case{R"({:1,"b",c:})", "[c|]", "[c|]", {}},
             Case{"", "", "", {}},
             Case{"{}", "", "", {}},
         }) {
        EXPECT_EQ(Show(CommonFunction::JsonStringToDictionary(c.text)), c.flat) << c.text;
        Strings lists;
        EXPECT_EQ(Show(CommonFunction::JsonStringToDictionaryAll(c.text, lists)), c.all) << c.text;
        EXPECT_EQ(lists, c.lists) << c.text;
    }
}

TEST(JsonTree, ReadsMapsListsAndTexts) {
    engine::Log::Capture log;
    const jsonValue v = CommonFunction::ResolveJson(
        R"( {"name": "城", "n": -1.5e2, "ok": true, "none": null, "list": [1, {"k": "v"}, []], "esc": "a\"b\\\u00e9"} )");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_TRUE(v.IsMap());
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(v["name"].text(), "城");
    // Numbers, true, false and null keep the text they were written with; nothing is computed, so
    // the form "-1.5e2" survives.
    EXPECT_EQ(v["n"].text(), "-1.5e2");
    EXPECT_EQ(v["ok"].text(), "true");
    EXPECT_EQ(v["none"].text(), "null");
    ASSERT_TRUE(v["list"].IsList());
    EXPECT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(v["list"][0].text(), "1");
    EXPECT_EQ(v["list"][1]["k"].text(), "v");
    EXPECT_TRUE(v["list"][2].IsList());
    EXPECT_EQ(v["esc"].text(), "a\"b\\\xC3\xA9");
    EXPECT_EQ(v["missing"]["deeper"][3].text(), "");  // lookups chain through absent members
    EXPECT_EQ(v.items()[0].first, "name");            // the text's order
}

TEST(JsonTree, BadTextGivesAnEmptyMapAndOneLine) {
    // Far too deep for a reader that calls itself once per level without a limit: it would run out
    // of stack. It has to be refused like any other bad text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Exactly the deepest nesting allowed, so the limit itself still reads.
    const std::string limit = std::string(engine::AssetLoader::kMaxJsonDepth, '[') +
                              std::string(engine::AssetLoader::kMaxJsonDepth, ']');
    struct Case {
        std::string text;
        bool good;
    };
    // A bare number or string is a whole JSON text. A comma before the closing bracket, a key
    // without quotes, an unknown escape and anything after the value are all errors.
    for (const Case& c : {Case{"", false}, Case{"{", false}, Case{"{\"a\":}", false}, Case{"[1,]", false},
                          Case{"{\"a\":1}x", false}, Case{"\"open", false}, Case{"{a:1}", false},
                          Case{"[01x]", false}, Case{"\"\\q\"", false}, Case{deep, false}, Case{limit, true},
                          Case{"42", true}, Case{"\"just text\"", true}}) {
        engine::Log::Capture log;
        const jsonValue v = CommonFunction::ResolveJson(c.text);
        // The failure message shows 20 characters at most, because the deep text is 200000 long.
        EXPECT_EQ(log.Count("CommonFunction.ResolveJson: not a JSON text"), c.good ? 0u : 1u) << c.text.substr(0, 20);
        if (!c.good) {
            // A failed read is still a map, so callers can look up members by name without
            // checking first.
            EXPECT_TRUE(v.IsMap()) << c.text.substr(0, 20);
            EXPECT_EQ(v.size(), 0u);
        }
    }
}

TEST(MapLines, LoadTxtFromDictionaryListReadsEveryLine) {
    const auto root = std::filesystem::temp_directory_path() / ("stoneridge-maplines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "TextAsset");
    std::ofstream(root / "TextAsset/Lines.txt") << "{{id = a},{n = 1}}\n{{id = b}}\nnot a map";
    // Asset names are looked up under these roots, which are shared by the process; the empty list
    // near the end undoes this. The name is given without ".txt".
    engine::AssetLoader::SetRoots({root.string()});
    const std::vector<TextMap> lines = CommonFunction::LoadTxtFromDictionaryList("TextAsset/Lines");
    // A line that is not a map gives an empty map and is not left out, so the index in the result
    // matches the line in the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Show(lines[0]), "[id|a][n|1]");
    EXPECT_EQ(Show(lines[1]), "[id|b]");
    EXPECT_TRUE(lines[2].empty());
    engine::Log::Capture log;
    EXPECT_TRUE(CommonFunction::LoadTxtFromDictionaryList("TextAsset/Missing").empty());
    engine::AssetLoader::SetRoots({});
    std::filesystem::remove_all(root);
}

struct Tunable : engine::Component {
    int m_Count = 0;
    float m_Speed = 0.0f;
    bool m_On = false;
    std::string m_Name;
    // The one field of a type that ReSolveValue does not set.
    glm::vec3 m_Where{0.0f};
};

TEST(Fields, ReSolveValueSetsSimpleFieldsByTheConversions) {
    // ReSolveValue finds members through this registration, by the names given here, so without it
    // the component would not be changed.
    engine::ComponentRegistry::Instance()
        .Register<Tunable>("Tunable")
        .Field("m_Count", &Tunable::m_Count)
        .Field("m_Speed", &Tunable::m_Speed)
        .Field("m_On", &Tunable::m_On)
        .Field("m_Name", &Tunable::m_Name)
        .Field("m_Where", &Tunable::m_Where);
    engine::Application app{"Game"};
    Tunable* t = app.scene().CreateObject("tunable")->AddComponent<Tunable>();
    MyDebug::SetSwitch([] { return true; });
    {
        engine::Log::Capture log;
        // The unknown name and the vector field are passed over without a log line.
        CommonFunction::ReSolveValue(t, {{"m_Count", "12"}, {"m_Speed", "2.5"}, {"m_On", "1"}, {"m_Name", "城 1"},
                                         {"m_Where", "1,2,3"}, {"m_Unknown", "5"}});
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_EQ(t->m_Count, 12);
    EXPECT_FLOAT_EQ(t->m_Speed, 2.5f);
    EXPECT_TRUE(t->m_On);
    EXPECT_EQ(t->m_Name, "城 1");
    EXPECT_EQ(t->m_Where, glm::vec3(0.0f));  // not a simple field: skipped
    {
        engine::Log::Capture log;
        CommonFunction::ReSolveValue(t, {{"m_Count", "12a"}, {"m_On", "true"}, {"m_Speed", "x"}});
        // A refused conversion still writes its result: the 12 set before is replaced by 0.
        EXPECT_EQ(t->m_Count, 0);
        EXPECT_FALSE(t->m_On);
        EXPECT_EQ(t->m_Speed, 0.0f);
        // One line for "12a" and one for "x". The bool conversion takes "true" as false without
        // reporting it.
        EXPECT_EQ(log.lines().size(), 2u);  // the conversions' own lines
    }
    MyDebug::SetSwitch(nullptr);
    CommonFunction::ReSolveValue(nullptr, {{"m_Count", "1"}});
    // The registry outlives this test, so the entry must go; it also sets up the next check, where
    // 7 must not arrive.
    engine::ComponentRegistry::Instance().Unregister("Tunable");
    CommonFunction::ReSolveValue(t, {{"m_Count", "7"}});  // an unregistered type: nothing
    EXPECT_EQ(t->m_Count, 0);
}

TEST(ClockTexts, GetTimeTable) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The text is for a clock eight hours ahead of UTC, so 0 reads 08:00 and 16 hours reach
    // midnight of the next day. 951782400 is the start of 2000-02-29 in UTC; less the eight hours
    // and plus one day it must give 03-01. The extreme values must give a text without overflowing
    // when the eight hours are added.
    for (Case c : {Case{0, "01-01 08:00"}, Case{59, "01-01 08:00"}, Case{16 * 3600, "01-02 00:00"},
                   Case{-8 * 3600, "01-01 00:00"}, Case{1700000000, "11-15 06:13"},
                   Case{951782400 - 8 * 3600 + 86400, "03-01 00:00"},  // 2000-02-29 was a day
                   Case{INT64_MAX, "12-31 23:59"}, Case{INT64_MIN, "01-01 08:00"}}) {
        EXPECT_EQ(CommonFunction::GetTime2(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(CommonFunction::GetTime(c.seconds), std::string("[b]") + c.text) << c.seconds;
    }
}

TEST(ClockTexts, SystemTimeIsTheLocalWallClock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The expected value is UTC seconds plus the zone's offset: one hour east of UTC it is 3600
    // more than time() returns.
    const std::int64_t expected = static_cast<std::int64_t>(now) + local.tm_gmtoff;
    // The clock is read twice, and a second may pass between the readings.
    EXPECT_NEAR(static_cast<double>(CommonFunction::GetSystemTime()), static_cast<double>(expected), 2.0);
}

TEST(ClockTexts, DeltaGameTimeCountsFromUnscaledTime) {
    engine::Time::Reset();
    engine::Time::SetTimeScale(0.0f);  // game time stands still; the delta still runs
    // Puts the unscaled time at 10 seconds, so a target of 75 is 65 away.
    engine::Time::BeginFrame(10.0f);
    engine::Time::EndFrame();
    EXPECT_DOUBLE_EQ(CommonFunction::DeltaGameTime(75.0), 65.0);
    struct Case {
        double target;
        const char* text;
    };
    // Parts of a second are cut off: 75.9 - 10 = 65.9 shows as 00:01:05. Past targets and NaN show
    // zero. A huge target is held at the largest int, 2147483647, and dropping its 24855 whole
    // days leaves 11647 seconds, which is 03:14:07.
    for (Case c : {Case{75.9, "00:01:05"}, Case{10.0, "00:00:00"}, Case{9.0, "00:00:00"}, Case{3610.0, "01:00:00"},
                   Case{1e300, "03:14:07"}, Case{-1e300, "00:00:00"}, Case{std::nan(""), "00:00:00"}}) {
        EXPECT_EQ(CommonFunction::DeltaGameTimeDes(c.target), c.text) << c.target;
    }
    // The clock is shared as well, and a scale left at 0 would stop game time for the tests that
    // follow.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::Reset();
}

}  // namespace
