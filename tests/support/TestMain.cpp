// Test entry point. CTest runs every case of a program in a process of its own, often
// in parallel, so each process gets a data folder of its own below the program's one;
// it is removed afterwards. The folder reaches engine::Paths through STONERIDGE_DATA_DIR,
// so this entry point links no engine folder and a test links only what it tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* env = std::getenv("STONERIDGE_DATA_DIR");
    const std::string base = env && *env ? env : (std::filesystem::temp_directory_path() / "stoneridge-tests").string();
    const std::string folder = base + "/run-" + std::to_string(::getpid());
    setenv("STONERIDGE_DATA_DIR", folder.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
