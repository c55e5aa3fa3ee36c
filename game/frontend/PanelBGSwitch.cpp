// PanelBGSwitch: nothing yet.
#include "game/frontend/PanelBGSwitch.h"

PanelBGSwitch* PanelBGSwitch::Create() { return nullptr; }
void PanelBGSwitch::SetInit() {}
