// The registry of enabled colliders.
#include "engine/input/Collider.h"

#include <algorithm>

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

}  // namespace engine
