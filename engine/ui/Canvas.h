// Canvas: the root of an interface tree, drawn over the 3D scene in screen space.
// Canvases draw in increasing sortingOrder; a nested canvas with overrideSorting leaves
// its parent's order and sorts on its own (pop-ups above everything). The scale factor
// comes from a CanvasScaler on the same object (1 without one).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    float scaleFactor() const;
    // A root object with a RectTransform, a Canvas and a CanvasScaler for 1080 x 1920
    // matched on width, in the active scene.
    static Canvas* CreateRoot(const std::string& name = "Canvas", int sortingOrder = 0);
    // Enabled canvases of every scene, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    // True when this canvas starts its own draw order (root or overrideSorting).
    bool isSortRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
