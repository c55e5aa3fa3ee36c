// FlowSprites: the icons of the screens around the battle (main menu, in-game panel,
// results): pause, play, home, settings, dress-up, map, video, speed and close. White on
// clear, so the templates tint them; 96 x 96, drawn for round and pill buttons.
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class FlowSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
