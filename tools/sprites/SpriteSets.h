// SpriteSets: every picture the game paints, gathered from the sets of its areas (battle,
// interface, ...). The tool stoneridge_sprites writes them into content/Resources/Sprite;
// a test repaints them and compares with the committed files, so recipe and picture never
// drift apart.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class SpriteSets {
  public:
    static const std::vector<SpriteRecipe>& All();
    // The recipe's picture as straight RGBA bytes, rows from the top.
    static std::vector<std::uint8_t> Paint(const SpriteRecipe& recipe);
};

}  // namespace tools
