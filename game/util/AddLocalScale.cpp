// The one-shot scale.
#include "game/util/AddLocalScale.h"

#include "engine/core/Scene.h"

// Scales an object evenly in three stages: Play adds the component, OnPlay stores both ends and
// schedules, OnBegin derives the change per second, and OnStep adds it up.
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
    Schedule(time, delay);
}

bool AddLocalScale::OnBegin() {
    m_value = form;
    if (m_duration <= 0.0f) {
        engine::Destroy(this);
        return false;
    }
    // Signed, so shrinking works too: 2 to 1 over 0.5 seconds gives -2 per second.
    m_speed = (to - form) / m_duration;
    return true;
}

void AddLocalScale::OnStep(float dt, bool last) {
    m_value = last ? to : m_value + m_speed * dt;
    transform().SetLocalScale(glm::vec3(m_value));
}
