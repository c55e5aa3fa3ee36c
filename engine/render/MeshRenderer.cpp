// Mesh renderers keep themselves in a registry while enabled so the renderer does not
// walk the whole scene every frame.
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

const std::shared_ptr<Material>& MeshRenderer::material() const {
    static const std::shared_ptr<Material> fallback = Material::Create(colors::white, "Default");
    return material_ ? material_ : fallback;
}

void MeshRenderer::OnEnable() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    if (registryIndex_ < r.size() && r[registryIndex_] == this) {
        r[registryIndex_] = r.back();
        r[registryIndex_]->registryIndex_ = registryIndex_;
        r.pop_back();
    }
    registryIndex_ = static_cast<std::size_t>(-1);
}

}  // namespace engine
