// End-to-end: the automation interface fed what a broken script or a fuzzer sends (random
// bytes, invalid UTF-8, 1 MB lines, numbers out of range) answers every line with one
// JSON line, stays alive and keeps its game time finite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "tests/e2e/GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

class AutomationInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.running()); }
    // Sends a line and checks that its answer is one valid JSON object with an ok flag;
    // returns it (null when there was none).
    json Answer(const std::string& line) {
        const std::optional<std::string> raw = game.SendRaw(line, 30);
        EXPECT_TRUE(raw) << "no answer to " << Shown(line);
        EXPECT_TRUE(game.Alive()) << "died on " << Shown(line);
        if (!raw) return nullptr;
        const json j = json::parse(*raw, nullptr, false);  // strict: invalid UTF-8 is refused
        EXPECT_TRUE(j.is_object() && j.contains("ok") && j["ok"].is_boolean()) << Shown(*raw) << " for " << Shown(line);
        EXPECT_LT(raw->size(), 2000u) << "for " << Shown(line);
        return j.is_discarded() ? json(nullptr) : j;
    }
    // The start of a line, its bytes in hex, for failure messages.
    static std::string Shown(const std::string& line) {
        std::string out;
        char hex[4];
        for (std::size_t i = 0; i < line.size() && i < 24; ++i) {
            std::snprintf(hex, sizeof hex, "%02x ", static_cast<unsigned char>(line[i]));
            out += hex;
        }
        return out + "(" + std::to_string(line.size()) + " bytes)";
    }
    void ExpectAliveWithFiniteTime() {
        const json state = Answer("state");
        ASSERT_EQ(state["ok"], true) << state.dump();
        ASSERT_TRUE(state["time"].is_number()) << state.dump();
        EXPECT_TRUE(std::isfinite(state["time"].get<double>()));
        EXPECT_TRUE(std::isfinite(state["timeScale"].get<double>()));
        EXPECT_EQ(Answer("frames 1")["ok"], true);
    }
    GameProcess game{{}, e2e::kDemoExecutable};
};

TEST_F(AutomationInputTest, RandomBytesGetOneJsonAnswerPerLine) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 120);
    // Some lines are pure noise; others start with a command so that noise reaches the
    // argument parsers. A line must not be blank or a comment (those get no answer) and
    // must not write files or quit.
    const char* words[] = {"frames", "touch down", "touch move", "touch up", "click", "key", "text",
                           "find", "state", "resize", "timescale", "zz"};
    for (int i = 0; i < 400; ++i) {
        std::string line = i % 2 ? std::string(words[i / 2 % std::size(words)]) + " " : std::string("q");
        for (int n = length(random); n > 0; --n) {
            const char c = static_cast<char>(byte(random));
            if (c != '\n') line += c;
        }
        Answer(line);
        if (HasFailure()) return;  // one broken line is enough to read
    }
    ExpectAliveWithFiniteTime();
}

TEST_F(AutomationInputTest, InvalidUtf8AndHugeLinesAreAnsweredWithShortValidEchoes) {
    const std::string huge(1 << 20, 'x');
    const std::string lines[] = {"click \xc3\x28", "\xff\xfe\xfd", "key \xc0\xaf", "find \xed\xa0\x80",
                                 "touch down \xf4\x90\x80\x80 1", "text \xe5\x85", huge, "click Canvas/" + huge,
                                 "frames " + std::string(1 << 20, '7'), "screenshot /dev/full"};
    for (const std::string& line : lines) {
        Answer(line);
        if (HasFailure()) return;
    }
    EXPECT_EQ(Answer("click \xc3\x28")["ok"], false);
    EXPECT_NE(Answer("screenshot /dev/full").value("error", "").find("/dev/full"), std::string::npos);
    ExpectAliveWithFiniteTime();
}

TEST_F(AutomationInputTest, NumbersOutOfRangeAreRefusedAndChangeNothing) {
    ASSERT_EQ(Answer("frames 1")["ok"], true);  // a frame to take screenshots of
    json before = Answer("state");
    for (const char* line : {"touch down NaN 100", "touch down inf -inf", "timescale NaN", "timescale -2",
                             "frames 1 1e30", "frames 1000000000", "frames 99999999999", "frames 1.5",
                             "resize 100000 100000", "resize 540.5 960"}) {
        const json j = Answer(line);
        EXPECT_EQ(j["ok"], false) << line;
        EXPECT_FALSE(j.value("error", "").empty()) << line;
    }
    json after = Answer("state");
    EXPECT_EQ(after["frame"], before["frame"]);
    EXPECT_EQ(after["time"], before["time"]);
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_EQ(after["screen"], before["screen"]);
    // The next screenshot is of the size in effect.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("stoneridge-e2e-" + std::to_string(getpid()) + "-range.png")).string();
    json shot = Answer("screenshot " + file);
    std::filesystem::remove(file);
    ASSERT_EQ(shot["ok"], true) << shot.dump();
    EXPECT_EQ(shot["width"], before["screen"]["width"]);
    ExpectAliveWithFiniteTime();
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
