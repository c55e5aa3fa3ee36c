// Ray casts over the collider registry.
#include "engine/input/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Collider.h"

namespace engine {

// Filters the registered colliders by active scene and layer, asks the remaining ones for a hit
// and sorts the hits by distance; Raycast takes the first of that list. With no active scene,
// colliders of all scenes are tested.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask) {
    std::vector<RaycastHit> hits;
    const Scene* scene = Scene::Active();
    for (Collider* c : Collider::All()) {
        const GameObject& go = c->gameObject();
        if (scene && &go.scene() != scene) continue;
        // The clamp keeps the shift inside the 32-bit mask: layer 5 tests bit 32, and layer 40
        // counts as 31.
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(layerMask & (1u << layer))) continue;
        RaycastHit h;
        if (c->Raycast(ray, maxDistance, h.distance, h.point)) {
            h.collider = c;
            hits.push_back(h);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// On a miss, hit is left as the caller passed it.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
