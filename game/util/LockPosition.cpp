// The locked height.
#include "game/util/LockPosition.h"

void LockPosition::LateUpdate() {
    const engine::GameObject* target = m_target.get();
    if (!target) return;
    // Starting from the object's own position writes x and z back unchanged.
    glm::vec3 p = transform().localPosition();
    p.y = target->transform().localPosition().y;
    transform().SetLocalPosition(p);
}
