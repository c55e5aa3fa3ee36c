// MyDrag: an interface image the finger drags about within an area (the `canvas`
// element): pressed, it keeps the offset between itself and the finger; dragged, it
// follows the finger by that offset; under the pointer it shows a little smaller.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/MyBehaviour.h"

class MyDrag : public MyBehaviour,
               public engine::IPointerDownHandler,
               public engine::IDragHandler,
               public engine::IPointerUpHandler,
               public engine::IEndDragHandler,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler {
  public:
    engine::Ref<engine::RectTransform> canvas;   // the area the image moves in
    engine::Ref<engine::RectTransform> imgRect;  // the image's own area
    glm::vec2 offset{0.0f};
    glm::vec3 imgReduceScale{0.8f, 0.8f, 1.0f};
    glm::vec3 imgNormalScale{1.0f, 1.0f, 1.0f};

    // A screen point (pixels, bottom left) in `rect`'s local space (reference units from
    // its pivot); none when the element has no size on screen.
    static std::optional<glm::vec2> ScreenPointToLocalPoint(const engine::RectTransform& rect,
                                                            glm::vec2 screen);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  protected:
    void OnStart() override;

  private:
    std::optional<glm::vec2> Local(glm::vec2 screen) const;
};
