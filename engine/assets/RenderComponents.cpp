// Field tables of the render components. A mesh renderer's mesh is one of the shared
// primitives, named in data; meshes built by code (model assemblies made at run time)
// are not data and read back as "None".
#include "engine/assets/RenderComponents.h"

#include <array>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// The values of the "mesh" field; 0 is no mesh.
enum class PrimitiveMesh { None, Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad };
constexpr std::array<const char*, 8> kPrimitiveNames{"None", "Box", "Cylinder", "Cone", "Sphere", "Capsule", "Plane",
                                                     "Quad"};

PrimitiveMesh PrimitiveOf(const MeshRenderer& renderer) {
    const auto& mesh = renderer.mesh();
    if (!mesh) return PrimitiveMesh::None;
    for (std::size_t i = 1; i < kPrimitiveNames.size(); ++i)
        if (Mesh::Primitive(kPrimitiveNames[i]) == mesh) return static_cast<PrimitiveMesh>(i);
    return PrimitiveMesh::None;
}

void SetPrimitive(MeshRenderer& renderer, PrimitiveMesh value) {
    const auto index = static_cast<std::size_t>(value);
    renderer.SetMesh(index == 0 || index >= kPrimitiveNames.size() ? nullptr : Mesh::Primitive(kPrimitiveNames[index]));
}

}  // namespace

void RenderComponents::Register(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor, true)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        // A mask of 32 layer bits; data writes it as a signed whole number (-1: every layer).
        .Property<int>(
            "cullingMask", FieldType::Int, [](const Camera& c) { return static_cast<int>(c.cullingMask); },
            [](Camera& c, const int& v) { c.cullingMask = static_cast<unsigned int>(v); });

    registry.Register<Light>("Light").Field("color", &Light::color, true).Field("intensity", &Light::intensity);

    registry.Register<MeshRenderer>("MeshRenderer")
        .EnumProperty<PrimitiveMesh>(
            "mesh", PrimitiveOf, SetPrimitive,
            {kPrimitiveNames[0], kPrimitiveNames[1], kPrimitiveNames[2], kPrimitiveNames[3], kPrimitiveNames[4],
             kPrimitiveNames[5], kPrimitiveNames[6], kPrimitiveNames[7]})
        .AssetProperty<Material>(
            "material", [](const MeshRenderer& r) { return r.material(); },
            [](MeshRenderer& r, std::shared_ptr<Material> m) { r.SetMaterial(std::move(m)); });

    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor, true)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        // Bursts as [time, count] pairs.
        .Property<std::vector<glm::vec2>>(
            "bursts", FieldType::Vector2List,
            [](const ParticleSystem& p) {
                std::vector<glm::vec2> out;
                for (const auto& b : p.bursts) out.emplace_back(b.time, static_cast<float>(b.count));
                return out;
            },
            [](ParticleSystem& p, const std::vector<glm::vec2>& v) {
                p.bursts.clear();
                for (glm::vec2 b : v) p.bursts.push_back({b.x, static_cast<int>(b.y + 0.5f)});
            })
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("material", &ParticleSystem::material);

    // Clips are code (procedural poses); the playback speed is data.
    registry.Register<Animator>("Animator").Field("speed", &Animator::speed);
}

}  // namespace engine
