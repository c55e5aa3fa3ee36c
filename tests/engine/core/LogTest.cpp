// The log file in the data folder stays bounded: a file at its cap, found at open or
// reached while lines are written, moves to "<name>.1" and a fresh one begins, so many
// sessions never take more than twice the cap and the newest lines are always kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

// Writes through the static Log into a temporary folder and then reads back what is on disk. SetUp
// makes the folder empty and quiets stderr, and TearDown undoes both, because Log's settings
// outlive a single test. The tests close the file before they read or measure it, so that they see
// finished output.
class LogFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("stoneridge-log-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = (folder_ / "game.log").string();
        Log::SetStderrLevel(LogLevelOff());
    }
    void TearDown() override {
        // Closes the file even when a failed ASSERT left the test early, before its folder is
        // removed.
        Log::CloseFile();
        Log::SetStderrLevel(engine::LogLevel::Info);
        fs::remove_all(folder_);
    }
    static engine::LogLevel LogLevelOff() { return static_cast<engine::LogLevel>(99); }
    // Binary mode keeps the byte counts exact. A file that cannot be opened reads as empty text.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::uintmax_t OnDisk() const {
        std::uintmax_t total = 0;
        for (const auto& e : fs::directory_iterator(folder_)) total += e.file_size();
        return total;
    }
    fs::path folder_;
    std::string file_;
};

TEST_F(LogFile, SessionsBelowTheCapAppend) {
    ASSERT_TRUE(Log::OpenFile(file_, 1000));
    Log::Info("first session");
    Log::CloseFile();
    ASSERT_TRUE(Log::OpenFile(file_, 1000));
    Log::Info("second session");
    Log::CloseFile();
    EXPECT_EQ(Read(file_), "[I] first session\n[I] second session\n");
    EXPECT_FALSE(fs::exists(file_ + ".1"));
}

TEST_F(LogFile, AFileAtTheCapIsMovedAsideAtOpen) {
    // The temporary stream closes at the end of the statement, so all 1000 bytes are on disk
    // before OpenFile looks. The size equals the cap, which already counts as full.
    std::ofstream(file_) << std::string(1000, 'x');
    std::ofstream(file_ + ".1") << "older";
    ASSERT_TRUE(Log::OpenFile(file_, 1000));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_EQ(Read(file_), "[I] fresh\n");
    EXPECT_EQ(Read(file_ + ".1"), std::string(1000, 'x')) << "the older copy is replaced";
}

TEST_F(LogFile, LinesPastTheCapRotateWithinASession) {
    ASSERT_TRUE(Log::OpenFile(file_, 100));
    // Ten lines of 11 bytes and twenty of 12 make 350 bytes, more than two files of 100 can hold,
    // so the oldest lines must be lost.
    for (int i = 0; i < 30; ++i) Log::Info("line " + std::to_string(i));  // 11 or 12 bytes each
    Log::CloseFile();
    const std::string now = Read(file_), before = Read(file_ + ".1");
    EXPECT_LE(now.size(), 100u);
    EXPECT_LE(before.size(), 100u);
    EXPECT_NE(now.find("[I] line 29\n"), std::string::npos) << "the newest line is kept";
    EXPECT_NE(before.find("line 2"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start of the file.
    EXPECT_EQ(now.rfind("[I] ", 0), 0u) << "a file starts on a whole line";
}

TEST_F(LogFile, ManySessionsStayWithinTwiceTheCap) {
    struct Case {
        std::size_t cap;
        int sessions, lines;
        std::size_t lineLength;
    };
    // In the second case one line of 500 characters is longer than the whole cap of 256, and the
    // folder must still stay within 512 bytes.
    for (const Case& c : {Case{4096, 120, 40, 80}, Case{256, 50, 3, 500}, Case{Log::kMaxFileBytes, 3, 5000, 120}}) {
        // Clears the previous case's files, since OnDisk adds up whatever the folder holds.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (int s = 0; s < c.sessions; ++s) {
            ASSERT_TRUE(Log::OpenFile(file_, c.cap));
            for (int l = 0; l < c.lines; ++l) Log::Warning(std::string(c.lineLength, 'a' + char(l % 26)));
            Log::CloseFile();
        }
        EXPECT_LE(OnDisk(), 2 * c.cap) << "cap " << c.cap;
        EXPECT_GT(OnDisk(), 0u);
    }
}

}  // namespace
