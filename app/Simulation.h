// Simulation: `stoneridge simulate`, the balancing harness. It plays shipped levels headless
// with a reference player (game/devtools/ReferenceBot) on the game's own loop and rules,
// booted as the game boots, at fixed frame deltas and as fast as the machine runs, and
// reports per level: result, time to win, peak strength share, captures. It also writes
// the difficulty ladder (docs/levels.md) and can split its work over child processes,
// forked from the booted game (app/SimulationForks).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {
class Application;
}
enum class ReferenceBotKind;

namespace app {

class Simulation {
  public:
    struct Options {
        int firstLevel = 1, lastLevel = 1;
        std::vector<int> only;  // the levels to play, in order (from --levels)
        std::vector<ReferenceBotKind> bots;  // one, or all three for the ladder
        int seeds = 1;
        int seed = 0;  // only this seed of 1 to max(seeds, seed); 0 for all
        float cap = 300.0f;           // game seconds; a game still running then is a stall
        float delta = 1.0f / 30.0f;   // seconds of one frame
        bool json = false;
        float trace = 0.0f;  // seconds between city lines on stderr; 0 for none
        std::string expect;  // "", "win" or "no-win": the exit code says whether it held
        std::string ladder;  // the markdown file to write, or empty
        std::string par;     // the stars' record (ConfigStars.json) whose par times to write, or empty
        int jobs = 1;
        std::string recordDir;  // each game's replay is written here, or none
    };

    struct Game {
        int level = 0;
        std::string bot;
        int seed = 0;
        std::string result;  // "win", "lost" or "stall"
        float time = 0.0f;   // game seconds until the end (the cap for a stall)
        float peakShare = 0.0f;  // the player's highest share of all the scores in the city
        int captures = 0;        // buildings the player took
        int requests = 0, refused = 0;
    };

    static constexpr const char* kUsage =
        "  simulate            the balancing harness (first word): plays levels headless with a\n"
        "    --levels A-B        reference player; levels A to B, or one (default 1)\n"
        "    --bot weak|strong|idle   the player (default strong)\n"
        "    --seeds N           seeds 1 to N per level (default 1); --seed S only seed S\n"
        "    --cap S             game seconds before a game counts as a stall (default 300)\n"
        "    --delta S           seconds of one frame (default 1/30)\n"
        "    --json              one JSON object per game instead of the table\n"
        "    --trace S           every S game seconds a line of the city on stderr\n"
        "    --expect win|no-win exit 1 unless every game was won (no game was won)\n"
        "    --ladder FILE       all three players on the levels; writes the markdown table\n"
        "    --par FILE          writes the levels' par times into the stars' record FILE\n"
        "                        (the strong player's median win, times 1.5, up to 5 s)\n"
        "    --jobs N            games played at once (each game is a process of its own)\n"
        "    --record-dir DIR    write each game's replay in DIR (level-L-BOT-seed-S.replay)\n";

    // The par time the strong player's median win time gives a level: half as long again,
    // rounded up to whole 5 s, never under 30 s.
    static float ParFromStrongTime(float medianWin);

    // Reads the words after "simulate"; fails naming the word it cannot take.
    static engine::Expected<Options> Parse(const std::vector<std::string>& words);
    // Plays one game of the booted game to its end or the cap: Prepare, then PlayPrepared.
    static Game Play(engine::Application& app, int level, ReferenceBotKind bot, int seed, float cap, float delta,
                     float trace = 0.0f, const std::string& recordDir = {});
    // Brings the booted game to the state every game starts from: no tutorial, the pool
    // warmed up. The fork server does it once and forks each game from it.
    static void Prepare(engine::Application& app);
    // Plays one game from the prepared state; with `recordDir`, its replay is written there
    // (the player's link and cut requests as the automation's link and cut).
    static Game PlayPrepared(engine::Application& app, int level, ReferenceBotKind bot, int seed, float cap,
                             float delta, float trace = 0.0f, const std::string& recordDir = {});
    // Runs what the options ask for, prints it and returns the exit code.
    static int Run(engine::Application& app, const Options& options, const std::string& executable);
};

}  // namespace app
