// Sorting and batching of mesh renderers for one camera.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <atomic>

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

namespace {
std::atomic<std::uint64_t> g_nextStamp{1};
}  // namespace

void RenderList::Forget() {
    groups_.clear();
    std::fill(groupSlots_.begin(), groupSlots_.end(), 0u);
    groupOrder_.clear();
    partGroups_.clear();
    partGroupIndex_.clear();
    lastPartGroups_ = 0;
    // Every renderer's cached group belonged to the old stamp.
    stamp_ = g_nextStamp++;
}

std::uint32_t RenderList::GroupOf(std::uint64_t key, std::uint64_t meshId, std::uint64_t textureId) {
    const auto hash = [](std::uint64_t k, std::uint64_t a, std::uint64_t b) {
        std::uint64_t h = k * 0x9E3779B97F4A7C15ull;
        h ^= a + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= b + 0x85EBCA6Bu + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    };
    if ((groups_.size() + 1) * 2 > groupSlots_.size()) {
        groupSlots_.assign(std::max<std::size_t>(64, groupSlots_.size() * 2), 0);
        const std::size_t mask = groupSlots_.size() - 1;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            std::size_t i = hash(groups_[g].key, groups_[g].meshId, groups_[g].textureId) & mask;
            while (groupSlots_[i]) i = (i + 1) & mask;
            groupSlots_[i] = static_cast<std::uint32_t>(g + 1);
        }
    }
    const std::size_t mask = groupSlots_.size() - 1;
    for (std::size_t i = hash(key, meshId, textureId) & mask;; i = (i + 1) & mask) {
        if (const std::uint32_t slot = groupSlots_[i]) {
            const Group& g = groups_[slot - 1];
            if (g.key == key && g.meshId == meshId && g.textureId == textureId) return slot - 1;
            continue;
        }
        Group& g = groups_.emplace_back();
        g.key = key;
        g.meshId = meshId;
        g.textureId = textureId;
        groupSlots_[i] = static_cast<std::uint32_t>(groups_.size());
        orderStale_ = true;
        return static_cast<std::uint32_t>(groups_.size() - 1);
    }
}

RenderList::PartGroups& RenderList::PartGroupsOf(const std::vector<MeshPart>& parts) {
    if (lastPartGroups_ < partGroups_.size() && partGroups_[lastPartGroups_].parts == &parts)
        return partGroups_[lastPartGroups_];
    auto [at, added] = partGroupIndex_.try_emplace(&parts, partGroups_.size());
    if (added) partGroups_.emplace_back().parts = &parts;
    lastPartGroups_ = at->second;
    PartGroups& pg = partGroups_[lastPartGroups_];
    // A list freed and another made in its place: each part's cache checks what it holds.
    pg.groups.resize(parts.size());
    return pg;
}

void RenderList::AddMesh(const Mesh& mesh, const std::shared_ptr<Mesh>& shared, const Material& m, const glm::mat4& model,
                         int layer, const glm::vec3& forward, RenderGroupCache& cache) {
    const bool transparent = m.transparent || m.color.a < 0.999f;
    const Texture* texture = m.mainTexture.get();
    // Opaque groups are one mesh and texture; a layer's transparent meshes are one group.
    const std::uint64_t meshId = transparent ? 0 : mesh.id();
    const std::uint64_t textureId = transparent || !texture ? 0 : texture->id();
    if (cache.stamp != stamp_ || cache.meshId != meshId || cache.textureId != textureId || cache.layer != layer ||
        cache.transparent != transparent) {
        // The order key, from the top: bits 40-44 the layer (0-31), bit 39 transparent,
        // bits 1-38 a hash of mesh id and texture id (opaque only, so that groups of
        // equal meshes with equal textures keep one order from frame to frame; 0 when
        // transparent, so depth decides), bit 0 set for particle systems, which thus
        // follow the layer's transparent meshes. Opaque groups are told apart by their
        // mesh and texture ids themselves, so two pairs of one hash never mix.
        std::uint64_t key = (std::uint64_t(layer) << 40) | (std::uint64_t(transparent) << 39);
        if (!transparent) key |= (((meshId * 0x9E3779B1u) ^ (textureId * 0x85EBCA6Bu)) << 1) & 0x7FFFFFFFFEull;
        cache = {stamp_, meshId, textureId, GroupOf(key, meshId, textureId), layer, transparent};
    }
    Group& g = groups_[cache.group];
    if (!transparent) {
        if (g.count++ == 0) {
            g.mesh = &shared;  // a renderer's own: read only for the batch
            g.texture = &m.mainTexture;
        }
        g.instances.push_back(InstanceOf(model, m));
        return;
    }
    ++g.count;
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition, forward);
    g.entries.push_back({depth, met_++, static_cast<std::uint32_t>(transparentScratch_.size()), &shared, &m.mainTexture});
    transparentScratch_.push_back(InstanceOf(model, m));
}

void RenderList::Build(const Scene& scene, const Camera& camera, int width, int height) {
    instances.clear();
    batches.clear();
    // Groups and part lists of renderers long gone add up over a long game: when most of
    // them went unused, the list starts afresh.
    std::size_t groupsUsed = 0;
    for (const Group& g : groups_) groupsUsed += g.count ? 1 : 0;
    if (groups_.size() > std::max<std::size_t>(64, groupsUsed * 2) ||
        partGroups_.size() > std::max<std::size_t>(64, partGroupsUsed_ * 2) || stamp_ == 0)
        Forget();
    for (Group& g : groups_) g.count = 0;
    partGroupsUsed_ = 0;
    transparentScratch_.clear();
    met_ = 0;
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

    // One look at each renderer: its group (remembered from the last frame when nothing it
    // depends on changed) and its instance (the world matrix is read while the transform is
    // at hand). Renderers, their objects and their transforms lie all over the heap, so
    // each is asked for a few renderers ahead of its use, in the order the reads need
    // them: the walk is otherwise one cache miss after another.
    std::vector<MeshRendererDrawn>& all = MeshRenderer::Drawn();
    const std::size_t count = all.size();
    constexpr std::size_t kObjectAhead = 8, kTransformAhead = 4;
    const std::vector<MeshPart>* lastParts = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kObjectAhead < count) Prefetch(all[i + kObjectAhead].gameObject);
        if (i + kTransformAhead < count) all[i + kTransformAhead].gameObject->transform().PrefetchForRefresh();
        MeshRendererDrawn& r = all[i];
        const GameObject& go = *r.gameObject;
        if (&go.scene() != &scene) continue;
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(camera.cullingMask & (1u << layer))) continue;
        // A renderer with parts (a merged figure) gives an instance per part from its one
        // world matrix and the part list its figures share.
        if (const std::vector<MeshPart>* parts = r.parts) {
            PartGroups& pg = PartGroupsOf(*parts);
            if (parts != lastParts) {
                lastParts = parts;
                ++partGroupsUsed_;  // an estimate: runs of alike figures count once
            }
            const glm::mat4& model = go.transform().localToWorldMatrix();
            for (std::size_t p = 0; p < parts->size(); ++p) {
                const MeshPart& part = (*parts)[p];
                if (!part.mesh->vertices.empty())
                    AddMesh(*part.mesh, part.mesh, *part.material, model * part.placement, layer, forward, pg.groups[p]);
            }
        } else if (r.mesh && !r.mesh->vertices.empty()) {
            AddMesh(*r.mesh, r.renderer->mesh(), *r.material, go.transform().localToWorldMatrix(), layer, forward, r.group);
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
        Group& g = groups_[GroupOf(key, 0, 0)];
        ++g.count;
        g.entries.push_back({depth, met_++, 0, ps, nullptr});
    }

    // Groups in key order (mesh and texture ids part a shared hash), sorted again only
    // when a group was added; transparent ones are sorted far first.
    std::vector<std::uint32_t>& order = groupOrder_;
    if (orderStale_ || order.size() != groups_.size()) {
        order.resize(groups_.size());
        for (std::uint32_t g = 0; g < order.size(); ++g) order[g] = g;
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            const Group& x = groups_[a];
            const Group& y = groups_[b];
            if (x.key != y.key) return x.key < y.key;
            if (x.meshId != y.meshId) return x.meshId < y.meshId;
            return x.textureId < y.textureId;
        });
        orderStale_ = false;
    }
    std::size_t total = 0;
    for (const Group& g : groups_) total += g.instances.size();
    instances.reserve(total + transparentScratch_.size());
    const glm::mat3 facing = glm::mat3_cast(camera.transform().rotation());
    for (std::uint32_t gi : order) {
        Group& g = groups_[gi];
        if (g.count == 0) continue;
        const bool transparent = (g.key >> 39) & 1u;
        if (!transparent) {
            // An opaque group is one batch, or the tail of the last one when a group of
            // another layer drew the same mesh and texture just before.
            if (batches.empty() || batches.back().mesh != *g.mesh || batches.back().texture != *g.texture ||
                batches.back().transparent) {
                DrawBatch b;
                b.mesh = *g.mesh;
                b.texture = *g.texture;
                b.first = static_cast<std::uint32_t>(instances.size());
                batches.push_back(std::move(b));
            }
            instances.insert(instances.end(), g.instances.begin(), g.instances.end());
            batches.back().count += static_cast<std::uint32_t>(g.instances.size());
            g.instances.clear();
            continue;
        }
        std::sort(g.entries.begin(), g.entries.end(), [](const Entry& a, const Entry& b) {
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
            return a.order < b.order;
        });
        if (g.key & 1u) {
            for (const Entry& e : g.entries) AddParticles(*static_cast<const ParticleSystem*>(e.source), facing);
        } else {
            for (const Entry& e : g.entries) {
                const auto& mesh = *static_cast<const std::shared_ptr<Mesh>*>(e.source);
                if (batches.empty() || batches.back().mesh != mesh || batches.back().texture != *e.texture ||
                    !batches.back().transparent) {
                    DrawBatch b;
                    b.mesh = mesh;
                    b.texture = *e.texture;
                    b.transparent = true;
                    b.first = static_cast<std::uint32_t>(instances.size());
                    batches.push_back(std::move(b));
                }
                instances.push_back(transparentScratch_[e.instance]);
                ++batches.back().count;
            }
        }
        g.entries.clear();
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
