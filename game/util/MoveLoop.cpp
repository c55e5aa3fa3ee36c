// The endless scroll.
#include "game/util/MoveLoop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveLoop::OnStart() {
    m_baseX = transform().localPosition().x;
    m_travelled = 0.0f;
}

void MoveLoop::Update() {
    m_travelled += m_Speed * engine::Time::deltaTime();
    // Subtracting rather than zeroing keeps the overshoot: with a loop of 100, 100.4 becomes 0.4,
    // so the jump loses no distance.
    if (m_travelled > m_LoopDistan) m_travelled -= m_LoopDistan;
    const glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({m_baseX - m_travelled, p.y, 0.0f});
}
