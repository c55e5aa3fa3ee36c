// Canvas registry and scaling.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Enabling or disabling a canvas adds it to or removes it from a shared registry, which the
// batcher reads to find sort roots. Scale is computed anew from the current screen size on each
// request.
const std::vector<Canvas*>& Canvas::All() { return EnabledRegistry<Canvas>::Of().items(); }
void Canvas::OnEnable() { EnabledRegistry<Canvas>::Of().Add(this); }
void Canvas::OnDisable() { EnabledRegistry<Canvas>::Of().Remove(this); }

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(Screen::width(), Screen::height()) : 1.0f;
}

bool Canvas::isSortRoot() const {
    if (overrideSorting) return true;
    // The search starts at the parent, so this canvas cannot find itself.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::CreateRoot(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->AddComponent<CanvasScaler>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

float CanvasScaler::ScaleFor(int w, int h) const {
    // Clamping both sizes to at least 1 keeps the logarithm finite for a zero-sized screen or
    // reference.
    const float lw = std::log2(float(std::max(1, w)) / std::max(1.0f, referenceResolution.x));
    const float lh = std::log2(float(std::max(1, h)) / std::max(1.0f, referenceResolution.y));
    if (expand) return std::exp2(std::min(lw, lh));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: width 2x and height 0.5x at m = 0.5 give
    // 2^0 = 1, not 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
