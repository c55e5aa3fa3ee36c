// The arrow strip: its size and place kept in world units on a scaled link.
#include "game/battle/ItemArrowStrip.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

void ItemArrowStrip::SetSize(glm::vec2 size) {
    m_Size = size;
    Apply();
}

void ItemArrowStrip::SetStripPosition(glm::vec3 position) {
    m_Position = position;
    Apply();
}

void ItemArrowStrip::Apply() {
    engine::Transform& t = transform();
    // The link's root is scaled (width, height, length); the strip divides that out.
    glm::vec3 parentScale(1.0f);
    if (const engine::Transform* parent = t.parent()) parentScale = parent->localScale();
    auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1.0f; };
    const float ppu = m_PixelsPerUnit > 0.0f ? m_PixelsPerUnit : 1.0f;
    t.SetLocalScale(
        {m_Size.y / ppu / safe(parentScale.x), 1.0f, m_Size.x / ppu / safe(parentScale.z)});
    // Strip x runs toward the target, which is the link's local -z (its heading faces
    // the source); strip z runs across, the link's local x.
    t.SetLocalPosition({m_Position.z / safe(parentScale.x), m_Position.y / safe(parentScale.y),
                        -m_Position.x / safe(parentScale.z)});
}
