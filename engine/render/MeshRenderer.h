// MeshRenderer: draws a mesh with a material at its object's transform. Visibility is the
// component's enabled flag (and the object's active state); materials can be switched any
// time (team colours). Without a mesh nothing is drawn. A renderer given parts (MeshMerge)
// draws those instead: meshes with materials at fixed placements under its object, so a
// figure of many rigid parts is one renderer and one world matrix to the render list.
#pragma once

#include <glm/mat4x4.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// What a render list last worked out for one drawn mesh: the group it fell in and what
// that depended on, so an unchanged renderer skips the key and the group look-up. Valid
// only for the list and generation of `stamp`.
struct RenderGroupCache {
    std::uint64_t stamp = 0;
    std::uint64_t meshId = 0, textureId = 0;
    std::uint32_t group = 0;
    int layer = -1;
    bool transparent = false;
};

class MeshRenderer;
class GameObject;
struct MeshPart;

// What the render list reads of an enabled renderer each frame, kept side by side with
// the others (MeshRenderer::Drawn) so the walk does not visit every renderer on the heap.
struct MeshRendererDrawn {
    GameObject* gameObject;
    const Mesh* mesh;
    const Material* material;              // the default one when none was set
    const std::vector<MeshPart>* parts;
    MeshRenderer* renderer;
    RenderGroupCache group;                // for its own mesh (parts are kept by the list)
};

struct MeshPart {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::mat4 placement{1.0f};  // in the renderer's object's space
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // The material; a default white one when none was set.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // Parts drawn instead of the mesh; shared by the renderers of alike figures.
    const std::shared_ptr<const std::vector<MeshPart>>& parts() const { return parts_; }
    void SetParts(std::shared_ptr<const std::vector<MeshPart>> parts);
    bool visible() const { return enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }

    // Enabled renderers of every scene, for the renderer's pass.
    static const std::vector<MeshRenderer*>& All();
    // What the render list reads of each of them, in the order of All().
    static std::vector<MeshRendererDrawn>& Drawn();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SyncDrawn();
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<const std::vector<MeshPart>> parts_;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);  // its place in All() while enabled
};

}  // namespace engine
