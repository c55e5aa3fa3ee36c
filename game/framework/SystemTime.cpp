// The running server clock.
#include "game/framework/SystemTime.h"

#include "engine/core/Time.h"

// Setting the clock stores both a fractional time, which Update advances by each frame's unscaled
// delta, and a truncated timestamp, from which TrueTime computes its answer.
void SystemTime::SetTime(double time) {
    m_time = time;
    m_timestamp = static_cast<int>(time);
    m_isApplyInfo = true;
}

int SystemTime::TrueTime() { return m_timestamp + static_cast<int>(engine::Time::unscaledTime()); }

void SystemTime::Update() { m_time += engine::Time::unscaledDeltaTime(); }

void SystemTime::ResetForTests() {
    m_time = 0.0;
    m_isApplyInfo = false;
    m_timestamp = 0;
    s_instance = nullptr;
}
