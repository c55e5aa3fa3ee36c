// PanelGold: the gold counter (nothing yet).
#include "game/frontend/PanelGold.h"

PanelGold* PanelGold::Create() { return nullptr; }
