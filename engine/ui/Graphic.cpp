// Shared parts of interface graphics.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

// The group's alpha scales only the alpha channel, after colour, tint and any material colour have
// been multiplied together.
Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * tint_;
    if (material) c *= material->color;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
