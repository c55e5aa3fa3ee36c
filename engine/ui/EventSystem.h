// EventSystem: turns the primary pointer into interface events each frame (after input,
// before updates): enter/exit as the top-most graphic under it changes, down and up on
// press and release, click when the release lands on the receiver of the press, begin
// drag / drag / end drag once the pointer moves past the drag threshold. A drag taken by
// another receiver (a scroll view) cancels the click.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Scene;

class EventSystem {
public:
    // Runs one frame of pointer events against the scene's interface.
    static void Process(Scene& scene);
    // True when the pointer is over a raycastable graphic (this frame).
    static bool IsPointerOverGameObject();
    // True while the current press (or the release of this frame) began on the interface:
    // 3D hit areas ignore such touches.
    static bool PressStartedOnUI();
    // The object of the top-most graphic under the pointer, or nullptr.
    static GameObject* currentHovered();
    static float dragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    static void Reset();
    // Raycasts of the interface made so far (idle frames make none).
    static std::uint64_t raycastCount();

    // Finds, from the object up through its parents, the first one with an enabled
    // component implementing T.
    template <class T>
    static GameObject* FindHandler(GameObject* start);

private:
    static inline float dragThreshold_ = 10.0f;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
engine::GameObject* engine::EventSystem::FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            if (c->isActiveAndEnabled() && !c->IsDestroyQueued() && ComponentCast<T>(c)) return &go;
        }
    }
    return nullptr;
}
