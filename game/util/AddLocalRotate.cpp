// The one-shot turn.
#include "game/util/AddLocalRotate.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"
#include "game/util/CommonFunction.h"

// OnPlay stores the turn and leaves the object alone until the scheduler calls Begin after the
// delay; from then on Update drives the angles. m_running and m_canRemove together tell waiting,
// turning and finished apart.
void AddLocalRotate::OnPlay(glm::vec3 formValue, glm::vec3 toValue, float time, float delay) {
    form = formValue;
    to = toValue;
    m_time = time;
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &AddLocalRotate::Begin), &gameObject(), delay);
}

void AddLocalRotate::Begin() {
    transform().SetLocalEulerAngles(form);
    m_progress = 0.0f;
    m_elapsed = 0.0f;
    // Set only here, so Update does not destroy a component whose delay is still running.
    m_canRemove = true;
    if (m_time <= 0.0f) {
        transform().SetLocalEulerAngles(to);
        m_running = false;
        return;
    }
    m_speed = 1.0f / m_time;
    m_duration = m_time;
    m_running = true;
}

void AddLocalRotate::Update() {
    if (!m_running) {
        if (m_canRemove) engine::Destroy(this);
        return;
    }
    const float dt = engine::Time::deltaTime();
    m_elapsed += dt;
    m_progress += m_speed * dt;
    // The elapsed time decides the end, so rounding in the summed progress cannot leave the turn
    // short.
    if (m_elapsed >= m_duration) {
        transform().SetLocalEulerAngles(to);
        m_running = false;
        return;
    }
    transform().SetLocalEulerAngles(
        CommonFunction::Vector3Lerp(form, to, std::clamp(m_progress, 0.0f, 1.0f)));
}
