// PanelFinger2: nothing yet.
#include "game/frontend/PanelFinger2.h"

void PanelFinger2::Static_Destory() {}
