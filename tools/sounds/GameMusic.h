// GameMusic: the two music loops, the menu's ("Music_Menu") and the battle's
// ("Music_Battle"), written as chords, a bass, drums and a melody.
#pragma once

#include <vector>

#include "tools/sounds/SoundRecipe.h"

namespace tools {

class GameMusic {
  public:
    static std::vector<SoundRecipe> Recipes();
};

}  // namespace tools
