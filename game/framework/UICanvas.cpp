// The canvas instance and its content areas.
#include "game/framework/UICanvas.h"

#include <string_view>

namespace {

// Both content areas come from a recursive walk below the live canvas, where a child's whole
// subtree is searched before its next sibling, and each result stays in a static reference that
// later calls try first.
engine::Transform* Search(engine::Transform& node, std::string_view name) {
    for (engine::Transform* child : node.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = Search(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Transform* UICanvas::transf() {
    UICanvas* canvas = instance();
    return canvas ? &canvas->transform() : nullptr;
}

engine::Transform* UICanvas::FindDescendant(engine::Ref<engine::Transform>& cache, const char* name) {
    engine::Transform* root = transf();
    if (!root) return nullptr;
    // The cache is static and can outlive its canvas, so a node that still exists but hangs under
    // another root must fail here and be searched for again.
    if (engine::Transform* t = cache.get(); t && t->IsChildOf(root)) return t;
    cache = Search(*root, name);
    return cache.get();
}

engine::Transform* UICanvas::topCentent() { return FindDescendant(_topCentent, kTopName); }

engine::Transform* UICanvas::buttomCentent() { return FindDescendant(_buttomCentent, kBottomName); }
