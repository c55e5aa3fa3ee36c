// Ray against a sphere in world space.
#include "engine/input/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Solves the ray and sphere quadratic in world space, with the radius scaled by the largest axis.
// The squared term has no coefficient, so ray.direction must have unit length, which also makes t
// the distance.
bool SphereCollider::Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    const float r = radius * std::max({s.x, s.y, s.z});
    const glm::vec3 c = transform().TransformPoint(center);
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    // The near root lies behind an origin inside the sphere, so the exit point is used.
    if (t < 0.0f) t = -b + std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    point = ray.GetPoint(t);
    return true;
}

}  // namespace engine
