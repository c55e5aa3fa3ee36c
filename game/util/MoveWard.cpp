// The move placed on a template.
#include "game/util/MoveWard.h"
#include "game/util/DistanceStep.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveWard::OnStart() { ReSet(); }

void MoveWard::ReSet() {
    m_remain = m_distance;
    // A zero or negative distance never starts a move.
    m_running = m_distance > 0.0f;
}

void MoveWard::Update() {
    if (!m_running) return;
    // fabs leaves the direction to m_ward alone. With 0.3 left and a step of 0.5, amount is 0.3
    // and m_running turns false, yet that last piece is still applied below.
    const float amount = TakeDistanceStep(m_remain, std::fabs(m_speed) * engine::Time::deltaTime(), m_running);
    const int i = static_cast<int>(m_ward);
    if (i < 0 || i > 3) return;
    engine::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + m_directions[static_cast<std::size_t>(i)] * amount);
}
