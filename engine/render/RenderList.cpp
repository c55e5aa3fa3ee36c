// Sorting and batching of mesh renderers for one camera.
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RenderList::Build(const Scene& scene, const Camera& camera, int width, int height) {
    instances.clear();
    batches.clear();
    entries_.clear();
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

    for (MeshRenderer* r : MeshRenderer::All()) {
        const GameObject& go = r->gameObject();
        if (&go.scene() != &scene || !r->mesh() || r->mesh()->vertices.empty()) continue;
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(camera.cullingMask & (1u << layer))) continue;
        const Material& m = *r->material();
        const bool transparent = m.transparent || m.color.a < 0.999f;
        const float depth = glm::dot(r->transform().position() - cameraPosition, forward);
        // The sort key, from the top: bits 40-44 the layer (0-31), bit 39 transparent,
        // bits 1-38 a hash of mesh id and texture id (opaque only, so equal meshes with
        // equal textures sort together into batches; 0 when transparent, so depth decides),
        // bit 0 set for particle systems, which thus follow the layer's transparent meshes.
        std::uint64_t key = (std::uint64_t(layer) << 40) | (std::uint64_t(transparent) << 39);
        if (!transparent) {
            const std::uint64_t tex = m.mainTexture ? m.mainTexture->id() : 0;
            key |= (((r->mesh()->id() * 0x9E3779B1u) ^ (tex * 0x85EBCA6Bu)) << 1) & 0x7FFFFFFFFEull;
        }
        entries_.push_back({key, depth, r});
    }
    // Particle systems join as transparent entries of their layer; their quads face the camera.
    for (ParticleSystem* ps : ParticleSystem::All()) {
        const GameObject& go = ps->gameObject();
        if (&go.scene() != &scene || ps->particles().empty()) continue;
        const int layer = std::clamp(go.layer(), 0, 31);
        if (!(camera.cullingMask & (1u << layer))) continue;
        const float depth = glm::dot(ps->transform().position() - cameraPosition, forward);
        entries_.push_back({(std::uint64_t(layer) << 40) | (std::uint64_t(1) << 39) | 1u, depth, ps});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth > b.depth;  // only decides among transparent ones: far first
    });

    instances.reserve(entries_.size());
    const glm::mat3 facing = glm::mat3_cast(camera.transform().rotation());
    for (const Entry& e : entries_) {
        if (e.key & 1u) {
            AddParticles(*static_cast<const ParticleSystem*>(e.renderer), facing);
            continue;
        }
        const auto* r = static_cast<const MeshRenderer*>(e.renderer);
        const Material& m = *r->material();
        const bool transparent = (e.key >> 39) & 1u;
        if (batches.empty() || batches.back().mesh != r->mesh() || batches.back().texture != m.mainTexture ||
            batches.back().transparent != transparent) {
            DrawBatch b;
            b.mesh = r->mesh();
            b.texture = m.mainTexture;
            b.transparent = transparent;
            b.first = static_cast<std::uint32_t>(instances.size());
            batches.push_back(std::move(b));
        }
        const glm::mat4& model = r->transform().localToWorldMatrix();
        DrawInstance inst;
        // glm is column-major: row i is (m[0][i], m[1][i], m[2][i], m[3][i]).
        for (int i = 0; i < 3; ++i) inst.rows[i] = glm::vec4(model[0][i], model[1][i], model[2][i], model[3][i]);
        inst.color = m.color;
        inst.params = glm::vec4(m.unlit ? 1.0f : 0.0f, m.grayscale ? 1.0f : 0.0f, 0.0f, 0.0f);
        instances.push_back(inst);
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
