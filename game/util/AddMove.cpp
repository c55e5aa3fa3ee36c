// The one-shot move.
#include "game/util/AddMove.h"
#include "game/util/DistanceStep.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// Play and OnPlayByTime both turn a time into a speed and hand over to OnPlay, which resets the
// remaining distance; Update spends that remainder step by step until m_running goes false.
AddMove* AddMove::Play(engine::GameObject* object, WardType ward, float distance, float time) {
    if (!object) return nullptr;
    AddMove* move = object->AddComponent<AddMove>();
    if (time != 0.0f) move->OnPlay(ward, distance, distance / time);
    return move;
}

void AddMove::OnPlayByTime(WardType ward, float distance, float time) {
    if (time != 0.0f) OnPlay(ward, distance, distance / time);
}

void AddMove::OnPlay(WardType ward, float distance, float speed) {
    // A distance of -50 becomes 50 in the opposite direction, so m_remain never starts below zero.
    if (distance < 0.0f) {
        distance = -distance;
        ward = OppositeWard(ward);
    }
    m_ward = ward;
    m_distance = distance;
    // The sign of the distance already went into the ward.
    m_speed = std::fabs(speed);
    m_remain = distance;
    // A zero distance never runs, and the next Update removes the component.
    m_running = distance > 0.0f;
    m_canRemove = true;
}

void AddMove::Update() {
    if (!m_running) {
        if (m_canRemove) engine::Destroy(this);
        return;
    }
    const float amount = TakeDistanceStep(m_remain, m_speed * engine::Time::deltaTime(), m_running);
    engine::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + m_directions[static_cast<std::size_t>(m_ward)] * amount);
}
