// PanelFinger: the drag gesture between two buildings.
#include "game/frontend/PanelFinger.h"

#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/util/CommonFunction.h"

PanelFinger* PanelFinger::Create() {
    // One finger at a time: a new step's finger replaces one left over.
    Static_Destory();
    PanelFinger* panel = CommonFunction::InstanceTemplate<PanelFinger>(kTemplate, LayerControl::LayerWindowUI.get());
    if (panel) go = &panel->gameObject();
    return panel;
}

void PanelFinger::Static_Destory() {
    if (engine::GameObject* overlay = go.get()) engine::Destroy(overlay);
    go = nullptr;
}

void PanelFinger::SetInit(ItemBuilding* start, ItemBuilding* end) {
    _start = start;
    _end = end;
    Place();
    DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &PanelFinger::Loop), &gameObject(),
                                          kSeconds, 0.0f);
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

void PanelFinger::Loop() {
    Place();
    CurveMove* finger = m_finger.get();
    if (!finger || !m_start || !m_end) return;
    const ConfigCurve* curves = ConfigCurve::i();
    // The markers are interface elements: their points are their pivots on screen.
    finger->OnPlay(CommonFunction::GetElementPosition(m_start.get()), CommonFunction::GetElementPosition(m_end.get()),
                   curves ? &curves->m_normal : nullptr, kSeconds, 0.0f);
}
