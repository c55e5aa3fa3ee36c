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

std::vector<MeshRendererDrawn>& MeshRenderer::Drawn() {
    static std::vector<MeshRendererDrawn> drawn;
    return drawn;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    SyncDrawn();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SyncDrawn();
}

void MeshRenderer::SetParts(std::shared_ptr<const std::vector<MeshPart>> parts) {
    parts_ = std::move(parts);
    SyncDrawn();
}

void MeshRenderer::SyncDrawn() {
    std::vector<MeshRendererDrawn>& drawn = Drawn();
    if (registryIndex_ >= drawn.size() || drawn[registryIndex_].renderer != this) return;  // not enabled
    MeshRendererDrawn& d = drawn[registryIndex_];
    d.mesh = mesh_.get();
    d.material = material().get();
    d.parts = parts_.get();
}

// Renderers are many and the render list sorts them anyway, so removal need not keep
// order; what the list reads of them moves with them.
void MeshRenderer::OnEnable() {
    EnabledRegistry<MeshRenderer>::Of().AddUnordered(this, &MeshRenderer::registryIndex_);
    Drawn().push_back({&gameObject(), mesh_.get(), material().get(), parts_.get(), this, {}});
}

void MeshRenderer::OnDisable() {
    const std::vector<MeshRenderer*>& all = All();
    const std::size_t i = registryIndex_;
    const bool listed = i < all.size() && all[i] == this;
    EnabledRegistry<MeshRenderer>::Of().RemoveUnordered(this, &MeshRenderer::registryIndex_);
    if (!listed) return;
    std::vector<MeshRendererDrawn>& drawn = Drawn();
    drawn[i] = drawn.back();
    drawn.pop_back();
}

}  // namespace engine
