// Image: a sprite (or a plain colour without one) filling its rectangle. Filled images
// show only fillAmount of it: horizontally, vertically or radially (a clock hand sweeping
// from the top, clockwise by default), which progress bars and timers use.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size (in reference units).
    void SetNativeSize();

    void Populate(UIDrawList& list, const ScreenRect& rect, float groupAlpha, glm::vec4 clip) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
