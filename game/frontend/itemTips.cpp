// Showing a toast.
#include "game/frontend/itemTips.h"

#include "game/framework/MyDebug.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

// Puts a toast on the tips layer and books its removal. No list of toasts is kept: the layer's
// children serve as one, and those not yet queued for destruction are lifted before the new toast
// is made. The unscaled timer then ends in Close.
void itemTips::Show(const std::string& text, float seconds) {
    engine::Transform* layer = LayerControl::Tips.get();
    if (!layer) {
        MyDebug::LogWarning("itemTips: no tips layer; the toast \"" + text + "\" is not shown");
        return;
    }
    // The toasts still showing move up one place, so two in a row are both readable.
    for (engine::Transform* child : layer->children()) {
        if (!child->gameObject().GetComponent<itemTips>() || child->gameObject().IsDestroyQueued())
            continue;
        if (auto* rect = engine::ComponentCast<engine::RectTransform>(child))
            rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.0f, kStackStep));
    }
    // Made only after the loop, or the new toast would be lifted as well. After three quick calls
    // the first stands 300 units up and the second 150.
    itemTips* tip = CommonFunction::InstanceTemplate<itemTips>(kTemplate, layer);
    if (!tip) return;
    CommonFunction::SetLabel(tip->m_Des.get(), text);
    DelayFunction::Static_RunFunctionForSecondsUnscaledTime(
        DelayFunction::VoidDelegate(tip, &itemTips::Close), &tip->gameObject(), seconds);
}

void itemTips::Close() { engine::Destroy(&gameObject()); }
