// TableFolder: a fresh folder per test below the process's data folder, for the workbooks
// the table tests write and the files the tooling writes from them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tools {

class TableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("STONERIDGE_DATA_DIR");
        folder_ = std::filesystem::path(data ? data : "/tmp") /
                  ("tables-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

public:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

protected:
    // The names of the files in `folder` (the test's own by default), sorted.
    std::vector<std::string> Files(const std::filesystem::path& folder = {}) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.empty() ? folder_ : folder))
            if (e.is_regular_file()) names.push_back(std::filesystem::relative(e.path(), folder.empty() ? folder_ : folder));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace tools
