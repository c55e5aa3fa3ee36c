// GameSounds: the short effects of the sound table, one recipe per clip.
#pragma once

#include <vector>

#include "tools/sounds/SoundRecipe.h"

namespace tools {

class GameSounds {
  public:
    static std::vector<SoundRecipe> Recipes();
};

}  // namespace tools
