// PanelSetting: nothing yet.
#include "game/frontend/PanelSetting.h"

PanelSetting* PanelSetting::Create() { return nullptr; }
void PanelSetting::SetInit() {}
