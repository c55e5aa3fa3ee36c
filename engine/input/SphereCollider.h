// SphereCollider: a ball hit area; the radius grows with the largest axis of the
// object's scale.
#pragma once

#include "engine/input/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const override;
};

}  // namespace engine
