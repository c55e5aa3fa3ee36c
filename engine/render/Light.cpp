// Registry of lights; only the first one lights the scene.
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> r;
    return r;
}
}  // namespace

Light* Light::sun() { return Registry().empty() ? nullptr : Registry().front(); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
