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
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Scene;
class Camera;
class Mesh;
class Texture;
class ParticleSystem;
class Material;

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
    // Groups outlive the frame, so a renderer's group and the groups' order are worked out
    // again only when something they depend on changes; the opaque ones gather their
    // instances as the renderers are met, which is their order in the batch.
    struct Entry {
        float depth;          // along the camera's view
        std::uint32_t order;  // when it was met: equal depths keep that order
        std::uint32_t instance;  // into transparentScratch_ (meshes)
        const void* source;   // the mesh's shared pointer, or the ParticleSystem
        const std::shared_ptr<Texture>* texture;
    };
    struct Group {
        std::uint64_t key;  // layer, transparent, mesh and texture hash, particle flag
        std::uint64_t meshId, textureId;  // opaque groups only, else 0
        std::uint32_t count = 0;  // drawn this frame
        // The mesh and texture of the first renderer met this frame (opaque groups).
        const std::shared_ptr<Mesh>* mesh = nullptr;
        const std::shared_ptr<Texture>* texture = nullptr;
        std::vector<DrawInstance> instances;  // opaque groups, in the order met
        std::vector<Entry> entries;           // transparent and particle groups
    };
    // The groups of one shared part list, per part.
    struct PartGroups {
        std::vector<MeshPart> const* parts = nullptr;
        std::vector<RenderGroupCache> groups;
    };
    // `shared` is read only for the batches: a renderer's own is on the heap with it.
    void AddMesh(const Mesh& mesh, const std::shared_ptr<Mesh>& shared, const Material& material, const glm::mat4& model,
                 int layer, const glm::vec3& forward, RenderGroupCache& cache);
    std::uint32_t GroupOf(std::uint64_t key, std::uint64_t meshId, std::uint64_t textureId);
    PartGroups& PartGroupsOf(const std::vector<MeshPart>& parts);
    void Forget();

    std::uint64_t stamp_ = 0;  // this list and generation, for the renderers' caches
    std::vector<Group> groups_;
    std::vector<std::uint32_t> groupSlots_;  // open addressing over groups_, index + 1
    std::vector<std::uint32_t> groupOrder_;  // groups_ in draw order
    bool orderStale_ = false;
    std::vector<PartGroups> partGroups_;
    std::unordered_map<const std::vector<MeshPart>*, std::size_t> partGroupIndex_;
    std::size_t lastPartGroups_ = 0;  // alike figures come in runs
    std::size_t partGroupsUsed_ = 0;  // part lists met in the last frame
    std::uint32_t met_ = 0;
    std::vector<DrawInstance> transparentScratch_;  // in the order met
};

}  // namespace engine
