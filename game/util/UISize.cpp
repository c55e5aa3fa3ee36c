// The follower's size.
#include "game/util/UISize.h"

#include "engine/core/GameObject.h"

// Works in LateUpdate, so size changes made in the same frame's Update calls are already included.
void UISize::LateUpdate() {
    engine::RectTransform* follower = m_followRect.get();
    const auto* own = dynamic_cast<const engine::RectTransform*>(&transform());
    if (!follower || !own) return;
    // An element of 200 by 40 with m_xy (20, 10) gives a follower of 220 by 50.
    const glm::vec2 size = own->size() + m_xy;
    follower->SetSizeWithCurrentAnchors(0, size.x);
    follower->SetSizeWithCurrentAnchors(1, size.y);
}
