// Mesh renderers keep themselves in a registry while enabled so the renderer does not
// walk the whole scene every frame.
#include "engine/render/MeshRenderer.h"

#include "engine/core/EnabledRegistry.h"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return EnabledRegistry<MeshRenderer>::Of().items();
}

const std::shared_ptr<Material>& MeshRenderer::material() const {
    static const std::shared_ptr<Material> fallback = Material::Create(colors::white, "Default");
    return material_ ? material_ : fallback;
}

// Renderers are many and the render list sorts them anyway, so removal need not keep order.
void MeshRenderer::OnEnable() {
    EnabledRegistry<MeshRenderer>::Of().AddUnordered(this, &MeshRenderer::registryIndex_);
}

void MeshRenderer::OnDisable() {
    EnabledRegistry<MeshRenderer>::Of().RemoveUnordered(this, &MeshRenderer::registryIndex_);
}

}  // namespace engine
