// PanelFinger: nothing yet.
#include "game/frontend/PanelFinger.h"

void PanelFinger::Static_Destory() {}
