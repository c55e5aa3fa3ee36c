#include "game/frontend/PanelPlay.h"

#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

PanelPlay* PanelPlay::Create() {
    return CommonFunction::InstanceTemplate<PanelPlay>("PanelPlay", LayerControl::LayerWindowUI.get());
}

void PanelPlay::SetInit() {}
