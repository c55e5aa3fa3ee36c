// Scroll view movement in screen pixels, converted to the content's anchored units.
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {0.0f, 0.0f};
    const ScreenRect cr = c->GetScreenRect(), vr = v->GetScreenRect();
    glm::vec2 out{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = cr.size[axis] - vr.size[axis];
        // A viewport starting at 0 and 100 long over content starting at -50 and 300 long has
        // range 200 and position 50 / 200 = 0.25. Content at most half a pixel larger reports 0.
        out[axis] = range > 0.5f ? std::clamp((vr.min[axis] - cr.min[axis]) / range, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    const ScreenRect cr = c->GetScreenRect(), vr = v->GetScreenRect();
    glm::vec2 move{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = std::max(0.0f, cr.size[axis] - vr.size[axis]);
        // The inverse of normalizedPosition. Content no larger than the viewport has range 0, so
        // its lower left edges line up with the viewport's.
        const float wantedMin = vr.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
        move[axis] = wantedMin - cr.min[axis];
    }
    // The content's scale includes its own local scale, but anchoredPosition is in the parent's
    // units, so the local scale is divided out: 1 / 0.5 = 2.
    const float scale = cr.scale / std::max(1e-6f, c->localScale().x);
    if (scale > 0.0f) c->SetAnchoredPosition(c->anchoredPosition() + move / scale);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(glm::vec2 pixels) {
    if (!horizontal) pixels.x = 0.0f;
    if (!vertical) pixels.y = 0.0f;
    RectTransform* c = content();
    if (!c || pixels == glm::vec2(0.0f)) return;
    const ScreenRect cr = c->GetScreenRect();
    const float scale = cr.scale / std::max(1e-6f, c->localScale().x);
    if (scale <= 0.0f) return;
    // Moves without a limit first; reading the position back then clamps it to 0..1, and writing
    // it pulls any overshoot back and raises onValueChanged.
    c->SetAnchoredPosition(c->anchoredPosition() + pixels / scale);
    // Clamp by re-applying the clamped normalised position.
    SetNormalizedPosition(normalizedPosition());
}

// Nothing to record at the start, because each drag event brings its own offset.
void ScrollRect::OnBeginDrag(PointerEventData&) {}
void ScrollRect::OnDrag(PointerEventData& e) { MoveContent(e.delta); }
void ScrollRect::OnEndDrag(PointerEventData&) {}

}  // namespace engine
