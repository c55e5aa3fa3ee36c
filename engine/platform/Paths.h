// Paths: where the game keeps the player's files. The data folder is, in order of
// precedence: the folder set by the command line (SetDataFolder), the environment
// variable STONERIDGE_DATA_DIR, then $XDG_DATA_HOME/StoneRidge (~/.local/share/StoneRidge).
#pragma once

#include <string>

namespace engine {

class Paths {
public:
    // The persistent data folder, created on first use; ends without a separator.
    static std::string DataFolder();
    static void SetDataFolder(std::string folder);
    // Forgets the override and the cached folder (tests).
    static void Reset();
};

}  // namespace engine
