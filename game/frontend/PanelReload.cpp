// PanelReload: nothing yet.
#include "game/frontend/PanelReload.h"

PanelReload* PanelReload::Create() { return nullptr; }
void PanelReload::SetInit() {}
