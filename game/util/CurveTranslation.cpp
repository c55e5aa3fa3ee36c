// The relative eased move.
#include "game/util/CurveTranslation.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/framework/MyDebug.h"
#include "game/util/CommonFunction.h"

namespace {

// Copies the curve into the slot; null empties it, so a curve from an earlier play never carries
// over.
void Keep(std::optional<engine::AnimationCurve>& slot, const engine::AnimationCurve* curve) {
    slot.reset();
    if (curve) slot = *curve;
}

}  // namespace

void CurveTranslation::OnPlay(const engine::AnimationCurve* curveX,
                              const engine::AnimationCurve* curveY, float duration) {
    Keep(m_curveX, curveX);
    Keep(m_curveY, curveY);
    m_playX = m_playY = true;
    // From 0, the first step is the curve's whole value at that progress: a curve that begins at
    // 0.2 shifts the object by about 0.2 at once.
    offsetX = offsetY = 0.0f;
    BeginPlay(duration);
}

void CurveTranslation::OnPlayX(const engine::AnimationCurve* curveX, float duration) {
    Keep(m_curveX, curveX);
    m_playX = true;
    m_playY = false;
    offsetX = 0.0f;
    BeginPlay(duration);
}

void CurveTranslation::OnPlayY(const engine::AnimationCurve* curveY, float duration) {
    Keep(m_curveY, curveY);
    m_playX = false;
    m_playY = true;
    offsetY = 0.0f;
    BeginPlay(duration);
}

void CurveTranslation::Apply() {
    glm::vec3 p = transform().localPosition();
    if (m_playX) {
        m_valueX = CommonFunction::CurveValue(Curve(m_curveX), m_progress);
        // Adding only the change leaves room for other motion: values 0.3 then 0.5 move x by 0.3,
        // then by 0.2.
        const float step = m_valueX - offsetX;
        p.x += step;
        AccOffsetX += step;
        offsetX = m_valueX;
    }
    if (m_playY) {
        m_valueY = CommonFunction::CurveValue(Curve(m_curveY), m_progress);
        const float step = m_valueY - offsetY;
        p.y += step;
        AccOffsetY += step;
        offsetY = m_valueY;
    }
    transform().SetLocalPosition(p);
}

void CurveTranslation::OnEnd() {
    // Tick does not clamp the progress, so the logged number is above 1.
    if (m_playY && !m_playX) MyDebug::LogCyan(std::to_string(m_progress));
}
