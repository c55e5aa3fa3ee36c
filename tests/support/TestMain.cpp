// Test entry point. CTest runs every case of a program in a process of its own, often
// in parallel, so each process gets a data folder of its own below the program's one;
// it is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* env = std::getenv("STONERIDGE_DATA_DIR");
    const std::string base = env && *env ? env : (std::filesystem::temp_directory_path() / "stoneridge-tests").string();
    const std::string folder = base + "/run-" + std::to_string(::getpid());
    engine::Paths::SetDataFolder(folder);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
