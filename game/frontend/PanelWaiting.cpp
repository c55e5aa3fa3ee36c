// PanelWaiting: no shield yet.
#include "game/frontend/PanelWaiting.h"

#include "engine/core/Scene.h"

// Creation does nothing, and removal with nothing held merely clears the reference.
void PanelWaiting::Create(float) {}

void PanelWaiting::StaticDestroy(float) {
    if (engine::GameObject* go = panel.get()) engine::Destroy(go);
    panel = nullptr;
}
