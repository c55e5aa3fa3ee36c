// Registry of lights; only the first one lights the scene.
#include "engine/render/Light.h"

#include "engine/core/EnabledRegistry.h"

namespace engine {

Light* Light::sun() {
    const std::vector<Light*>& lights = EnabledRegistry<Light>::Of().items();
    return lights.empty() ? nullptr : lights.front();
}
void Light::OnEnable() { EnabledRegistry<Light>::Of().Add(this); }
void Light::OnDisable() { EnabledRegistry<Light>::Of().Remove(this); }

}  // namespace engine
