// ScrollRect: a view port over a larger content rectangle, moved by dragging. The
// normalised position is 0..1 on each axis: x 0 shows the left edge of the content,
// y 1 shows its top. Movement is clamped to the content.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    UIEvent<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The view port: its own rectangle unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    // Moves the content by a screen-pixel offset, clamped.
    void MoveContent(glm::vec2 pixels);
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
};

}  // namespace engine
