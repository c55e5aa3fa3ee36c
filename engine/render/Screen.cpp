// Screen size bookkeeping.
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; layout divides by the size, so keep at least a pixel.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    windowWidth_ = width_;
    windowHeight_ = height_;
    originX_ = 0;
}

void Screen::SetWindowSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!portrait_ || width <= height) return SetSize(width, height);
    // Even, so that the two bars are equal.
    const int portrait = std::max(2, (height * 9 / 16) & ~1);
    width_ = portrait;
    height_ = height;
    windowWidth_ = width;
    windowHeight_ = height;
    originX_ = (width - portrait) / 2;
}

void Screen::Reset() {
    width_ = 540;
    height_ = 960;
    windowWidth_ = 540;
    windowHeight_ = 960;
    originX_ = 0;
    portrait_ = false;
    fullScreen_ = false;
    dpi_ = 96.0f;
}

}  // namespace engine
