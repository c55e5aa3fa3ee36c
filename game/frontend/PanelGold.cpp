// Making the gold panel.
#include "game/frontend/PanelGold.h"

#include "game/framework/MyDebug.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

// Instances the gold counter's template on the window layer, checking for the layer first so that
// a missing one is logged and yields nullptr.
PanelGold* PanelGold::Create() {
    engine::Transform* layer = LayerControl::LayerWindowUI.get();
    if (!layer) {
        MyDebug::LogError("PanelGold: there is no window layer to put the gold counter on");
        return nullptr;
    }
    return CommonFunction::InstanceTemplate<PanelGold>(kTemplate, layer);
}
