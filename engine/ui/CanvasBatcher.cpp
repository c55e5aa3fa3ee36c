// Interface traversal in draw order.
#include "engine/ui/CanvasBatcher.h"

#include <algorithm>

#include "engine/core/ConstInit.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct Inherited {
    ScreenRect rect;
    float alpha = 1.0f;
    glm::vec4 clip{0, 0, -1, -1};
    bool blocks = true;
    bool interactable = true;
};

glm::vec4 Intersect(glm::vec4 clip, const ScreenRect& r) {
    glm::vec2 mn = r.min, mx = r.max();
    if (clip.z >= 0.0f) {
        mn = glm::max(mn, glm::vec2(clip.x, clip.y));
        mx = glm::min(mx, glm::vec2(clip.x + clip.z, clip.y + clip.w));
    }
    return {mn.x, mn.y, std::max(0.0f, mx.x - mn.x), std::max(0.0f, mx.y - mn.y)};
}

// Applies the components of one object to what its children inherit; returns its graphic.
Graphic* Apply(const GameObject& go, Inherited& s) {
    Graphic* graphic = nullptr;
    bool mask = false;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->enabled() || c->IsDestroyQueued()) continue;
        if (auto* g = ComponentCast<Graphic>(c)) {
            if (!graphic) graphic = g;
        } else if (auto* group = ComponentCast<CanvasGroup>(c)) {
            s.alpha *= group->alpha;
            s.blocks = s.blocks && group->blocksRaycasts();
            s.interactable = s.interactable && group->interactable;
        } else if (ComponentCast<RectMask2D>(c)) {
            mask = true;
        }
    }
    if (mask) s.clip = Intersect(s.clip, s.rect);
    return graphic;
}

// What a component is to the walk, found once per class.
constexpr std::ptrdiff_t kGraphic = 1, kGroup = 2, kMask = 4, kCanvas = 8, kRect = 16;
STONERIDGE_CONSTINIT detail::ClassTable g_roles{};

std::ptrdiff_t RoleOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t role = g_roles.Find(type);
    if (role == detail::ClassTable::kUnknown) {
        role = (dynamic_cast<Graphic*>(c) ? kGraphic : 0) | (dynamic_cast<CanvasGroup*>(c) ? kGroup : 0) |
               (dynamic_cast<RectMask2D*>(c) ? kMask : 0) | (dynamic_cast<Canvas*>(c) ? kCanvas : 0) |
               (dynamic_cast<RectTransform*>(c) ? kRect : 0);
        g_roles.Add(type, role);
    }
    return role;
}

// One object and its subtree, in draw order. The same as placing the object, stopping at
// a canvas that sorts on its own, and Apply, in one look at each component: the walk
// visits the whole interface for every raycast and every batch.
void Walk(const Transform& t, Inherited s, std::vector<UIElement>& out, bool isRoot, bool parentIsRect) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    const bool isRect = RoleOf(const_cast<Transform*>(&t)) & kRect;
    if (!isRoot && isRect) {
        const auto& rt = static_cast<const RectTransform&>(t);
        s.rect = parentIsRect ? rt.Layout(s.rect) : rt.RootRect();
    }
    Graphic* graphic = nullptr;
    bool mask = false;
    bool canvasSeen = false;  // only the first canvas counts, as GetComponent<Canvas> finds it
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        const std::ptrdiff_t role = RoleOf(c);
        if (!role) continue;
        if ((role & kCanvas) && !canvasSeen && !c->IsBeingDestroyed()) {
            canvasSeen = true;
            const auto* canvas = static_cast<const Canvas*>(c);
            if (!isRoot && canvas->enabled() && canvas->overrideSorting) return;  // sorts on its own
        }
        if (!c->enabled() || c->IsDestroyQueued()) continue;
        if (role & kGraphic) {
            if (!graphic) graphic = static_cast<Graphic*>(c);
        } else if (role & kGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            s.alpha *= group->alpha;
            s.blocks = s.blocks && group->blocksRaycasts();
            s.interactable = s.interactable && group->interactable;
        } else if (role & kMask) {
            mask = true;
        }
    }
    if (mask) s.clip = Intersect(s.clip, s.rect);
    if (graphic) out.push_back({graphic, s.rect, s.alpha, s.clip, graphic->raycastTarget() && s.blocks, s.interactable});
    for (const Transform* child : t.children()) Walk(*child, s, out, false, isRect);
}

// What a sort root inherits from the objects above it.
Inherited StateAbove(const Transform& t) {
    Inherited s;
    std::vector<const Transform*> chain;
    for (const Transform* p = t.parent(); p; p = p->parent()) chain.push_back(p);
    // As RectTransform::GetScreenRect: a rectangle whose parent is not one covers the
    // screen, so plain objects above a canvas (the start scene's "UI Root") change nothing.
    auto place = [&s](const Transform& node) {
        if (const auto* rt = ComponentCast<RectTransform>(&node))
            s.rect = ComponentCast<RectTransform>(node.parent()) ? rt->Layout(s.rect) : rt->RootRect();
    };
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        place(**it);
        Apply((*it)->gameObject(), s);
    }
    place(t);
    return s;
}

}  // namespace

void CanvasBatcher::Collect(const Scene& scene, std::vector<UIElement>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (&c->gameObject().scene() == &scene && c->isSortRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        const std::size_t first = out.size();
        Walk(c->transform(), StateAbove(c->transform()), out, true, false);
        const Transform* parent = c->transform().parent();
        const bool nested = parent && parent->gameObject().GetComponentInParent<Canvas>();
        const GraphicRaycaster* ray = c->gameObject().GetComponent<GraphicRaycaster>();
        if (nested && !(ray && ray->enabled()))
            for (std::size_t i = first; i < out.size(); ++i) out[i].raycastable = false;
    }
}

void CanvasBatcher::Build(const Scene& scene, int width, int height, UIDrawList& list) {
    (void)width;
    (void)height;
    static std::vector<UIElement> elements;
    Collect(scene, elements);
    const std::size_t first = list.commands.size();
    for (const UIElement& e : elements) {
        if (e.clip.z == 0.0f || e.clip.w == 0.0f) continue;
        e.graphic->Populate(list, e.rect, e.alpha, e.clip);
    }
    // Labels repeat picture, text and picture; graphics that do not overlap need not wait
    // for each other, so the interface draws in a few calls instead of one per switch.
    list.Batch(first);
}

Graphic* CanvasBatcher::Raycast(const Scene& scene, glm::vec2 point) {
    static std::vector<UIElement> elements;
    Collect(scene, elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->raycastable || !it->rect.Contains(point)) continue;
        if (it->clip.z >= 0.0f && !ScreenRect{{it->clip.x, it->clip.y}, {it->clip.z, it->clip.w}}.Contains(point)) continue;
        return it->graphic;
    }
    return nullptr;
}

bool CanvasBatcher::GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
