// GameStart: brings the game up in the running application. It makes, in this order:
// every layer's registrations and the hooks the battle asks for, the online services,
// the scheduler's host, the player store in the data folder, the launcher of the scene
// "Game" (LaunchScript: the catalogue, the loader's entries, the developer switches), the
// start scene's layers, the battle's camera (with its views) and sun, the player's map,
// the screen facts and the automation sections; the launcher's first frame opens the main
// menu. A tester's level can be entered on that frame instead.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Expected.h"

class CityInfo;

namespace app {

class GameStart {
  public:
    // Everything before the first frame. Fails (nothing to play) when the start scene
    // cannot be loaded.
    static engine::Expected<void> Boot();
    // After Boot: shipped level `level` is entered on the first frame, after the menu's
    // steps, as the menu's start enters a level (or only loaded behind the menu when
    // `enter` is false). Fails naming the level when it cannot be loaded.
    static engine::Expected<void> StartLevel(int level, bool enter = true);
    // The same for the level description in the file `path` (a tester's or designer's
    // city, in the format of the shipped levels), played as level number `level`.
    static engine::Expected<void> StartLevelFile(const std::string& path, int level, bool enter = true);

    // The run is over (the window closed or the script ended): what is still owed to the
    // player is written to the store before the process exits.
    static void Shutdown();

  private:
    static engine::Expected<void> EnterOnFirstFrame(std::shared_ptr<CityInfo> city, int level, bool enter);
};

}  // namespace app
