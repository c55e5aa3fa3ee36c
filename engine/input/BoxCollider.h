// BoxCollider: a box hit area (center and size in local units); exact for turned and
// scaled objects because rays are tested in the object's own frame.
#pragma once

#include "engine/input/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const override;
};

}  // namespace engine
