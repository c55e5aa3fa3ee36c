// JsonText: the shared parse refuses text nested deeper than the limit before building a
// document, counts only real brackets (not those in strings or comments), and reports bad
// text with the parser's reason instead of throwing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonText.h"

namespace {

using engine::JsonText;

// Builds JSON texts of a chosen nesting depth and runs them through both parse functions, which
// must agree on success and on the exact error. Nested repeats the opening text, adds the inner
// text and repeats the closing text, so an empty closing text leaves the brackets open. The table
// feeds one parameterized test, and two plain tests check DeeperThan and key order directly.
std::string Nested(std::size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// The expected messages below spell out 256, so a change of the limit needs those strings changed
// too.
const std::size_t kLimit = JsonText::kMaxDepth;

// The name becomes part of the test's name, so it must be unique and alphanumeric; error is
// matched as a substring.
struct Case {
    const char* name;
    std::string text;
    bool comments;
    const char* error;  // null: parses
};

// The limit itself is accepted and one level more is refused. Objects and arrays count alike: one
// object around 255 arrays makes 256. The unclosed text is also bad syntax, yet must be refused
// for its depth.
const Case kCases[] = {
    {"ArraysAtTheLimit", Nested(kLimit, "[", "", "]"), false, nullptr},
    {"ArraysOneTooDeep", Nested(kLimit + 1, "[", "", "]"), false, "nested deeper than 256 levels"},
    {"AHundredThousandArrays", Nested(100000, "[", "", "]"), false, "nested deeper than 256 levels"},
    {"AnUnclosedHundredThousand", Nested(100000, "[", "", ""), false, "nested deeper than 256 levels"},
    {"ObjectsOneTooDeep", Nested(kLimit + 1, "{\"a\":", "1", "}"), false, "nested deeper than"},
    {"ObjectsAtTheLimit", "{\"a\":" + Nested(kLimit - 1, "[", "", "]") + "}", false, nullptr},
    {"DeepInsideALevelField",
     "{\"m_Buildings\": [{\"id\": 1, \"m_Pos\": " + Nested(100000, "[", "0", "]") + "}]}", false,
     "nested deeper than"},
    {"BracketsInAString", "{\"s\": \"" + Nested(100000, "[", "", "") + "\"}", false, nullptr},
    {"EscapedQuoteKeepsTheString", "[\"\\\"" + Nested(kLimit + 5, "{", "", "") + "\"]", false, nullptr},
    {"BracketsInComments", "// " + Nested(kLimit + 5, "[", "", "") + "\n/* " + Nested(kLimit + 5, "{", "", "") +
                               " */ {\"a\": 1}", true, nullptr},
    {"CommentsRefusedWhenNotAllowed", "// note\n{\"a\": 1}", false, "invalid JSON"},
    {"NotJson", "{\"a\": }", false, "invalid JSON"},
    {"Truncated", "{\"amount\": 50,", false, "invalid JSON"},
    {"Empty", "", false, "invalid JSON"},
};

// Test names only in gtest's output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class JsonTextCase : public testing::TestWithParam<Case> {};

TEST_P(JsonTextCase, ParsesOrRefusesWithItsReason) {
    const Case& c = GetParam();
    const auto plain = JsonText::Parse(c.text, c.comments);
    const auto ordered = JsonText::ParseOrdered(c.text, c.comments);
    if (!c.error) {
        EXPECT_TRUE(plain) << plain.error();
        EXPECT_TRUE(ordered) << ordered.error();
        if (plain) {
            // Dumping visits the whole document, so the deepest accepted nesting is walked as well
            // as parsed.
            EXPECT_EQ(plain->dump(), nlohmann::json::parse(plain->dump()).dump());  // walkable
        }
        // The checks below need a refused text and a non-null c.error.
        return;
    }
    ASSERT_FALSE(plain);
    ASSERT_FALSE(ordered);
    EXPECT_NE(plain.error().find(c.error), std::string::npos) << plain.error();
    EXPECT_EQ(plain.error(), ordered.error());
    EXPECT_EQ(plain.error().find('\n'), std::string::npos) << "one line: " << plain.error();
    // Some refused texts are over 100000 characters long, so an error that echoed its input would
    // fail here.
    EXPECT_LT(plain.error().size(), 300u) << "the reason does not quote the whole text";
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonTextCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(JsonText, DeeperThanCountsTheDeepestBranchNotTheTotal) {
    // Many siblings at depth 2 are not depth 300.
    std::string wide = "[";
    // Gives [[],[],...]: the outer array is level 1 and its 300 siblings are level 2, so the text
    // is deeper than 1 but not than 2.
    for (int i = 0; i < 300; ++i) wide += std::string(i ? "," : "") + "[]";
    wide += "]";
    EXPECT_FALSE(JsonText::DeeperThan(wide, 2));
    EXPECT_TRUE(JsonText::DeeperThan(wide, 1));
    EXPECT_FALSE(JsonText::DeeperThan("1", 0));
}

TEST(JsonText, OrderedKeepsTheWrittenOrder) {
    const auto doc = JsonText::ParseOrdered("{\"b\": 1, \"a\": 2}");
    ASSERT_TRUE(doc);
    // A plain nlohmann::json object sorts its keys and would begin with "a".
    EXPECT_EQ(doc->begin().key(), "b");
}

}  // namespace
