// LookSprites: the pictures of the dress-up and the tutorial: one icon per row of the Head
// table (soldier models, weapons, shields, maps), the lock and video badges of a row, the
// tab and card pieces of the dress-up panels, and the tutorial's finger and markers.
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class LookSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
