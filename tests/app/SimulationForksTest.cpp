// The harness's fork server: games come back in their order whatever order they end in,
// a free slot takes the next game at once, each game has a data folder of its own with
// the harness's store copied in and removed afterwards, a game that dies is an empty line,
// and a process forks only while it runs one thread.
#include "app/SimulationForks.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/ScratchFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using app::SimulationForks;

class SimulationForksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(engine::Paths::DataFolder()) / ("forks-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "harness");
        fs::create_directories(root / "games");
        engine::Paths::SetDataFolder((root / "harness").string());
        // The games' folders go below this one, as below a harness's own.
        ::setenv(app::ScratchFolder::kParentVariable, (root / "games").c_str(), 1);
    }
    void TearDown() override {
        engine::KeyValueStore::ResetShared();
        ::unsetenv(app::ScratchFolder::kParentVariable);
        engine::Paths::Reset();
        fs::remove_all(root);
    }
    // Runs the games, `jobs` at a time; their lines in the order `done` was called.
    static std::vector<std::pair<std::size_t, std::string>> Run(const std::vector<SimulationForks::Game>& games,
                                                                int jobs) {
        std::vector<std::pair<std::size_t, std::string>> lines;
        SimulationForks::Run(games, jobs, [&](std::size_t i, const std::string& line) { lines.push_back({i, line}); });
        return lines;
    }
    fs::path root;
};

// The first game waits for the third, which starts only when a slot is free: handed out a
// game at a time, the second's end frees one; run in batches of two, the third would wait
// for the first, which would give up.
TEST_F(SimulationForksTest, AFreeSlotTakesTheNextGameAndLinesComeBackInOrder) {
    ASSERT_TRUE(SimulationForks::Prepare());
    const fs::path signal = root / "third-started";
    const std::vector<SimulationForks::Game> games = {
        [signal] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!fs::exists(signal) && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::string(fs::exists(signal) ? "first, after the third" : "first, alone");
        },
        [] { return std::string("second"); },
        [signal] {
            std::ofstream(signal) << "started";
            return std::string("third");
        },
    };
    const auto lines = Run(games, 2);
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "first, after the third"}, {1, "second"}, {2, "third"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(SimulationForksTest, EachGamePlaysInAFolderOfItsOwnWithTheHarnessStore) {
    ASSERT_TRUE(engine::KeyValueStore::Shared().SetInt("coins", 5));
    ASSERT_TRUE(SimulationForks::Prepare());
    std::vector<SimulationForks::Game> games;
    for (int i = 0; i < 4; ++i)
        games.push_back([i] {
            engine::KeyValueStore& store = engine::KeyValueStore::Shared();
            const std::int64_t coins = store.GetInt("coins", -1);
            const bool written = static_cast<bool>(store.SetInt("coins", 100 + i));
            return engine::Paths::DataFolder() + "|" + std::to_string(coins) + "|" + (written ? "written" : "refused");
        });
    const auto lines = Run(games, 3);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> folders;
    for (const auto& [index, line] : lines) {
        const auto bar = line.find('|');
        const std::string folder = line.substr(0, bar);
        EXPECT_EQ(line.substr(bar), "|5|written") << line;
        EXPECT_EQ(fs::path(folder).parent_path(), root / "games") << folder;
        EXPECT_FALSE(fs::exists(folder)) << folder << " is removed when its game ends";
        for (const std::string& other : folders) EXPECT_NE(folder, other);
        folders.push_back(folder);
    }
    EXPECT_TRUE(fs::is_empty(root / "games"));
    EXPECT_EQ(engine::Paths::DataFolder(), (root / "harness").string());
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt("coins"), 5) << "no game wrote the harness's store";
}

TEST_F(SimulationForksTest, AGameThatDiesGivesAnEmptyLineAndTheOthersPlayOn) {
    ASSERT_TRUE(SimulationForks::Prepare());
    const std::vector<SimulationForks::Game> games = {
        [] { return std::string("before"); },
        []() -> std::string { std::abort(); },
        [] { return std::string("after"); },
    };
    const std::vector<std::pair<std::size_t, std::string>> expected = {{0, "before"}, {1, ""}, {2, "after"}};
    EXPECT_EQ(Run(games, 1), expected);
    EXPECT_EQ(Run(games, 3), expected);
}

// A fork copies only the thread that forks: whatever another thread holds (a lock, a
// transfer) would be lost in the child.
TEST_F(SimulationForksTest, ItForksOnlyAProcessOfOneThread) {
    engine::HttpClient::Shared();  // its network thread runs from its start
    EXPECT_GT(SimulationForks::Threads(), 1);
    {
        std::promise<void> release;
        std::thread other([wait = release.get_future()]() mutable { wait.wait(); });
        EXPECT_FALSE(SimulationForks::Prepare());
        release.set_value();
        other.join();
    }
    EXPECT_TRUE(SimulationForks::Prepare());
    EXPECT_TRUE(engine::HttpClient::Shared().paused());
    EXPECT_EQ(SimulationForks::Threads(), 1);
}

}  // namespace
