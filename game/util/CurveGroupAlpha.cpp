// The eased fade.
#include "game/util/CurveGroupAlpha.h"

#include "engine/core/GameObject.h"
#include "game/util/CommonFunction.h"

// Looks the group up again on each play. The curve is copied, so the caller's need not outlive the
// call; with a null curve, Apply hands null on to CurveValue.
void CurveGroupAlpha::Play(const engine::AnimationCurve* curve, float duration) {
    m_group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!m_group) m_group = gameObject().AddComponent<engine::CanvasGroup>();
    m_curve.reset();
    if (curve) m_curve = *curve;
    BeginPlay(duration, /*resetProgress=*/false);
}

void CurveGroupAlpha::Apply() {
    m_curveValue = CommonFunction::CurveValue(Curve(m_curve), m_progress);
    if (engine::CanvasGroup* group = m_group.get()) group->alpha = m_curveValue;
}
