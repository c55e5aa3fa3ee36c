// The eased move on an existing component.
#include "game/util/CurveMove.h"

#include "engine/core/GameObject.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

void CurveMove::OnPlay(glm::vec3 formValue, glm::vec3 toValue, const engine::AnimationCurve* curve,
                       float duration, float hideTime) {
    form = formValue;
    to = toValue;
    m_curve.reset();
    if (curve) m_curve = *curve;
    m_showFirstFrame = true;
    BeginPlay(duration);
    if (hideTime > 0.0f)
        DelayFunction::Static_RunFunctionForSeconds(
            DelayFunction::VoidDelegate(this, &CurveMove::Hide), &gameObject(), hideTime);
}

void CurveMove::Hide() { gameObject().SetActive(false); }

void CurveMove::Apply() {
    m_curveValue = CommonFunction::CurveValue(Curve(m_curve), m_progress);
    // On the interface the point is the element's pivot on screen: its layout ignores the
    // world matrix.
    CommonFunction::SetElementPosition(&transform(), CommonFunction::Vector3Lerp(form, to, m_curveValue));
    if (m_showFirstFrame) {
        m_showFirstFrame = false;
        gameObject().SetActive(true);
    }
}
