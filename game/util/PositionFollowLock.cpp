// Items at the lock's position.
#include "game/util/PositionFollowLock.h"

// Serves both the forced and the moved-only path; recording m_last here keeps FastUpdate from
// placing the items again after Zero.
void PositionFollowLock::Place(glm::vec3 p) {
    m_last = p;
    for (const auto& item : m_Items)
        if (engine::GameObject* go = item.get()) go->transform().SetPosition(p);
}

void PositionFollowLock::Zero() { Place(transform().position()); }

void PositionFollowLock::FastUpdate() {
    const glm::vec3 p = transform().position();
    if (p != m_last) Place(p);
}
