// Sons at the follower's position.
#include "game/util/PositionFollow.h"

// Puts the sons at this object's exact position, without an offset, and skips the work while it
// stands still.
void PositionFollow::SetPosition() {
    const glm::vec3 p = transform().position();
    if (p == m_last) return;
    m_last = p;
    for (const auto& son : m_sons)
        if (engine::GameObject* go = son.get()) go->transform().SetPosition(p);
}
