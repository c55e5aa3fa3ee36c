// Conversions, map texts, CSV lines, duration texts and data-folder files.
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {

// Used on both sides of a comparison, so a failure prints the two maps in readable form and a
// difference in order counts as well.
std::string Show(const TextMap& m) {
    std::string s;
    for (const auto& [k, v] : m) s += "[" + k + "|" + v + "]";
    return s;
}

// ConvertInt puts the refused text right after this prefix, so tests append the input, such as
// "12a", to get the full message.
const char* kIntError = "--(⊙︿⊙)--<string>强转<int>失败  string = ";

// Bad data is reported whatever the log switch says: switched off, as in a release build
// whose developer record leaves isLog false, each refused conversion still writes its one
// line, at the error level.
TEST(Convert, ARefusedConversionIsReportedWithTheLogSwitchedOff) {
    // The switch is process-wide, so the test puts it back with nullptr when it is done.
    MyDebug::SetSwitch([] { return false; });
    // Pairs a conversion with the text its line must contain. The results are thrown away here
    // because the tests below check the values.
    const struct {
        std::function<void()> convert;
        std::string line;
    } cases[] = {
        {[] { (void)CommonFunction::ConvertInt("12a"); }, std::string(kIntError) + "12a"},
        {[] { (void)CommonFunction::ConvertUint("abc"); }, "--(⊙︿⊙)--<string>强转<uint>失败"},
        {[] { (void)CommonFunction::Convertfloat("abc"); }, "--(⊙︿⊙)--<string>强转<float>失败"},
        {[] { (void)CommonFunction::ConvertDouble("abc"); }, "--(⊙︿⊙)--<string>强转<double>失败"},
        {[] { (void)CommonFunction::Convertfloat2(std::any(true)); }, "--(⊙︿⊙)--<obj>强转<float>失败"},
    };
    for (const auto& c : cases) {
        engine::Log::Capture capture;
        c.convert();
        // Stops the test if no line came, because the next checks index the first line.
        ASSERT_EQ(capture.lines().size(), 1u) << c.line;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error) << c.line;
        // Looks for the text inside the line, since the log may put more around it.
        EXPECT_NE(capture.lines()[0].text.find(c.line), std::string::npos) << capture.lines()[0].text;
    }
    MyDebug::SetSwitch(nullptr);
}

TEST(Convert, IntTable) {
    // The conversion's line is a switched log line: on, whatever the build's default.
    MyDebug::SetSwitch([] { return true; });
    struct Case {
        const char* text;
        int value;
        bool logs;
    };
    // Empty text is a quiet 0, but text of blanks only is an error. Blanks around a number are
    // accepted, as is a leading plus. 99999999999 does not fit an int and gives 0 with a line,
    // while 2147483647, the largest int, still passes.
    for (Case c : {Case{"", 0, false}, Case{"12", 12, false}, Case{" -7 ", -7, false}, Case{"+3", 3, false},
                   Case{"12a", 0, true}, Case{"1.5", 0, true}, Case{"  ", 0, true}, Case{"99999999999", 0, true},
                   Case{"--1", 0, true}, Case{"2147483647", 2147483647, false}}) {
        engine::Log::Capture capture;
        EXPECT_EQ(CommonFunction::ConvertInt(c.text), c.value) << c.text;
        EXPECT_EQ(capture.Contains(std::string(kIntError) + c.text), c.logs) << c.text;
    }
    MyDebug::SetSwitch(nullptr);
}

TEST(Convert, FloatsLongsBytesBools) {
    engine::Log::Capture capture;
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat(" 1.5 "), 1.5f);
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat("-2e3"), -2000.0f);
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat(".25"), 0.25f);
    // Checked before the first bad input, so it shows that the three good texts wrote nothing.
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_EQ(CommonFunction::Convertfloat(""), 0.0f);  // the empty text is bad here
    EXPECT_EQ(CommonFunction::Convertfloat("abc"), 0.0f);
    // Hexadecimal is refused, although the C library's strtof would read this as 16.
    EXPECT_EQ(CommonFunction::Convertfloat("0x10"), 0.0f);
    // One line each for "", "abc" and "0x10".
    EXPECT_EQ(capture.Count("--(⊙︿⊙)--<string>强转<float>失败"), 3u);
    EXPECT_DOUBLE_EQ(CommonFunction::ConvertDouble("3.25"), 3.25);
    // Larger than any 32-bit value, so this fails if the number passes through an int on the way.
    EXPECT_EQ(CommonFunction::ConvertLong("9000000000"), 9000000000LL);
    EXPECT_EQ(CommonFunction::ConvertLong("x"), 0);
    EXPECT_EQ(CommonFunction::ConvertByte("255"), 255);
    EXPECT_EQ(CommonFunction::ConvertByte("256"), 0);
    // A minus sign gives 0 and does not wrap around to 4294967295.
    EXPECT_EQ(CommonFunction::ConvertUint("-1"), 0u);
    EXPECT_TRUE(CommonFunction::ConvertBool("1"));
    // Only the exact text "1" is true: words are not understood and blanks are not trimmed, unlike
    // in the number conversions.
    EXPECT_FALSE(CommonFunction::ConvertBool("true"));
    EXPECT_FALSE(CommonFunction::ConvertBool(" 1"));
}

TEST(Convert, FromObjects) {
    // std::any remembers the exact type, so each literal picks a different case: 5 is an int and
    // 9LL a long long. The text is wrapped in std::string because a bare literal would be stored
    // as a const char*.
    EXPECT_EQ(CommonFunction::ConvertInt2(std::any(5)), 5);
    EXPECT_EQ(CommonFunction::ConvertInt2(std::any(std::string("8"))), 8);
    EXPECT_EQ(CommonFunction::ConvertInt2(std::any(9LL)), 9);
    EXPECT_EQ(CommonFunction::ConvertInt2(std::any()), 0);
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat2(std::any(2.5f)), 2.5f);
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat2(std::any(3)), 3.0f);
    EXPECT_FLOAT_EQ(CommonFunction::Convertfloat2(std::any(std::string("0.5"))), 0.5f);
    engine::Log::Capture capture;
    // A bool is not turned into 1: it is reported as a wrong format and gives 0.
    EXPECT_EQ(CommonFunction::Convertfloat2(std::any(true)), 0.0f);
    EXPECT_TRUE(capture.Contains("输入格式不对"));
}

TEST(MapText, WritesAndReadsBack) {
    const TextMap map{{"a", "1"}, {"b", "2"}};
    // Each pair becomes "{key = value}", the pairs are joined by commas, and one more pair of
    // braces goes around the whole.
    EXPECT_EQ(CommonFunction::DictionaryToString(map), "{{a = 1},{b = 2}}");
    EXPECT_EQ(CommonFunction::StringToDictionary("{{a = 1},{b = 2}}"), map);
    EXPECT_EQ(CommonFunction::DictionaryToString(TextMap{}), "{}");
    // A null map gives empty text and an empty map gives "{}", so the two stay distinguishable in
    // the output.
    EXPECT_EQ(CommonFunction::DictionaryToString(nullptr), "");
    EXPECT_EQ(CommonFunction::StringToDictionary("{{a = 1}}"), (TextMap{{"a", "1"}}));
}

TEST(MapText, ReaderEdgeCases) {
    struct Case {
        const char* text;
        TextMap expected;
    };
    // The first " = " separates key from value, which lets a value contain another one. A piece
    // without it is skipped and reading goes on with the next. When a key comes twice, the later
    // value wins.
    const Case cases[] = {
        {"", {}},
        {"{}", {}},
        {"{{id = x = y},{size = 3}}", {{"id", "x = y"}, {"size", "3"}}},  // a value holding " = "
        {"{{a = 1},{nokey},{b = 2}}", {{"a", "1"}, {"b", "2"}}},
        {"{{a = 1},{a = 9}}", {{"a", "9"}}},
        {"{{ = 1},{b = 2}}", {{"", "1"}, {"b", "2"}}},  // " = " past index 0: an empty key
        {" = 1},{b = 2}}", {{"b", "2"}}},              // " = " at index 0: skipped
        {"{= 1}", {}},  // too short for a key: skipped, never read out of range
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(CommonFunction::StringToDictionary(c.text)), Show(c.expected)) << c.text;
}

TEST(Texts, SplitAndCsv) {
    using V = std::vector<std::string>;
    // Empty pieces are kept, including the one after the last separator, so three separators give
    // four pieces. Empty text is the exception and gives no piece at all.
    EXPECT_EQ(CommonFunction::SplitFromStringList("a||b|", "|"), (V{"a", "", "b", ""}));
    EXPECT_TRUE(CommonFunction::SplitFromStringList("", "|").empty());
    // Here the empty piece between the commas is dropped, but "x" stays in the list as 0, so a bad
    // number still takes up a place.
    EXPECT_EQ(CommonFunction::SplitFromList("1,,2,x", ","), (std::vector<int>{1, 2, 0}));
    struct Case {
        const char* line;
        V fields;
    };
    // A comma inside quotes belongs to the field and the quotes are removed. A comma at the end
    // adds an empty field. A quote that is never closed runs to the end of the line, so "open,x"
    // is one field.
    for (const Case& c : {Case{"a,b,c", {"a", "b", "c"}}, Case{"\"x,y\",z", {"x,y", "z"}},
                          Case{"1,\"hello, world\"", {"1", "hello, world"}}, Case{"a,", {"a", ""}},
                          Case{"\"q\"", {"q"}}, Case{"\"open,x", {"open,x"}}})
        EXPECT_EQ(CommonFunction::ResolveCSV(c.line), c.fields) << c.line;
}

TEST(Texts, SmallFormats) {
    // Fills up with zeros on the left to eight characters; longer text is returned whole.
    EXPECT_EQ(CommonFunction::Static_字段不长度("123"), "00000123");
    EXPECT_EQ(CommonFunction::Static_字段不长度("123456789"), "123456789");
    // Reverses the order of the two-character pairs: ab cd ef gh becomes gh ef cd ab. Text of
    // another length comes back unchanged.
    EXPECT_EQ(CommonFunction::Static_格式化长度为8的数字("abcdefgh"), "ghefcdab");
    EXPECT_EQ(CommonFunction::Static_格式化长度为8的数字("abc"), "abc");
    std::string k, v;
    // Splits at the first "=" and trims both sides, so the second "=" stays in the value.
    CommonFunction::ResolveKeyValue(" a = b=c ", k, v);
    EXPECT_EQ(k, "a");
    EXPECT_EQ(v, "b=c");
    // k and v still hold the last answer here, so this also shows that v is cleared when there is
    // no "=".
    CommonFunction::ResolveKeyValue("no pair", k, v);
    EXPECT_EQ(k, "no pair");
    EXPECT_EQ(v, "");
    // 0.5 * 255 = 127.5 is cut down to 127, which is 7f. Alpha is not written.
    EXPECT_EQ(CommonFunction::ConvertColorToString({1.0f, 0.5f, 0.0f, 0.3f}), "[ff7f00]");
    // The way back gives 127 / 255, a little under 0.5, and sets alpha to 1 whatever it was
    // before. Digits that are not hexadecimal give opaque white.
    EXPECT_EQ(CommonFunction::ConvertStringToColor("[ff7f00]"), glm::vec4(1.0f, 127 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(CommonFunction::ConvertStringToColor("[zz0000]"), glm::vec4(1.0f));
    // Writes lower-case hexadecimal, filled with zeros to two digits unless a width is given.
    EXPECT_EQ(CommonFunction::IntToString(10), "0a");
    EXPECT_EQ(CommonFunction::IntToString(7, 3), "007");
    // Makes the text exactly as long as asked: longer text is cut and shorter text gets blanks on
    // the right.
    EXPECT_EQ(CommonFunction::FormatString(std::any(std::string("abcdef")), 3), "abc");
    EXPECT_EQ(CommonFunction::FormatString(std::any(12), 4), "12  ");
    // The last two escapes are a surrogate pair and must be joined into one character; converted
    // one by one they would not be valid UTF-8.
    EXPECT_EQ(CommonFunction::Static_Unicode2String("\\u5173\\u5361 \\uD83D\\uDE00"), "关卡 😀");
    EXPECT_EQ(CommonFunction::ListOrderbyDescending({3, 1, 3, 2}), (std::vector<int>{3, 3, 2, 1}));
    // Every character other than "1" counts as false, letters included.
    EXPECT_EQ(CommonFunction::StringToBoolList("1a0"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(CommonFunction::BoolListToString({true, false}), "10");
}

TEST(Durations, ClockTexts) {
    struct Case {
        int seconds;
        const char* short_;
        const char* long_;
    };
    // Negative time is shown as zero. The short form adds hours only from 3600 on: 3725 = 3600 + 2
    // * 60 + 5 gives 01:02:05. Exactly one day still reads 24:00:00, but beyond that the whole day
    // is dropped, so 86401 shows one second.
    for (Case c : {Case{-1, "00:00", "00:00:00"}, Case{59, "00:59", "00:00:59"}, Case{75, "01:15", "00:01:15"},
                   Case{3600, "01:00:00", "01:00:00"}, Case{3725, "01:02:05", "01:02:05"},
                   Case{86400, "24:00:00", "24:00:00"}, Case{86401, "00:01", "00:00:01"}}) {
        EXPECT_EQ(CommonFunction::IntChooseTime2(c.seconds), c.short_) << c.seconds;
        EXPECT_EQ(CommonFunction::IntChooseTime(c.seconds), c.long_) << c.seconds;
    }
}

TEST(Paths, PieceFunctions) {
    // Drops the last piece, where either a backslash or a double slash separates. A path without a
    // separator comes back whole.
    EXPECT_EQ(CommonFunction::Static_GetFolderByPaht("a\\b\\c.txt"), "a\\b");
    EXPECT_EQ(CommonFunction::Static_GetFolderByPaht("a//b//c.txt"), "a//b");
    EXPECT_EQ(CommonFunction::Static_GetFolderByPaht("plain"), "plain");
    EXPECT_EQ(CommonFunction::Static_GetNameByPath("a\\b\\c.txt"), "c.txt");
    // A single slash is not a separator for this function, and without one it returns nothing.
    EXPECT_EQ(CommonFunction::Static_GetNameByPath("a/b"), "");
    EXPECT_EQ(CommonFunction::Static_WithOutExtension("Level/City01.asset"), "Level/City01");
    EXPECT_EQ(CommonFunction::Static_WithOutExtension("none"), "none");
    // A backslash turns into a double slash, and a run of four slashes shrinks to two.
    EXPECT_EQ(CommonFunction::Static_ChangePath("a\\b////c//d"), "a//b//c//d");
}

TEST(Files, StoreRoundTripAndMissingFile) {
    const std::string name = "/LocalAssetBundleVersion.txt";
    // A file left by an earlier run would make the check for a missing file fail.
    std::filesystem::remove(engine::Paths::DataFolder() + name);
    EXPECT_TRUE(CommonFunction::Static_ReadTxtFromStore(name).empty());
    // The empty line in the middle must survive the round trip, and the last line checks text
    // outside ASCII.
    const std::vector<std::string> lines{"{{id = a},{md5 = 1}}", "", "中文"};
    ASSERT_TRUE(CommonFunction::Static_SaveTxtToStore(name, lines));
    EXPECT_EQ(CommonFunction::Static_ReadTxtFromStore(name), lines);
    std::ifstream raw(engine::Paths::DataFolder() + name, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(raw)), {});
    // Lines are joined by "\r\n" with nothing after the last one. The reader has to take the "\r"
    // off again, or the comparison above would fail.
    EXPECT_EQ(content, "{{id = a},{md5 = 1}}\r\n\r\n中文");
}

TEST(Files, Md5) {
    std::istringstream empty(""), abc("abc");
    // The published MD5 digests for empty input and for "abc", written as lower-case hexadecimal.
    EXPECT_EQ(CommonFunction::FileMD5(empty), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CommonFunction::FileMD5(abc), "900150983cd24fb0d6963f7d28e17f72");
    std::istringstream sized("12345");
    EXPECT_EQ(CommonFunction::FileSize(sized), 5);
}

}  // namespace
