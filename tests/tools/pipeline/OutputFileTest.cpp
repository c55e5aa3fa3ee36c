// The pipeline's output writer: unchanged files are left alone, and a write that cannot
// finish leaves the previous file whole (or none), never a part of the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"
#include "tests/support/NoRoomOnDisk.h"
#include "tools/pipeline/OutputFile.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Output : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(engine::Paths::DataFolder()) /
                  ("output-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        file_ = folder_ / "generated" / "Resources.txt";
    }
    // Every file in the output's folder, so leftovers show.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder_, file_;
};

TEST_F(Output, WritesNewAndChangedFilesAndLeavesEqualOnesAlone) {
    ASSERT_TRUE(OutputFile::WriteIfChanged(file_, "first"));  // the folder is made too
    EXPECT_EQ(ReadFile(file_), "first");
    const auto written = fs::last_write_time(file_);
    fs::last_write_time(file_, written - std::chrono::hours(1));
    ASSERT_TRUE(OutputFile::WriteIfChanged(file_, "first"));
    EXPECT_EQ(fs::last_write_time(file_), written - std::chrono::hours(1));  // untouched
    ASSERT_TRUE(OutputFile::WriteIfChanged(file_, "second"));
    EXPECT_EQ(ReadFile(file_), "second");
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Resources.txt"});
}

TEST_F(Output, AWriteThatCannotFinishLeavesTheOldFileWhole) {
    const std::string old = "{{LoadMode = Resources}}\n{{type = Sprite},{id = A}}";
    ASSERT_TRUE(OutputFile::WriteIfChanged(file_, old));
    bool written = true;
    {
        NoRoomOnDisk full;
        written = static_cast<bool>(OutputFile::WriteIfChanged(file_, old + "\n" + std::string(100000, 'x')));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(file_), old);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Resources.txt"});  // nothing left behind
}

}  // namespace
}  // namespace tools
