// Slider: a value between a minimum and a maximum shown by a fill rectangle that grows
// from the left and a handle that sits at the value. Pressing or dragging along the
// slider's rectangle sets the value; onValueChanged tells listeners the new value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    UIEvent<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // its right anchor follows the value
    Ref<RectTransform> handleRect;  // its anchors sit at the value

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers) the value, moves the fill and the handle, and
    // tells listeners of a change unless notify is false.
    void SetValue(float value, bool notify = true);
    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& e) override {
        Selectable::OnPointerDown(e);
        SetFromPointer(e.position);
    }
    void OnDrag(PointerEventData& e) override { SetFromPointer(e.position); }

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void SetFromPointer(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
