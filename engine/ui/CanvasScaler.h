// CanvasScaler: scales a canvas so that layouts written for the reference resolution fit
// any screen. matchWidthOrHeight 0 matches width (the default: 1080 reference units span
// the screen's width), 1 matches height, values between blend in log space. With expand
// set the whole reference resolution fits instead: the smaller of the two scales, so a
// layout made for 1080 x 1920 keeps all of its height on a wider screen and all of its
// width on a taller one.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    bool expand = false;

    // Pixels per reference unit for a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
