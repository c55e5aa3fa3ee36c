// The eased move along two random curves.
#include "game/util/CurveMoveRandom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

namespace {

std::optional<engine::AnimationCurve> Draw(const std::vector<engine::AnimationCurve>& curves) {
    if (curves.empty()) return std::nullopt;
    return curves[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(curves.size())))];
}

}  // namespace

void CurveMoveRandom::OnPlay(glm::vec3 formValue, glm::vec3 toValue,
                             const std::vector<engine::AnimationCurve>& curves, float duration,
                             float hideTime) {
    form = formValue;
    to = toValue;
    m_curveX = Draw(curves);
    m_curveY = Draw(curves);
    BeginPlay(duration);
    if (hideTime > 0.0f)
        DelayFunction::Static_RunFunctionForSeconds(
            DelayFunction::VoidDelegate(this, &CurveMoveRandom::Hide), &gameObject(), hideTime);
}

void CurveMoveRandom::Hide() { gameObject().SetActive(false); }

void CurveMoveRandom::Apply() {
    m_valueX = CommonFunction::CurveValue(Curve(m_curveX), m_progress);
    m_valueY = CommonFunction::CurveValue(Curve(m_curveY), m_progress);
    // Coins fly on the interface, whose layout ignores the world matrix: there the point
    // is the element's pivot on screen.
    CommonFunction::SetElementPosition(
        &transform(), {form.x + (to.x - form.x) * m_valueX, form.y + (to.y - form.y) * m_valueY, 0.0f});
}
