// The one-shot motions' clock.
#include "game/util/OneShotMotion.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"

void OneShotMotion::Schedule(float time, float delay) {
    m_duration = time;
    DelayFunction::Static_RunFunctionForSeconds(DelayFunction::VoidDelegate(this, &OneShotMotion::Begin),
                                                &gameObject(), delay);
}

void OneShotMotion::Begin() {
    m_elapsed = 0.0f;
    m_canRemove = true;
    m_running = OnBegin();
}

void OneShotMotion::Update() {
    if (!m_running) {
        // m_canRemove stays false until Begin runs, so a component still waiting out its delay is
        // not destroyed here.
        if (m_canRemove) engine::Destroy(this);
        return;
    }
    const float dt = engine::Time::deltaTime();
    m_elapsed += dt;
    // With a duration of 0.5 and frames of 0.2, the third frame reaches 0.6 and is the last;
    // OnStep still gets the whole 0.2, overshoot included.
    const bool last = m_elapsed >= m_duration;
    if (last) m_running = false;
    OnStep(dt, last);
}
