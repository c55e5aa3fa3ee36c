// TouchDispatcher: delivers the primary pointer to 3D hit areas each frame. A press is
// cast from the main camera into the colliders; the nearest hit's object receives the
// touch. A press that began on the interface never reaches the scene behind it.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Scene;
class GameObject;

class TouchDispatcher {
public:
    // One frame of touches. `pressOnInterface` says whether the current press (or this
    // frame's release) began on the interface (EventSystem::PressStartedOnUI, asked by the
    // caller because engine/ui sits above engine/input); such a press is not delivered.
    static void Process(Scene& scene, bool pressOnInterface);
    // Object whose hit area holds the current press, or nullptr.
    static GameObject* pressed();
    // Object the last press went to (kept after release; tests and automation read it).
    static GameObject* lastTouched();
    static void Reset();
};

}  // namespace engine
