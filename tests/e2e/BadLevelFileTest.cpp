// End-to-end: `--level-file` with a level the game cannot play. The executable refuses it
// without crashing and says why: the reader's or the check's reason, naming the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds level texts as strings and runs the game's executable on each through the shell. Each
// case writes its text to a file in a folder of its own, gathers the child's output to its end,
// then checks the exit status and looks for the refusal among the output lines.
std::string Nested(std::size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// `pos` is pasted in as raw JSON, so a case can put a text of any shape there, such as 100000
// nested brackets.
std::string Building(int id, int team, const std::string& pos = "[0, 0, 0]") {
    return "{\"team\": " + std::to_string(team) + ", \"type\": 0, \"id\": " + std::to_string(id) +
           ", \"startScore\": 10, \"maxScore\": 60, \"isMystery\": false, \"isFlying\": false, \"m_Pos\": " + pos + "}";
}

std::string City(const std::string& buildings) { return "{\"m_Buildings\": [" + buildings + "]}"; }

struct Case {
    const char* name;
    std::string level;
    const char* reason;  // in the refusal
};

const Case kCases[] = {
    {"DeeplyNestedField", City(Building(1, 1, Nested(100000, "0")) + ", " + Building(2, 2)),
     "nested deeper than 256 levels"},
    {"RepeatedIds", City(Building(1, 1) + ", " + Building(1, 2)), "building ids must be unique and within 0 to 999: 1"},
    {"IdOutOfRange", City(Building(1, 1) + ", " + Building(1000, 2)), "1000 (outside 0 to 999)"},
    {"TeamWithoutColours", City(Building(1, 1) + ", " + Building(2, 99)), "team 99"},
    {"NotJson", "{\"m_Buildings\": [", "is not JSON"},
    {"NoBuildingList", "{\"m_Robots\": []}", "no building list"},
};

// Test names only in gtest's output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BadLevelFile : public testing::TestWithParam<Case> {};

TEST_P(BadLevelFile, IsRefusedWithItsReason) {
    const Case& c = GetParam();
    const fs::path folder = fs::temp_directory_path() / ("stoneridge-e2e-" + std::to_string(getpid()) + "-" + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path level = folder / "Bad.asset";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the child reads it.
    std::ofstream(level) << c.level;

    // The quotes keep paths with spaces whole, and 2>&1 brings the error stream into the pipe,
    // which would otherwise carry standard output alone.
    const std::string command = std::string("'") + STONERIDGE_EXECUTABLE + "' --headless --data-dir '" +
                                (folder / "data").string() + "' --level-file '" + level.string() + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the child and returns a wait status, not the exit code, hence the macros
    // below.
    const int status = pclose(pipe);

    ASSERT_TRUE(WIFEXITED(status)) << "the game died: " << out.substr(0, 2000);
    EXPECT_EQ(WEXITSTATUS(status), 2) << out.substr(0, 2000);
    // One line of the game's refusal carries both the file and the reason.
    bool said = false;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        // A last line without a newline ends with the text; start then passes the size and the
        // loop stops.
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        said |= line.find(level.string()) != std::string::npos && line.find(c.reason) != std::string::npos;
        start = end + 1;
    }
    EXPECT_TRUE(said) << "no line names " << level << " and \"" << c.reason << "\" in:\n" << out.substr(0, 2000);
    fs::remove_all(folder);
}

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, BadLevelFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
