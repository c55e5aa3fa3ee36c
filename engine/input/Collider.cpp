// The registry of enabled colliders.
#include "engine/input/Collider.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Keeps one shared registry in step with enabling and disabling, so raycasts that walk the list
// meet only enabled colliders.
const std::vector<Collider*>& Collider::All() { return EnabledRegistry<Collider>::Of().items(); }
void Collider::OnEnable() { EnabledRegistry<Collider>::Of().Add(this); }
void Collider::OnDisable() { EnabledRegistry<Collider>::Of().Remove(this); }

}  // namespace engine
