// SettingSprites: the pictures of the settings panel (the switch icons, the close cross)
// and the colour-blind team shapes "UI_Shape0" to "UI_Shape5".
#pragma once

#include <vector>

#include "tools/sprites/SpriteRecipe.h"

namespace tools {

class SettingSprites {
  public:
    static std::vector<SpriteRecipe> Recipes();
};

}  // namespace tools
