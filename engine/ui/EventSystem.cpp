// Pointer event dispatch. Handlers may destroy or deactivate anything, so every target is
// held by Ref and re-checked before each call. The interface is only raycast again when
// the pointer moved or pressed, or something that decides what lies under it changed
// (the scene's interface changes, the canvases' order and scale, the screen size): a
// resting pointer over a resting interface costs a comparison a frame.
#include "engine/ui/EventSystem.h"

#include "engine/core/HandlerCalls.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct State {
    PointerEventData data;
    Ref<GameObject> hovered;
    bool over = false;
    bool pressOnUI = false;
    bool eligibleForClick = false;
    glm::vec2 lastPosition{0.0f};
    // What the last raycast saw. Canvas fields are plain values, so the canvases (a
    // handful) are compared each frame instead of being watched.
    struct CanvasPrint {
        const Canvas* canvas;
        int sortingOrder;
        bool overrideSorting;
        float scale;
        bool operator==(const CanvasPrint&) const = default;
    };
    bool raycastValid = false;
    const Scene* raycastScene = nullptr;
    std::uint64_t raycastChanges = 0;
    glm::ivec2 raycastScreen{0};
    std::vector<CanvasPrint> raycastCanvases, canvases;
    Ref<GameObject> hit;
    bool hitSomething = false;
    std::uint64_t raycasts = 0;
};

State& S() {
    static State s;
    return s;
}

// Calls the method on every enabled component of the object implementing T.
template <class T, class F>
void Send(GameObject* go, F&& call) {
    SendToHandlers<T>(go, std::forward<F>(call));
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() { return S().over; }
bool EventSystem::PressStartedOnUI() { return S().pressOnUI; }
GameObject* EventSystem::currentHovered() { return S().hovered.get(); }
void EventSystem::Reset() { S() = State{}; }
std::uint64_t EventSystem::raycastCount() { return S().raycasts; }

namespace {

// The top-most graphic's object under the pointer: the last answer while neither the
// pointer nor the interface changed, a new raycast otherwise.
GameObject* HitUnderPointer(State& s, Scene& scene, glm::vec2 pos, bool pointerMoved) {
    s.canvases.clear();
    for (const Canvas* c : Canvas::All())
        s.canvases.push_back({c, c->sortingOrder, c->overrideSorting, c->scaleFactor()});
    const glm::ivec2 screen{Screen::width(), Screen::height()};
    const bool same = s.raycastValid && !pointerMoved && s.raycastScene == &scene &&
                      s.raycastChanges == scene.interfaceChanges() && s.raycastScreen == screen &&
                      s.raycastCanvases == s.canvases && s.hitSomething == (s.hit.get() != nullptr);
    if (same) return s.hit.get();
    ++s.raycasts;
    Graphic* top = CanvasBatcher::Raycast(scene, pos);
    s.raycastValid = true;
    s.raycastScene = &scene;
    s.raycastChanges = scene.interfaceChanges();
    s.raycastScreen = screen;
    s.raycastCanvases.swap(s.canvases);
    s.hit = top ? &top->gameObject() : nullptr;
    s.hitSomething = top != nullptr;
    return s.hit.get();
}

}  // namespace

void EventSystem::Process(Scene& scene) {
    State& s = S();
    PointerEventData& e = s.data;
    const glm::vec2 pos = Input::mousePosition();
    const bool pointerMoved = pos != s.lastPosition || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    e.delta = pos - s.lastPosition;
    e.position = pos;
    s.lastPosition = pos;

    GameObject* hit = HitUnderPointer(s, scene, pos, pointerMoved);
    s.over = hit != nullptr;
    e.pointerEnter = hit;

    // Enter and exit as the hovered graphic changes.
    if (s.hovered.get() != hit) {
        GameObject* oldExit = FindHandler<IPointerExitHandler>(s.hovered.get());
        GameObject* newEnter = FindHandler<IPointerEnterHandler>(hit);
        if (oldExit != FindHandler<IPointerExitHandler>(hit))
            Send<IPointerExitHandler>(oldExit, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        if (newEnter != FindHandler<IPointerEnterHandler>(s.hovered.get()))
            Send<IPointerEnterHandler>(newEnter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        s.hovered = hit;
    }

    if (Input::GetMouseButtonDown(0)) {
        s.pressOnUI = hit != nullptr;
        e.pressPosition = pos;
        e.dragging = false;
        s.eligibleForClick = true;
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // The press belongs to the down receiver, or else to the click receiver.
        e.pointerPress = down ? down : click;
        e.pointerDrag = FindHandler<IDragHandler>(hit);
    }

    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
        GameObject* drag = e.pointerDrag.get();
        if (drag && !e.dragging && glm::length(pos - e.pressPosition) >= dragThreshold_) {
            e.dragging = true;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            if (e.pointerPress.get() != drag) {
                // Someone else (a scroll view) took the gesture: the press ends here.
                Send<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                s.eligibleForClick = false;
                e.pointerPress = nullptr;
            }
        }
        if (e.dragging && e.delta != glm::vec2(0.0f))
            Send<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (Input::GetMouseButtonUp(0)) {
        GameObject* press = e.pointerPress.get();
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        if (press && s.eligibleForClick && (click == press || (click && FindHandler<IPointerClickHandler>(press) == click)))
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.dragging = false;
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        s.eligibleForClick = false;
    } else if (!Input::GetMouseButton(0)) {
        s.pressOnUI = false;
    }
}

}  // namespace engine
