// Opening the level editor.
#include "game/devtools/Dev.h"

#include "game/devtools/PanelLevelBtn.h"

// Creates the editor panel and fills it before loading any level asked for.
void Dev::OnStart() {
    PanelLevelBtn* panel = PanelLevelBtn::Create();
    if (!panel) return;
    panel->SetInit();
    if (m_Level > 0) panel->LoadLevel(m_Level);
}
