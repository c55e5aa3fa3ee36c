// GoldSprites: the pictures of the gold display and the small widgets: the counter's
// plate with its gold rim, a large coin for the counter and the coin shower (crisp at
// the sizes they are shown), and the toast's dark plate.
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class GoldSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
