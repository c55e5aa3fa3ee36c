// Screen size bookkeeping.
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; layout divides by the size, so keep at least a pixel.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::Reset() {
    width_ = 540;
    height_ = 960;
    fullScreen_ = false;
    dpi_ = 96.0f;
}

}  // namespace engine
