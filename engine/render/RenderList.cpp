// Sorting and batching of mesh renderers for one camera.
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

DrawInstance InstanceOf(const glm::mat4& model, const Material& m) {
    DrawInstance inst;
    // glm is column-major: row i is (m[0][i], m[1][i], m[2][i], m[3][i]).
    for (int i = 0; i < 3; ++i) inst.rows[i] = glm::vec4(model[0][i], model[1][i], model[2][i], model[3][i]);
    inst.color = m.color;
    inst.params = glm::vec4(m.unlit ? 1.0f : 0.0f, m.grayscale ? 1.0f : 0.0f, 0.0f, 0.0f);
    return inst;
}

}  // namespace

std::uint32_t RenderList::GroupOf(std::uint64_t key, const Mesh* mesh, const Texture* texture) {
    const auto hash = [](std::uint64_t k, const void* a, const void* b) {
        std::uint64_t h = k * 0x9E3779B97F4A7C15ull;
        h ^= reinterpret_cast<std::uintptr_t>(a) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= reinterpret_cast<std::uintptr_t>(b) + 0x85EBCA6Bu + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    };
    if ((groups_.size() + 1) * 2 > groupSlots_.size()) {
        groupSlots_.assign(std::max<std::size_t>(64, groupSlots_.size() * 2), 0);
        const std::size_t mask = groupSlots_.size() - 1;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            std::size_t i = hash(groups_[g].key, groups_[g].mesh, groups_[g].texture) & mask;
            while (groupSlots_[i]) i = (i + 1) & mask;
            groupSlots_[i] = static_cast<std::uint32_t>(g + 1);
        }
    }
    const std::size_t mask = groupSlots_.size() - 1;
    for (std::size_t i = hash(key, mesh, texture) & mask;; i = (i + 1) & mask) {
        if (const std::uint32_t slot = groupSlots_[i]) {
            const Group& g = groups_[slot - 1];
            if (g.key == key && g.mesh == mesh && g.texture == texture) return slot - 1;
            continue;
        }
        groups_.push_back({key, mesh, texture});
        groupSlots_[i] = static_cast<std::uint32_t>(groups_.size());
        return static_cast<std::uint32_t>(groups_.size() - 1);
    }
}

void RenderList::AddMesh(const Mesh& mesh, const Material& m, const glm::mat4& model, int layer,
                         const MeshRenderer* renderer, const MeshPart* part, const glm::vec3& forward) {
    const bool transparent = m.transparent || m.color.a < 0.999f;
    // The order key, from the top: bits 40-44 the layer (0-31), bit 39 transparent,
    // bits 1-38 a hash of mesh id and texture id (opaque only, so that groups of
    // equal meshes with equal textures keep one order from frame to frame; 0 when
    // transparent, so depth decides), bit 0 set for particle systems, which thus
    // follow the layer's transparent meshes. Opaque groups are told apart by their
    // mesh and texture themselves, so two pairs of one hash never mix.
    std::uint64_t key = (std::uint64_t(layer) << 40) | (std::uint64_t(transparent) << 39);
    std::uint32_t group;
    if (!transparent) {
        const Texture* texture = m.mainTexture.get();
        const std::uint64_t tex = texture ? texture->id() : 0;
        key |= (((mesh.id() * 0x9E3779B1u) ^ (tex * 0x85EBCA6Bu)) << 1) & 0x7FFFFFFFFEull;
        group = GroupOf(key, &mesh, texture);
    } else {
        group = GroupOf(key, nullptr, nullptr);
    }
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition, forward);
    entries_.push_back({depth, group, static_cast<std::uint32_t>(instanceScratch_.size()), renderer, part});
    instanceScratch_.push_back(InstanceOf(model, m));
}

void RenderList::Build(const Scene& scene, const Camera& camera, int width, int height) {
    instances.clear();
    batches.clear();
    groups_.clear();
    std::fill(groupSlots_.begin(), groupSlots_.end(), 0u);
    entries_.clear();
    instanceScratch_.clear();
    const float aspect = float(width) / float(std::max(1, height));
    viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    cameraPosition = camera.transform().position();
    clearColor = camera.backgroundColor;
    clear = camera.clearColor;
    if (Light* sun = Light::sun()) {
        sunDirection = sun->transform().forward();
        sunColor = sun->color * sun->intensity;
    } else {
        sunColor = Color(0.0f);
    }
    ambient = Light::ambient();
    const glm::vec3 forward = camera.forward();

    // One look at each renderer: its group, depth and instance (the world matrix is read
    // while the transform is at hand, not in a second walk after sorting). Renderers, their
    // objects and their transforms lie all over the heap, so each is asked for a few
    // renderers ahead of its use, in the order the reads need them: the walk is otherwise
    // one cache miss after another.
    const std::vector<MeshRenderer*>& all = MeshRenderer::All();
    const std::size_t count = all.size();
    constexpr std::size_t kRendererAhead = 12, kObjectAhead = 8, kTransformAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kRendererAhead < count) {
            Prefetch(all[i + kRendererAhead]);
            Prefetch(reinterpret_cast<const char*>(all[i + kRendererAhead]) + 64);
        }
        if (i + kObjectAhead < count) Prefetch(&all[i + kObjectAhead]->gameObject());
        if (i + kTransformAhead < count) all[i + kTransformAhead]->transform().PrefetchForRefresh();
        MeshRenderer* r = all[i];
        const GameObject& go = r->gameObject();
        if (&go.scene() != &scene) continue;
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(camera.cullingMask & (1u << layer))) continue;
        // A renderer with parts (a merged figure) gives an instance per part from its one
        // world matrix and the part list its figures share.
        if (const std::vector<MeshPart>* parts = r->parts().get()) {
            const glm::mat4& model = r->transform().localToWorldMatrix();
            for (const MeshPart& part : *parts)
                if (!part.mesh->vertices.empty())
                    AddMesh(*part.mesh, *part.material, model * part.placement, layer, r, &part, forward);
        } else if (const Mesh* mesh = r->mesh().get(); mesh && !mesh->vertices.empty()) {
            AddMesh(*mesh, *r->material(), r->transform().localToWorldMatrix(), layer, r, nullptr, forward);
        }
    }
    // Particle systems join as transparent entries of their layer; their quads face the camera.
    for (ParticleSystem* ps : ParticleSystem::All()) {
        const GameObject& go = ps->gameObject();
        if (&go.scene() != &scene || ps->particles().empty()) continue;
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(camera.cullingMask & (1u << layer))) continue;
        const float depth = glm::dot(ps->transform().position() - cameraPosition, forward);
        const std::uint64_t key = (std::uint64_t(layer) << 40) | (std::uint64_t(1) << 39) | 1u;
        entries_.push_back({depth, GroupOf(key, nullptr, nullptr), 0, ps, nullptr});
    }

    // Groups in key order (mesh and texture ids part a shared hash), then each entry into
    // its group's range in the order met; transparent ranges are then sorted far first.
    std::vector<std::uint32_t>& order = groupOrder_;
    order.resize(groups_.size());
    for (std::uint32_t g = 0; g < order.size(); ++g) order[g] = g;
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Group& x = groups_[a];
        const Group& y = groups_[b];
        if (x.key != y.key) return x.key < y.key;
        const std::uint64_t xm = x.mesh ? x.mesh->id() : 0, ym = y.mesh ? y.mesh->id() : 0;
        if (xm != ym) return xm < ym;
        return (x.texture ? x.texture->id() : 0) < (y.texture ? y.texture->id() : 0);
    });
    for (const Entry& e : entries_) ++groups_[e.group].count;
    std::uint32_t next = 0;
    for (std::uint32_t g : order) {
        groups_[g].first = next;
        next += groups_[g].count;
        groups_[g].count = 0;
    }
    sorted_.resize(entries_.size());
    for (const Entry& e : entries_) {
        Group& g = groups_[e.group];
        sorted_[g.first + g.count++] = e;
    }
    for (const Group& g : groups_) {
        if (!((g.key >> 39) & 1u) || g.count < 2) continue;
        std::sort(sorted_.begin() + g.first, sorted_.begin() + g.first + g.count, [](const Entry& a, const Entry& b) {
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
            return a.instance < b.instance;
        });
    }

    instances.reserve(instanceScratch_.size());
    const glm::mat3 facing = glm::mat3_cast(camera.transform().rotation());
    std::uint32_t batchGroup = UINT32_MAX;  // the opaque group the last batch is made of
    for (const Entry& e : sorted_) {
        const Group& g = groups_[e.group];
        if (g.key & 1u) {
            AddParticles(*static_cast<const ParticleSystem*>(e.renderer), facing);
            batchGroup = UINT32_MAX;
            continue;
        }
        const bool transparent = (g.key >> 39) & 1u;
        // An opaque group is one mesh and texture: only its first entry needs a look.
        if (!transparent && e.group == batchGroup) {
            instances.push_back(instanceScratch_[e.instance]);
            ++batches.back().count;
            continue;
        }
        batchGroup = transparent ? UINT32_MAX : e.group;
        const auto* r = static_cast<const MeshRenderer*>(e.renderer);
        const std::shared_ptr<Mesh>& mesh = e.part ? e.part->mesh : r->mesh();
        const std::shared_ptr<Texture>& texture = (e.part ? e.part->material : r->material())->mainTexture;
        if (batches.empty() || batches.back().mesh != mesh || batches.back().texture != texture ||
            batches.back().transparent != transparent) {
            DrawBatch b;
            b.mesh = mesh;
            b.texture = texture;
            b.transparent = transparent;
            b.first = static_cast<std::uint32_t>(instances.size());
            batches.push_back(std::move(b));
        }
        instances.push_back(instanceScratch_[e.instance]);
        ++batches.back().count;
    }
}

void RenderList::AddParticles(const ParticleSystem& ps, const glm::mat3& facing) {
    const std::shared_ptr<Material> material = ps.material;
    const std::shared_ptr<Texture> texture = material ? material->mainTexture : nullptr;
    const Color tint = material ? material->color * ps.startColor : ps.startColor;
    if (batches.empty() || batches.back().mesh != ParticleSystem::QuadMesh() || batches.back().texture != texture ||
        !batches.back().transparent) {
        DrawBatch b;
        b.mesh = ParticleSystem::QuadMesh();
        b.texture = texture;
        b.transparent = true;
        b.first = static_cast<std::uint32_t>(instances.size());
        batches.push_back(std::move(b));
    }
    for (const ParticleSystem::Particle& p : ps.particles()) {
        DrawInstance inst;
        for (int i = 0; i < 3; ++i)
            inst.rows[i] = glm::vec4(facing[0][i] * p.size, facing[1][i] * p.size, facing[2][i] * p.size, p.position[i]);
        inst.color = tint;
        inst.color.a *= 1.0f - p.age / p.lifetime;  // fade out
        inst.params = glm::vec4(1.0f, material && material->grayscale ? 1.0f : 0.0f, 0.0f, 0.0f);
        instances.push_back(inst);
        ++batches.back().count;
    }
}

}  // namespace engine
