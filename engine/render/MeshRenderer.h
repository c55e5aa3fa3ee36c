// MeshRenderer: draws a mesh with a material at its object's transform. Visibility is the
// component's enabled flag (and the object's active state); materials can be switched any
// time (team colours). Without a mesh nothing is drawn. A renderer given parts (MeshMerge)
// draws those instead: meshes with materials at fixed placements under its object, so a
// figure of many rigid parts is one renderer and one world matrix to the render list.
#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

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
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The material; a default white one when none was set.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // Parts drawn instead of the mesh; shared by the renderers of alike figures.
    const std::shared_ptr<const std::vector<MeshPart>>& parts() const { return parts_; }
    void SetParts(std::shared_ptr<const std::vector<MeshPart>> parts) { parts_ = std::move(parts); }
    bool visible() const { return enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }

    // Enabled renderers of every scene, for the renderer's pass.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<const std::vector<MeshPart>> parts_;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);  // its place in All() while enabled
};

}  // namespace engine
