// The one-shot progress.
#include "game/util/AddTimeProgress.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// The progress is computed from the start time instead of being summed, so frame lengths add no
// drift; Now gives OnPlay and Update the same clock.
float AddTimeProgress::Now() const {
    return isIgnoreTime ? engine::Time::unscaledTime() : engine::Time::time();
}

void AddTimeProgress::OnPlay(float duration, FloatDelegate value, MyDelegate::VoidDelegate finish,
                             bool reverse, bool ignoreTime) {
    m_value = value;
    m_finish = finish;
    isReverse = reverse;
    isIgnoreTime = ignoreTime;
    m_duration = duration <= 0.0f ? 1.0f : duration;
    // Read after isIgnoreTime is set, since that flag picks the clock.
    m_startTime = Now();
    m_done = false;
}

void AddTimeProgress::Update() {
    if (m_done) return;
    if (!m_value) {
        m_done = true;
        engine::Destroy(this);
        return;
    }
    const float p = std::clamp((Now() - m_startTime) / m_duration, 0.0f, 1.0f);
    m_value(isReverse ? 1.0f - p : p);
    // The clamp makes the last value exactly 1, or 0 when reversed.
    if (p >= 1.0f) {
        m_done = true;
        m_finish();
        engine::Destroy(this);
    }
}
