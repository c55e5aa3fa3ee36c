// Slab test in the box's local space.
#include "engine/input/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Moves the ray into the box's local frame, narrows one interval of t against the three pairs of
// faces, then carries the entry point back to world space, where the distance is measured and
// compared. Because t0 starts at 0, a box behind the ray misses, and a ray starting inside hits at
// its own origin.
bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const {
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float t0 = 0.0f, t1 = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: dividing is pointless, so the origin must already lie
        // between them.
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        // With faces at -0.5 and 0.5, o 2 and d -1 give 2.5 and 1.5, hence the swap.
        float n = (lo[a] - o[a]) / d[a], f = (hi[a] - o[a]) / d[a];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    // t is in local units of the direction; convert to world distance.
    const glm::vec3 localHit = o + d * t0;
    point = glm::vec3(transform().localToWorldMatrix() * glm::vec4(localHit, 1.0f));
    distance = glm::length(point - ray.origin);
    return distance <= maxDistance;
}

}  // namespace engine
