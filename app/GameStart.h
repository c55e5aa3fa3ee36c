// GameStart: brings the game up in the running application and starts a level. Until the
// screens around the battle exist, the game opens straight into a city.
// It makes, in this order: every layer's registrations and the hooks the battle asks for,
// the catalogue and the loader's entries, the developer log switch, the player store in
// the data folder, the scheduler's host, the start scene's layers, the battle's camera
// (with its views) and sun, the player's map, the screen facts, the automation surface of
// the battle and the touches; then it loads the level and enters it (the camera's battle
// view, cutting allowed).
#pragma once

#include <string>

#include "engine/core/Expected.h"

namespace app {

class GameStart {
  public:
    // Everything before the first level. Fails (nothing to play) when the catalogue or
    // the start scene cannot be loaded.
    static engine::Expected<void> Boot();
    // Loads level `level` of the shipped levels and enters it (unless `enter` is false:
    // the main menu's state); fails naming the level when it cannot be loaded (the log
    // says why).
    static engine::Expected<void> StartLevel(int level, bool enter = true);
    // Loads the level description in the file `path` (a tester's or designer's city, in
    // the format of the shipped levels) as level number `level`, and enters it unless told.
    static engine::Expected<void> StartLevelFile(const std::string& path, int level, bool enter = true);
    // Entering the loaded level, as the main menu's start button will: the camera glides to
    // the battle view and touches on the ground cut links.
    static void EnterLevel();
    // The main menu's state, the level loaded behind it: the camera glides to the main
    // view and touches on the ground do not cut.
    static void ShowMenu();
};

}  // namespace app
