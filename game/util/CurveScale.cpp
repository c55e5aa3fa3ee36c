// The eased scale.
#include "game/util/CurveScale.h"

#include "engine/core/Transform.h"
#include "game/util/CommonFunction.h"

void CurveScale::OnPlay(const engine::AnimationCurve* curve, float duration) {
    // Emptying the slot first means a null curve does not leave the previous play's curve in
    // force; Apply then passes null on.
    m_curve.reset();
    if (curve) m_curve = *curve;
    BeginPlay(duration);
}

void CurveScale::Apply() {
    m_curveValue = CommonFunction::CurveValue(Curve(m_curve), m_progress);
    transform().SetLocalScale({m_curveValue, m_curveValue, 1.0f});
}
