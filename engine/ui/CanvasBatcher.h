// CanvasBatcher: walks the scene's canvases in draw order (sorting order, then hierarchy
// depth first) and resolves each graphic's screen rectangle, group alpha, clip rectangle
// and whether it can catch the pointer. The renderer turns the result into a draw list;
// the event system raycasts the same list from the top, so what is drawn on top is what
// gets touched.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class Graphic;
class UIDrawList;

struct UIElement {
    Graphic* graphic;
    ScreenRect rect;
    float alpha;
    glm::vec4 clip;      // x, y, w, h; negative w: none
    bool raycastable;    // raycast target, groups block raycasts
    bool interactable;   // no group above says otherwise
};

class CanvasBatcher {
public:
    // Every active, enabled graphic in draw order.
    static void Collect(const Scene& scene, std::vector<UIElement>& out);
    static void Build(const Scene& scene, int width, int height, UIDrawList& list);
    // Top-most raycastable graphic at a screen point, or nullptr.
    static Graphic* Raycast(const Scene& scene, glm::vec2 point);
    // Whether a CanvasGroup above the object makes it non-interactable.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace engine
