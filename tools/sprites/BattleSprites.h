// BattleSprites: the recipes of the battle's small pictures (building labels, strength
// bar, result panels, link arrows, effect particles), painted by SpritePainter. One of the
// sets SpriteSets gathers.
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class BattleSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
