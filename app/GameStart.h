// GameStart: brings the game up in the running application and starts a level. Until the
// screens around the battle exist, the game opens straight into a city.
// It makes, in this order: every layer's registrations, the catalogue and the loader's
// entries, the developer log switch, the player store in the data folder, the scheduler's
// host, the start scene's layers, the battle's camera and sun, the player's map, the
// automation surface of the battle; then it loads the level.
#pragma once

#include <string>

#include "engine/core/Expected.h"

namespace app {

class GameStart {
  public:
    // Everything before the first level. Fails (nothing to play) when the catalogue or
    // the start scene cannot be loaded.
    static engine::Expected<void> Boot();
    // Loads level `level` of the shipped levels; fails naming the level when it cannot
    // be loaded (the log says why).
    static engine::Expected<void> StartLevel(int level);
    // Loads the level description in the file `path` (a tester's or designer's city, in
    // the format of the shipped levels) as level number `level`.
    static engine::Expected<void> StartLevelFile(const std::string& path, int level);
};

}  // namespace app
