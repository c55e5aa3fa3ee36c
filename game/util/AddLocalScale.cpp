// The one-shot scale.
#include "game/util/AddLocalScale.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/framework/DelayFunction.h"

// Play adds the component and OnPlay schedules Begin, which works out a constant rate that Update
// adds up frame by frame. Until Begin has run both flags are false and Update does nothing.
AddLocalScale* AddLocalScale::Play(engine::GameObject* object, float form, float to, float time,
                                   float delay) {
    if (!object) return nullptr;
    AddLocalScale* scale = object->AddComponent<AddLocalScale>();
    scale->OnPlay(form, to, time, delay);
    return scale;
}

void AddLocalScale::OnPlay(float formValue, float toValue, float time, float delay) {
    form = formValue;
    to = toValue;
    m_duration = time;
    DelayFunction::Static_RunFunctionForSeconds(
        DelayFunction::VoidDelegate(this, &AddLocalScale::Begin), &gameObject(), delay);
}

void AddLocalScale::Begin() {
    m_value = form;
    m_elapsed = 0.0f;
    if (m_duration <= 0.0f) {
        engine::Destroy(this);
        return;
    }
    // Scale per second, negative when shrinking: from 1 to 2 over 0.5 seconds gives 2.
    m_speed = (to - form) / m_duration;
    m_running = true;
    m_canRemove = true;
}

void AddLocalScale::Update() {
    if (!m_running) {
        if (m_canRemove) engine::Destroy(this);
        return;
    }
    const float dt = engine::Time::deltaTime();
    m_elapsed += dt;
    if (m_elapsed < m_duration) {
        m_value += m_speed * dt;
    } else {
        // Assigned rather than added, so neither rounding nor an overlong last frame shows in the
        // end value.
        m_value = to;
        m_running = false;
    }
    transform().SetLocalScale(glm::vec3(m_value));
}
