// The dragged image.
#include "game/input/MyDrag.h"

#include "engine/core/GameObject.h"

// Turns screen points into the canvas element's local units and moves the image by them. A press
// stores the image's distance from the finger, a drag adds it back, and release clears it, so a
// drag relies on the press before it.
std::optional<glm::vec2> MyDrag::ScreenPointToLocalPoint(const engine::RectTransform& rect,
                                                         glm::vec2 screen) {
    const engine::ScreenRect r = rect.GetScreenRect();
    // Also keeps the division below from dividing by zero.
    if (r.scale <= 0.0f) return std::nullopt;
    const glm::vec2 pivot = r.min + r.size * rect.pivot();
    return (screen - pivot) / r.scale;
}

// The cast gives null for a plain transform; press and drag then do nothing.
void MyDrag::OnStart() { imgRect = dynamic_cast<engine::RectTransform*>(&transform()); }

std::optional<glm::vec2> MyDrag::Local(glm::vec2 screen) const {
    const engine::RectTransform* area = canvas.get();
    if (!area) return std::nullopt;
    return ScreenPointToLocalPoint(*area, screen);
}

void MyDrag::OnPointerDown(engine::PointerEventData& e) {
    engine::RectTransform* image = imgRect.get();
    const auto point = Local(e.position);
    // Image at x 100, pressed at 130: offset -30, so a drag to 150 puts it at 120.
    if (image && point) offset = image->anchoredPosition() - *point;
}

void MyDrag::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* image = imgRect.get();
    const auto point = Local(e.position);
    if (image && point) image->SetAnchoredPosition(offset + *point);
}

void MyDrag::OnPointerUp(engine::PointerEventData&) { offset = glm::vec2(0.0f); }
void MyDrag::OnEndDrag(engine::PointerEventData&) { offset = glm::vec2(0.0f); }
void MyDrag::OnPointerEnter(engine::PointerEventData&) {
    transform().SetLocalScale(imgReduceScale);
}
void MyDrag::OnPointerExit(engine::PointerEventData&) { transform().SetLocalScale(imgNormalScale); }
