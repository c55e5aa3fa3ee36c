// Slider value, visuals and pointer input.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Slider::SetValue(float value, bool notify) {
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // NaN would pass through the clamp, so any non-finite value becomes the lower limit.
    if (!std::isfinite(value)) value = low;
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    // Runs even for an unchanged value, since the limits may have changed and moved its fraction.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range still works: from 10 to 0, the value 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(glm::vec2 screen) {
    if (!IsInteractable()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return;
    const ScreenRect r = rt->GetScreenRect();
    if (r.size.x <= 0.0f) return;
    const float t = std::clamp((screen.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the x anchors change, which keeps the vertical layout as it was set up.
        fill->SetAnchorMin({0.0f, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

}  // namespace engine
