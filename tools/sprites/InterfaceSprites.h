// InterfaceSprites: the pictures every screen around the battle shares: buttons, the
// round icon button and the gold coin. Buttons are painted white so templates tint them.
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class InterfaceSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
