// SpriteRecipe: one picture of the game as a name, a size and the strokes that paint it.
#pragma once

#include <functional>
#include <string>

#include "tools/sprites/SpritePainter.h"

namespace tools {

struct SpriteRecipe {
    std::string name;  // file name without ".png": the sprite's resource id
    int width = 0;
    int height = 0;
    std::function<void(SpritePainter&)> paint;
};

}  // namespace tools
