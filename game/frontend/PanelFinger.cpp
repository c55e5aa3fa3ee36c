// PanelFinger: the drag gesture between two buildings.
#include "game/frontend/PanelFinger.h"

#include "game/framework/LayerControl.h"
#include "game/util/CommonFunction.h"

PanelFinger* PanelFinger::Create() {
    // One finger at a time: a new step's finger replaces one left over.
    Static_Destory();
    return Keep(go, CommonFunction::InstanceTemplate<PanelFinger>(kTemplate, LayerControl::LayerWindowUI.get()));
}

void PanelFinger::SetInit(ItemBuilding* start, ItemBuilding* end) {
    _start = start;
    _end = end;
    Place();
    StartLoop(kSeconds);
}

void PanelFinger::Place() {
    // The markers are anchored at the lower left of the full-screen overlay, so the
    // building's point on the 1080-wide screen is their anchored position.
    auto put = [](engine::RectTransform* marker, ItemBuilding* building) {
        if (!marker || !building) return;
        const glm::vec3 p = CommonFunction::Pos3DToScreenPosition(&building->transform());
        marker->SetAnchoredPosition({p.x, p.y});
    };
    put(m_start.get(), _start.get());
    put(m_end.get(), _end.get());
}
