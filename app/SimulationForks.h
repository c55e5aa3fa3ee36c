// SimulationForks: the balancing harness's fork server. The game is booted and warmed up
// once in the harness's process; each game is then played in a child forked from that
// state, so every game still starts from a fresh process image (the same memory a newly
// started process has at that point) without paying for the start, the asset parsing and
// the warm-up again. Up to `jobs` children run at once and a free slot takes the next game
// at once: no game waits for a slower one. Each child plays in a data folder of its own
// (a ScratchFolder inside the harness's, holding a copy of the harness's store), opens its
// own store and log there and removes the folder when it ends; the harness's own store is
// closed while it forks, so no SQLite connection crosses a fork.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace app {

class SimulationForks {
  public:
    // One game, run in the child: its result as one line of text.
    using Game = std::function<std::string()>;
    // Called in the harness with each game's line, in the order of the games; a child
    // that ended without a line (it crashed, or its folder could not be made) gives "".
    using Done = std::function<void(std::size_t index, const std::string& line)>;

    // Gets the process ready to fork: the HTTP client's network thread ended (each child
    // starts its own when it sends), the store and the log closed. True when the process
    // then runs on one thread alone, the only state in which a fork copies everything a
    // game uses; false (with one log line) when another thread runs, and the harness
    // then starts a process per game instead.
    static bool Prepare();
    // Plays the games in forked children, `jobs` at a time. Call Prepare first.
    static void Run(const std::vector<Game>& games, int jobs, const Done& done);
    // Threads of this process (1 where it cannot be told).
    static int Threads();
};

}  // namespace app
