// ReplayMode: the game's `--record FILE` and `--replay FILE` (docs/replays.md). A recorded
// run starts as a new player's (a data folder of its own, no backend), from a fixed seed,
// and writes every frame, input and command with the header the replay needs to start the
// same way: the game's version, the seed, the start (menu or level, the level's
// description itself), the preparation. A replay starts the game that way, plays the
// frames through engine::ReplayPlayer (headless at once, in a window at the recorded pace),
// prints the state hash (game/battle/BattleStateHash) every N frames and at the end, and
// fails on a hash other than the recorded or the expected one. The balancing harness
// records its games through the same header (Simulation's --record-dir).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Replay.h"
#include "engine/automation/ReplayRecorder.h"
#include "engine/core/Expected.h"

namespace engine {
class Application;
}

namespace app {

class ReplayMode {
  public:
    struct Options {
        std::string record;  // --record FILE
        std::string replay;  // --replay FILE
        long long hashEvery = 0;
        std::optional<std::uint64_t> expect;
        double speed = 1.0;  // --replay-speed, in a window
        std::string screenshot;  // --replay-screenshot FILE: the window's last frame
        long long screenshotAt = -1;  // --screenshot-at N: frame N's instead
    };

    static constexpr const char* kUsage =
        "  --record FILE       record the run as a replay (a new player's data, seed fixed)\n"
        "  --replay FILE       play a replay (headless at once, or in a window) and print its hash\n"
        "    --hash-every N      also print the hash every N frames\n"
        "    --expect HASH       exit 1 unless the replay ends with this hash\n"
        "    --replay-speed S    in a window: S times the recorded pace (default 1)\n"
        "    --replay-screenshot FILE  in a window: a PNG of the last frame\n"
        "    --screenshot-at N   the PNG of frame N instead\n";

    // Takes the replay options out of `words`; fails naming a bad one.
    static engine::Expected<std::vector<std::string>> TakeOptions(const std::vector<std::string>& words,
                                                                  Options& options);
    // Whether the command line asks to record or replay (before parsing: these runs get
    // a data folder of their own).
    static bool Requested(int argc, char** argv);

    // The header lines that make a replay start as the run being recorded: the version,
    // `seed`, `start` ("menu", "level N" or "level N menu"), `level` (N and the
    // description as one line of JSON, or "drawn"), and for the harness `prepare harness`
    // and the stand-in player.
    static engine::ReplayRecorder::Header MakeHeader(std::uint32_t seed, const std::string& start, int level,
                                                     const std::string& levelFile);

    // Recording: the seed is set before the game boots; Begin starts the recorder once the
    // game stands (after the start), End writes the end with the hash.
    static void SetSeed(std::uint32_t seed);
    static engine::Expected<void> BeginRecording(engine::Application& app, const std::string& path,
                                                 const engine::ReplayRecorder::Header& header);
    static engine::ReplayRecorder* recorder();
    static engine::Expected<void> EndRecording();

    // Replaying: Load reads and checks the file; Start boots the game as the header says
    // (the seed, the preparation, the level); Play plays it and returns the exit code.
    static engine::Expected<engine::Replay> Load(const std::string& path);
    static engine::Expected<void> Start(engine::Application& app, const engine::Replay& replay);
    static int Play(engine::Application& app, engine::Replay replay, const Options& options);

    // The hash of the state, as replays print and compare it.
    static std::uint64_t Hash();
    // Frames of the recording start at this game time.
    static double clockOrigin();
};

}  // namespace app
