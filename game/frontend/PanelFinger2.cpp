// PanelFinger2: the swipe gesture.
#include "game/frontend/PanelFinger2.h"

#include "game/framework/DelayFunction.h"
#include "game/framework/LayerControl.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/util/CommonFunction.h"

PanelFinger2* PanelFinger2::Create() {
    Static_Destory();
    PanelFinger2* panel = CommonFunction::InstanceTemplate<PanelFinger2>(kTemplate, LayerControl::LayerWindowUI.get());
    if (panel) go = &panel->gameObject();
    return panel;
}

void PanelFinger2::Static_Destory() {
    if (engine::GameObject* overlay = go.get()) engine::Destroy(overlay);
    go = nullptr;
}

void PanelFinger2::SetInit() {
    DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &PanelFinger2::Loop), &gameObject(),
                                          kSeconds, 0.0f);
}

void PanelFinger2::Loop() {
    CurveMove* finger = m_finger.get();
    if (!finger || !m_start || !m_end) return;
    const ConfigCurve* curves = ConfigCurve::i();
    // The markers are interface elements: their points are their pivots on screen.
    finger->OnPlay(CommonFunction::GetElementPosition(m_start.get()), CommonFunction::GetElementPosition(m_end.get()),
                   curves ? &curves->m_normal : nullptr, kSeconds, 0.0f);
}
