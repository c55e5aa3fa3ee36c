// BattleSprites: the recipes of the battle's small pictures (building labels, strength
// bar, result panels, link arrows, effect particles), painted by SpritePainter. The tool
// stoneridge_sprites writes them into content/Resources/Sprite; a test repaints them and
// compares with the committed files, so recipe and picture never drift apart.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sprites/SpritePainter.h"

namespace tools {

struct SpriteRecipe {
    std::string name;  // file name without ".png": the sprite's resource id
    int width = 0;
    int height = 0;
    std::function<void(SpritePainter&)> paint;
};

class BattleSprites {
  public:
    static const std::vector<SpriteRecipe>& All();
    // The recipe's picture as straight RGBA bytes, rows from the top.
    static std::vector<std::uint8_t> Paint(const SpriteRecipe& recipe);
};

}  // namespace tools
