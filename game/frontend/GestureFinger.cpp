// The finger overlays' glide and their one overlay each.
#include "game/frontend/GestureFinger.h"

#include "engine/core/Scene.h"
#include "game/framework/DelayFunction.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/util/CommonFunction.h"

void GestureFinger::StartLoop(float seconds) {
    m_seconds = seconds;
    DelayFunction::Static_RunFunctionLoop(DelayFunction::VoidDelegate(this, &GestureFinger::Loop), &gameObject(),
                                          seconds, 0.0f);
}

void GestureFinger::Loop() {
    // The buildings or the link may have moved on screen (or changed): the rings follow.
    Place();
    CurveMove* finger = m_finger.get();
    if (!finger || !m_start || !m_end) return;
    const ConfigCurve* curves = ConfigCurve::i();
    // The markers are interface elements: their points are their pivots on screen.
    finger->OnPlay(CommonFunction::GetElementPosition(m_start.get()), CommonFunction::GetElementPosition(m_end.get()),
                   curves ? &curves->m_normal : nullptr, m_seconds, 0.0f);
}

void GestureFinger::DestroyShown(engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* overlay = go.get()) engine::Destroy(overlay);
    go = nullptr;
}
