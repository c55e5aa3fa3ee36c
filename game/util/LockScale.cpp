// The undone stretch.
#include "game/util/LockScale.h"

void LockScale::LateUpdate() {
    const engine::GameObject* target = m_target.get();
    if (!target) return;
    const float z = target->transform().localScale().z;
    if (z == 0.0f) return;
    // A target stretched to z 4 gives x 0.25; y and z stay fixed.
    transform().SetLocalScale({1.0f / z, 2.2f, 1.0f});
}
