// `stoneridge simulate`, the balancing harness, run as the real executable: its games are
// the same games again for the same options, forked or played alone, its frame delta
// plays like 60 frames a second, it refuses what it cannot take, says through its exit
// code whether an expectation held, and writes the ladder table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
    int code = -1;
    std::string out;
};

// Runs the game with these words after "simulate" (after `env` settings, when given);
// its log lines (stderr) are dropped.
Outcome Simulate(const std::string& words, const std::string& environment = {}) {
    const std::string command = (environment.empty() ? std::string() : "env " + environment + " ") + "'" +
                                STONERIDGE_EXECUTABLE + "' simulate " + words + " 2>/dev/null";
    const e2e::ShellRun run = e2e::RunShell(command);
    return {run.code, run.out};
}

std::vector<json> Games(const std::string& out) {
    std::vector<json> games;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) games.push_back(json::parse(line));
    return games;
}

TEST(SimulateTest, TheSameOptionsPlayTheSameGames) {
    const Outcome first = Simulate("--levels 2-3 --bot weak --seeds 2 --json");
    ASSERT_EQ(first.code, 0);
    const auto games = Games(first.out);
    ASSERT_EQ(games.size(), 4u);
    for (const json& g : games) {
        for (const char* field : {"level", "bot", "seed", "result", "time", "peakShare", "captures"})
            EXPECT_TRUE(g.contains(field)) << field << " in " << g.dump();
        EXPECT_EQ(g["bot"], "weak");
        EXPECT_GT(g["requests"].get<int>(), 0);
    }
    EXPECT_EQ(Simulate("--levels 2-3 --bot weak --seeds 2 --json").out, first.out);
    // Split over processes, each game is still the game of its level and seed alone.
    const Outcome split = Simulate("--levels 2-3 --bot weak --seeds 2 --json --jobs 2");
    EXPECT_EQ(split.code, 0);
    EXPECT_EQ(split.out, first.out);
    const Outcome alone = Simulate("--levels 3 --bot weak --seeds 2 --json");
    std::vector<json> level3;
    for (const json& g : games)
        if (g["level"] == 3) level3.push_back(g);
    EXPECT_EQ(Games(alone.out), level3);
}

// A run of several games forks each from the game booted once; a run of one game plays it
// in a process started for it alone. Each forked game is that game, field for field.
TEST(SimulateTest, AForkedGameIsTheGameOfAProcessOfItsOwn) {
    const Outcome run = Simulate("--levels 5,41,140 --bot weak,strong --seeds 2 --cap 60 --json --jobs 3");
    ASSERT_EQ(run.code, 0);
    const auto games = Games(run.out);
    ASSERT_EQ(games.size(), 12u);
    for (const json& g : games) {
        const std::string alone = "--levels " + std::to_string(g["level"].get<int>()) + " --bot " +
                                  g["bot"].get<std::string>() + " --seed " + std::to_string(g["seed"].get<int>()) +
                                  " --cap 60 --json";
        EXPECT_EQ(Games(Simulate(alone).out), std::vector<json>{g}) << alone;
    }
}

// Forking needs a process of one thread: the boot starts none that stays (the HTTP
// client's pauses), so a batch forks rather than falling back to starting processes.
TEST(SimulateTest, ABatchForksItsGamesFromTheBootedGame) {
    FILE* pipe = popen(("'" + std::string(STONERIDGE_EXECUTABLE) +
                        "' simulate --levels 1-3 --bot idle --cap 5 --json --jobs 2 2>&1 >/dev/null")
                           .c_str(),
                       "r");
    ASSERT_TRUE(pipe);
    std::string log;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) log += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(log.find("simulate: 3 games, each forked from the booted game, 2 at a time"), std::string::npos) << log;
    EXPECT_EQ(log.find("not forked"), std::string::npos) << log;
}

// The harness steps 1/30 s frames. The battle is chaotic (a soldier more or less changes
// every later draw), so single games differ between frame rates; what must agree is the
// play as a whole: wins and the time to win over several levels and seeds.
TEST(SimulateTest, ItsFrameDeltaPlaysLikeSixtyFramesASecond) {
    auto play = [](const std::string& delta) {
        const auto games = Games(Simulate("--levels 1-6 --bot strong --seeds 3 --json --jobs 3 --delta " + delta).out);
        int wins = 0;
        double time = 0;
        for (const json& g : games)
            if (g["result"] == "win") ++wins, time += g["time"].get<double>();
        return std::make_pair(wins, wins ? time / wins : 0.0);
    };
    const auto sixty = play("0.0166667");
    const auto harness = play("0.0333333");
    EXPECT_EQ(sixty.first, 18);
    EXPECT_GE(harness.first, 17);
    EXPECT_NEAR(harness.second, sixty.second, 0.12 * sixty.second);
}

TEST(SimulateTest, ExpectationsSetTheExitCode) {
    EXPECT_EQ(Simulate("--levels 1 --bot strong --expect win").code, 0);
    const Outcome idle = Simulate("--levels 4 --bot idle --cap 20 --expect win");
    EXPECT_EQ(idle.code, 1);
    EXPECT_NE(idle.out.find("stall"), std::string::npos) << idle.out;
    EXPECT_EQ(Simulate("--levels 4 --bot idle --cap 20 --expect no-win").code, 0);
}

TEST(SimulateTest, WordsItCannotTakeAreRefused) {
    for (const char* bad : {"--bot expert", "--levels 0", "--levels 5-3", "--seeds many", "--delta 1", "--expect draw",
                            "--jobs", "--frobnicate"})
        EXPECT_EQ(Simulate(bad).code, 2) << bad;
}

TEST(SimulateTest, TheLadderIsAMarkdownTableOfEveryLevelPlayed) {
    const fs::path file = fs::temp_directory_path() / ("ladder-" + std::to_string(::getpid()) + ".md");
    const Outcome run = Simulate("--levels 1-2 --seeds 2 --ladder '" + file.string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string md = text.str();
    EXPECT_NE(md.find("| Level | Buildings |"), std::string::npos) << md;
    EXPECT_NE(md.find("\n| 1 | 6 | 1 |"), std::string::npos) << md;
    EXPECT_NE(md.find("\n| 2 | "), std::string::npos) << md;
    EXPECT_NE(md.find("simulate --levels 1-2 --seeds 2 --ladder"), std::string::npos) << md;
    fs::remove(file);
}

// The par times come from the strong player's wins of the levels played; the record's other
// fields and the other levels' times stay; a file that is not a record is left as it was.
TEST(SimulateTest, TheParTimesAreWrittenIntoTheStarsRecordFromTheStrongPlayersWins) {
    const fs::path file = fs::temp_directory_path() / ("stars-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"m_ReplayGold": 7, "m_DefaultParTime": 99, "m_ParTime": [1, 2, 3]})";
    const Outcome run = Simulate("--levels 1-2 --seeds 2 --json --par '" + file.string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    std::vector<float> strong[2];
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;  // the line saying what was written
        const json g = json::parse(line);
        if (g.value("result", "") == "win") strong[g["level"].get<int>() - 1].push_back(g["time"]);
    }
    std::ifstream in(file);
    const json record = json::parse(in);
    EXPECT_EQ(record["m_ReplayGold"], 7);
    EXPECT_EQ(record["m_DefaultParTime"], 99);
    ASSERT_EQ(record["m_ParTime"].size(), 3u);
    for (int level = 1; level <= 2; ++level) {
        const auto& times = strong[level - 1];
        ASSERT_FALSE(times.empty()) << "the strong player wins level " << level;
        const float slowest = *std::max_element(times.begin(), times.end());
        const float par = record["m_ParTime"][static_cast<std::size_t>(level - 1)];
        EXPECT_GE(par, 30.0f);
        EXPECT_LE(par, std::max(30.0f, slowest * 1.5f + 5.0f)) << level;
        EXPECT_EQ(std::fmod(par, 5.0f), 0.0f) << "whole 5 s";
    }
    EXPECT_EQ(record["m_ParTime"][2], 3) << "a level not played keeps its time";

    std::ofstream(file, std::ios::trunc) << "[1, 2]";
    EXPECT_NE(Simulate("--levels 1 --par '" + file.string() + "'").code, 0) << "not a record: refused";
    std::ifstream again(file);
    std::stringstream text;
    text << again.rdbuf();
    EXPECT_EQ(text.str(), "[1, 2]");
    fs::remove(file);
}

// Every file below a folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().lexically_relative(folder).string()] = {
            entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

// A designer's balancing run, alone and split over child processes, with the player's
// folder named every way the game finds one (the command line, STONERIDGE_DATA_DIR,
// XDG_DATA_HOME, HOME): the player's files are neither read nor written, no folder of
// the game appears in the home folders, and the games' own folders are gone afterwards.
TEST(SimulateTest, ARunLeavesThePlayersFolderAlone) {
    const fs::path root = fs::temp_directory_path() / ("stoneridge-simulate-player-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path player = root / "player", home = root / "home", xdg = root / "xdg", scratch = root / "tmp";
    for (const fs::path& folder : {player, home, xdg, scratch}) fs::create_directories(folder);
    std::ofstream(player / "PlayerData.sqlite", std::ios::binary) << "the player's own store";
    std::ofstream(player / "stoneridge.log", std::ios::binary) << "the player's own log\n";
    // What a killed run left (its process is gone) and the folder of a run still going.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const fs::path left = scratch / ("stoneridge-simulate-" + std::to_string(gone) + "-Ab12Cd");
    const fs::path running = scratch / ("stoneridge-simulate-" + std::to_string(::getpid()) + "-Ef34Gh");
    for (const fs::path& folder : {left, running}) {
        fs::create_directories(folder);
        std::ofstream(folder / "PlayerData.sqlite", std::ios::binary) << "a game's store";
    }
    auto stays = Listing(scratch);
    for (auto it = stays.begin(); it != stays.end();)
        it = it->first.rfind(left.filename().string(), 0) == 0 ? stays.erase(it) : std::next(it);
    const auto before = Listing(player);
    const std::string environment = "HOME='" + home.string() + "' XDG_DATA_HOME='" + xdg.string() +
                                    "' STONERIDGE_DATA_DIR='" + player.string() + "' TMPDIR='" + scratch.string() + "'";
    const Outcome alone = Simulate("--levels 1 --bot strong --json", environment);
    EXPECT_EQ(alone.code, 0);
    EXPECT_EQ(Games(alone.out).size(), 1u) << alone.out;
    const Outcome batch =
        Simulate("--levels 1-2 --bot weak --seeds 2 --cap 30 --json --jobs 2 --data-dir '" + player.string() + "'",
                 environment);
    EXPECT_EQ(batch.code, 0);
    EXPECT_EQ(Games(batch.out).size(), 4u) << batch.out;
    for (const json& g : Games(batch.out)) EXPECT_NE(g["result"], "error") << g.dump();
    EXPECT_EQ(Listing(player), before) << "the player's folder is untouched";
    EXPECT_TRUE(Listing(home).empty()) << "nothing in the home folder";
    EXPECT_TRUE(Listing(xdg).empty()) << "nothing in the XDG data folder";
    EXPECT_EQ(Listing(scratch), stays) << "no game's folder is left behind, nor one a killed run left; a running one's stays";
    fs::remove_all(root);
}

}  // namespace
