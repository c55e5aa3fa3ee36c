// Easing toward a target.
#include "game/util/MoveTarget.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/util/CommonFunction.h"

void MoveTarget::Update() {
    const engine::GameObject* target = m_target.get();
    if (!target) return;
    const glm::vec3 aim = target->transform().position() + glm::vec3(0.0f, 0.02f, 0.0f);
    // The clamp keeps a long frame from overshooting: 0.02 s covers a tenth of the way, 0.2 s or
    // more all of it.
    const float t = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    transform().SetPosition(CommonFunction::Vector3Lerp(transform().position(), aim, t));
}
