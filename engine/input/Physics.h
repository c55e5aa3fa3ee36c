// Physics: ray casts against the colliders of the active scene.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/render/Ray.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr unsigned kAllLayers = ~0u;
    // Nearest hit of an active collider on the mask's layers; false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::max(),
                        unsigned layerMask = kAllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::max(),
                                              unsigned layerMask = kAllLayers);
};

}  // namespace engine
