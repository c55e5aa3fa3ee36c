// Interface layout maths.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Writing an equal value gives no notice, so code that sets the same layout every frame doesn't
// force new raycasts. Without a game object the value is still stored.
void RectTransform::Assign(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    field = value;
    if (GameObject* go = gameObjectOrNull()) go->scene().InterfaceChanged();
}

void RectTransform::StretchToParent() {
    Assign(anchorMin_, glm::vec2(0.0f));
    Assign(anchorMax_, glm::vec2(1.0f));
    Assign(anchoredPosition_, glm::vec2(0.0f));
    Assign(sizeDelta_, glm::vec2(0.0f));
}

ScreenRect RectTransform::RootRect() const {
    ScreenRect r;
    r.size = {float(Screen::width()), float(Screen::height())};
    const Canvas* c = gameObject().GetComponent<Canvas>();
    r.scale = c ? c->scaleFactor() : 1.0f;
    return r;
}

// Anchors are fractions of the parent's pixels, while offsets are local units times the parent's
// scale. With a 540 x 960 parent at scale 0.5, centred anchors and pivot, position (0, 200) and
// size 100, the pivot lands at (270, 580), the size is 50 pixels and min is (245, 555).
ScreenRect RectTransform::Layout(const ScreenRect& p) const {
    const glm::vec2 a0 = p.min + anchorMin_ * p.size;
    const glm::vec2 a1 = p.min + anchorMax_ * p.size;
    const glm::vec2 s3 = glm::vec2(localScale());
    const glm::vec2 span = a1 - a0;
    const glm::vec2 unscaled = span + sizeDelta_ * p.scale;
    const glm::vec2 pivotPoint = a0 + span * pivot_ + anchoredPosition_ * p.scale;
    ScreenRect r;
    r.size = unscaled * s3;
    // Placing min from the pivot keeps that point still when localScale changes.
    r.min = pivotPoint - r.size * pivot_;
    r.scale = p.scale * s3.x;
    return r;
}

// Recurses up to the topmost RectTransform, which takes the root rectangle whatever its own
// anchors and size say.
ScreenRect RectTransform::GetScreenRect() const {
    const auto* parentRect = ComponentCast<RectTransform>(parent());
    if (!parentRect) return RootRect();
    return Layout(parentRect->GetScreenRect());
}

glm::vec2 RectTransform::size() const {
    const auto* parentRect = ComponentCast<RectTransform>(parent());
    const ScreenRect p = parentRect ? parentRect->GetScreenRect() : RootRect();
    if (!parentRect) return p.size / (p.scale > 0.0f ? p.scale : 1.0f);
    // Leaves out this element's localScale. Stretched across 540 pixels at scale 0.5 with a
    // sizeDelta of -40, the width is 1080 - 40 = 1040.
    return (anchorMax_ - anchorMin_) * p.size / (p.scale > 0.0f ? p.scale : 1.0f) + sizeDelta_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const auto* parentRect = ComponentCast<RectTransform>(parent());
    const ScreenRect p = parentRect ? parentRect->GetScreenRect() : RootRect();
    const float span = (anchorMax_[axis] - anchorMin_[axis]) * p.size[axis] / (p.scale > 0 ? p.scale : 1.0f);
    glm::vec2 size = sizeDelta_;
    // Solves size = span + sizeDelta for the delta: 1000 wanted over a span of 1080 stores -80.
    size[axis] = value - span;
    Assign(sizeDelta_, size);
}

void RectTransform::SetScreenPosition(glm::vec2 pixel) {
    const ScreenRect r = GetScreenRect();
    const glm::vec2 current = r.min + r.size * pivot_;
    const auto* parentRect = ComponentCast<RectTransform>(parent());
    const float scale = parentRect ? parentRect->GetScreenRect().scale : 1.0f;
    // The pixel distance is turned into parent units, so 30 pixels at scale 0.5 add 60. At scale 0
    // the element stays put, which avoids dividing by zero.
    if (scale > 0.0f) Assign(anchoredPosition_, anchoredPosition_ + (pixel - current) / scale);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
