// Collider: a hit area for raycasts and touches, in its object's local space (so it moves,
// turns and scales with the object). BoxCollider and SphereCollider are the shapes.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider : public Component {
public:
    // Distance along the world ray to the first hit, with the hit point; false on a miss.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const = 0;
    // Enabled colliders of every scene.
    static const std::vector<Collider*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
