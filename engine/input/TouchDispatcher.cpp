// Touch delivery to hit areas.
#include "engine/input/TouchDispatcher.h"

#include "engine/core/HandlerCalls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/input/TouchHandler.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Turns the primary pointer's press, hold and release into handler calls on one object. The press
// picks the target by a ray cast and g_pressed keeps it until release, so drags stay with it even
// when the pointer leaves it; g_last outlives the release.
Ref<GameObject> g_pressed;
Ref<GameObject> g_last;

template <class F>
void Send(GameObject* go, F&& call) {
    SendToHandlers<ITouchHandler>(go, std::forward<F>(call));
}

GameObject* HitUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    // Reach and layers come from the camera, so objects beyond its far plane or outside its
    // culling mask take no touches.
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, camera->farClipPlane, camera->cullingMask))
        return nullptr;
    return &hit.collider->gameObject();
}

}  // namespace

GameObject* TouchDispatcher::pressed() { return g_pressed.get(); }
GameObject* TouchDispatcher::lastTouched() { return g_last.get(); }

void TouchDispatcher::Reset() {
    g_pressed = nullptr;
    g_last = nullptr;
}

void TouchDispatcher::Process(Scene&, bool pressOnInterface) {
    if (Input::GetMouseButtonDown(0)) {
        // Cleared first, so a press on the interface or on empty space leaves no old target for
        // later drags.
        g_pressed = nullptr;
        if (!pressOnInterface) {
            if (GameObject* hit = HitUnderPointer()) {
                g_pressed = hit;
                g_last = hit;
                Send(hit, [](ITouchHandler& h) { h.OnTouchDown(); });
            }
        }
    } else if (Input::GetMouseButton(0)) {
        // Not sent on the press frame, which delivers OnTouchDown alone.
        Send(g_pressed.get(), [](ITouchHandler& h) { h.OnTouchDrag(); });
    }
    if (Input::GetMouseButtonUp(0)) {
        if (GameObject* go = g_pressed.get()) {
            // Casts again at the release position; another object now in front makes this false.
            const bool asButton = HitUnderPointer() == go;
            Send(go, [asButton](ITouchHandler& h) { h.OnTouchUp(asButton); });
        }
        // Cleared after the call, so pressed() still names the object while its handlers run.
        g_pressed = nullptr;
    }
}

}  // namespace engine
