// Ray tests against colliders. Boxes are tested in local space (slabs), so rotated and
// scaled boxes are exact; spheres take the largest axis of the object's scale.
#include "engine/input/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> r;
    return r;
}
}  // namespace

const std::vector<Collider*>& Collider::All() { return Registry(); }
void Collider::OnEnable() { Registry().push_back(this); }
void Collider::OnDisable() { std::erase(Registry(), this); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& point) const {
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float t0 = 0.0f, t1 = 1e30f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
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
    if (t < 0.0f) t = -b + std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    point = ray.GetPoint(t);
    return true;
}

}  // namespace engine
