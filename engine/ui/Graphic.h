// Graphic: base of the visible interface elements (Image, Text). Holds colour, material
// (a grey material greys it) and whether it catches pointer raycasts. Subclasses emit
// their triangles into the frame's UIDrawList.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = colors::white;
    std::shared_ptr<Material> material;
    // Whether it catches pointer raycasts.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);

    RectTransform* rectTransform() const;
    // Tint set by selectables (pressed, disabled); multiplies the colour.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool grayscale() const { return material && material->grayscale; }

    // Emits this graphic for a rectangle, multiplying alpha by groupAlpha.
    virtual void Populate(UIDrawList& list, const ScreenRect& rect, float groupAlpha, glm::vec4 clip) = 0;

protected:
    Color FinalColor(float groupAlpha) const;

private:
    Color tint_ = colors::white;
    bool raycastTarget_ = true;
};

}  // namespace engine
