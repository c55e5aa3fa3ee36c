// BattleStateHash: one number for the state of the battle being played, so that two runs
// can be compared: the battle benchmark's end states and the replays (docs/replays.md)
// both hash through here. FNV-1a over, in this order: the buildings in city order (id,
// team, score, the targets of their links in order); the soldiers of each lane in lane
// order and the order they meet (lane key, team, kind, source, target, position); the
// soldiers of teams 1, 2, 3 and 5. The replay form adds the strength bar (each segment's
// team and fill), the result and the game clock.
#pragma once

#include <cstdint>

class BattleStateHash {
  public:
    enum class Form {
        // Positions to the bit: a faster frame must play the same battle.
        Exact,
        // Positions rounded to a grid of kGrid world units, the bar's fills to 1/1024 and
        // the clock to the millisecond, with the bar, the result and the clock added.
        Replay,
    };
    static constexpr float kGrid = 1.0f / 256.0f;

    // `clockOrigin`: the game time the run being compared started at (the replay form
    // hashes the time since then).
    static std::uint64_t Compute(Form form, double clockOrigin = 0.0);
};
