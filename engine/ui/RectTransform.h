// RectTransform: the placement of an interface element, a rectangle relative to its
// parent's rectangle. Anchors (0..1 of the parent) pick a reference point or stretch
// region, the pivot (0..1 of itself) is the point that anchoredPosition places, sizeDelta
// adds to the anchored span. Units are the canvas's reference units (1080 wide); screen
// rectangles are pixels, origin bottom left. Layout is computed on each query, so a screen
// resize or a parent change is seen at once.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

class Canvas;

// A rectangle on screen: pixels, origin bottom left; `scale` is pixels per local unit.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    float scale = 1.0f;
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Transform {
public:
    RectTransform() { MarkInterfaceNode(); }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { Assign(anchorMin_, v); }
    void SetAnchorMax(glm::vec2 v) { Assign(anchorMax_, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Assign(anchorMin_, min);
        Assign(anchorMax_, max);
    }
    void SetPivot(glm::vec2 v) { Assign(pivot_, v); }
    void SetAnchoredPosition(glm::vec2 v) { Assign(anchoredPosition_, v); }
    void SetSizeDelta(glm::vec2 v) { Assign(sizeDelta_, v); }
    // Stretches over the whole parent.
    void StretchToParent();
    // Sets the size on one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Size in local units (the anchored span plus sizeDelta).
    glm::vec2 size() const;
    ScreenRect GetScreenRect() const;
    // Moves the pivot to a screen pixel point.
    void SetScreenPosition(glm::vec2 pixel);
    // Nearest canvas above (or on) this element, or nullptr.
    Canvas* canvas() const;

    // The rectangle of this element given its parent's.
    ScreenRect Layout(const ScreenRect& parent) const;
    // What a root element (no RectTransform parent) lays out against: the whole screen,
    // scaled by the canvas on it when there is one.
    ScreenRect RootRect() const;

private:
    // Sets a layout value; a real change tells the scene the interface moved.
    void Assign(glm::vec2& field, glm::vec2 value);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
