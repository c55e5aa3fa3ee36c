// RenderList: the CPU half of drawing one camera. Collects the visible mesh renderers and
// particle systems, orders them by layer (within a layer: opaque ones grouped by mesh and
// texture, in no particular order inside a group, then transparent ones back to front,
// then particle systems back to front) and packs consecutive renderers of the same mesh
// and texture into instanced batches, so a scene of thousands of parts costs a handful of
// draw calls. A renderer with parts (a merged figure) counts as its parts, each an
// instance of its own mesh. The order key's bit layout is written where RenderList.cpp builds it.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Scene;
class Camera;
class Mesh;
class Texture;
class ParticleSystem;
class Material;
class MeshRenderer;
struct MeshPart;

struct DrawInstance {
    glm::vec4 rows[3];  // the model matrix's first three rows (the last is 0 0 0 1)
    glm::vec4 color;
    glm::vec4 params;   // x: unlit, y: grayscale
};

struct DrawBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;  // nullptr: untextured
    bool transparent = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class RenderList {
public:
    // Fills the list for one camera of the scene and a frame of width x height pixels.
    void Build(const Scene& scene, const Camera& camera, int width, int height);

    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Color clearColor{0.0f};
    bool clear = true;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // toward where the light goes
    Color sunColor{1.0f};
    Color ambient{0.45f};
    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> batches;

private:
    void AddParticles(const ParticleSystem& ps, const glm::mat3& facing);
    // Draw groups: the opaque renderers of one layer, mesh and texture (one batch each),
    // and per layer the transparent renderers, then the particle systems, far to near.
    struct Group {
        std::uint64_t key;  // layer, transparent, mesh and texture hash, particle flag
        const Mesh* mesh;   // opaque groups only
        const Texture* texture;
        std::uint32_t count = 0, first = 0;
    };
    struct Entry {
        float depth;               // along the camera's view, for the transparent groups
        std::uint32_t group;
        std::uint32_t instance;    // into instanceScratch_ (mesh renderers)
        const void* renderer;      // a MeshRenderer, or a ParticleSystem in a particle group
        const MeshPart* part;      // the renderer's part drawn, or nullptr for its own mesh
    };
    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, int layer,
                 const MeshRenderer* renderer, const MeshPart* part, const glm::vec3& forward);
    std::uint32_t GroupOf(std::uint64_t key, const Mesh* mesh, const Texture* texture);

    std::vector<Group> groups_;
    std::vector<std::uint32_t> groupSlots_;  // open addressing over groups_, index + 1
    std::vector<Entry> entries_, sorted_;
    std::vector<std::uint32_t> groupOrder_;
    std::vector<DrawInstance> instanceScratch_;  // in the order renderers were met
};

}  // namespace engine
