// The progress and the per-frame entry of the curve tweens.
#include "game/util/CurveTween.h"

#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

bool CurveTween::isPlaying() const {
    // Names the same object and method as the entry made in BeginPlay; the cast is needed because
    // this method is const.
    return DelayFunction::Static_IsRunFunctionLoopUpdate(
        DelayFunction::VoidDelegate(const_cast<CurveTween*>(this), &CurveTween::Tick));
}

void CurveTween::BeginPlay(float duration, bool resetProgress) {
    if (resetProgress) m_progress = 0.0f;
    m_speed = CommonFunction::DurationToSpeed(duration);
    DelayFunction::Static_RunFunctionLoopUpdate2(
        DelayFunction::VoidDelegate(this, &CurveTween::Tick), &gameObject(), -1);
}

void CurveTween::Tick() {
    m_progress += m_speed * engine::Time::deltaTime();
    // Applied before the end test, so the last frame sees a progress above 1: 0.98 plus 0.05 gives
    // 1.03.
    Apply();
    if (m_progress > 1.0f) {
        // Removed before OnEnd, so a play started there would keep its new entry.
        DelayFunction::Static_RemoveRunFunctionLoopUpdate(
            DelayFunction::VoidDelegate(this, &CurveTween::Tick));
        OnEnd();
    }
}
