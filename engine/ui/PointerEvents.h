// Pointer events of the interface. A component receives an event by implementing the
// matching handler interface; the event system delivers it to the first object, from the
// top-most graphic under the pointer up through its parents, that has such a component.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};          // since last frame
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    Ref<GameObject> pointerEnter;   // top-most graphic's object under the pointer
    Ref<GameObject> pointerPress;   // receiver of the press
    Ref<GameObject> pointerDrag;    // receiver of the drag
};

class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

}  // namespace engine
