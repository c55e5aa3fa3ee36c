// Opening the level editor.
#include "game/devtools/Dev.h"

#include "game/devtools/PanelLevelBtn.h"

void Dev::OnStart() { PanelLevelBtn::Open(m_Level); }
