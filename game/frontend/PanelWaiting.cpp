// The input shield and its one pending removal.
#include "game/frontend/PanelWaiting.h"

#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

void PanelWaiting::Create(float delay) {
    if (panel) return;
    panel = engine::Ref<engine::GameObject>(CommonFunction::InstanceTemplate("PanelWaiting", LayerControl::Shield.get()));
    if (delay > 0) StaticDestroy(delay);
}

void PanelWaiting::StaticDestroy(float delay) {
    // Owned by the background layer, which lives as long as the interface: the removal is
    // not lost with the shield it removes. Without that layer the shield owns its own
    // removal; a removal with no owner at all would be dropped and leave the screen
    // blocked for good.
    engine::GameObject* owner = LayerControl::BackGround ? &LayerControl::BackGround->gameObject() : panel.get();
    if (!owner) return;
    DelayFunction::Static_RunFunctionInfiniteDelay(DelayFunction::VoidDelegate(&PanelWaiting::DestroyPanel), owner, delay);
}

void PanelWaiting::DestroyPanel() {
    if (panel) engine::Destroy(panel.get());
    panel = {};
}
