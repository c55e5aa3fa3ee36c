// The negated turn.
#include "game/util/InverseRotate.h"

void InverseRotate::LateUpdate() {
    // With no target to read, the last rotation simply stays.
    if (const engine::GameObject* target = m_target.get())
        transform().SetLocalEulerAngles(-target->transform().localEulerAngles());
}
