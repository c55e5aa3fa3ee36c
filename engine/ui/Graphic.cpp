// Shared parts of interface graphics.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The change notice makes the event system raycast again even under a resting pointer.
void Graphic::SetRaycastTarget(bool value) {
    if (value == raycastTarget_) return;
    raycastTarget_ = value;
    if (GameObject* go = gameObjectOrNull()) go->scene().InterfaceChanged();
}

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

// Colour, tint and material multiply together; the group's alpha scales only the alpha channel,
// leaving red, green and blue alone.
Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * tint_;
    if (material) c *= material->color;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
