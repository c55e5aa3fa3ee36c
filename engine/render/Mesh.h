// Mesh: triangles with flat normals. Vertices are not shared between faces, so each face
// shows one shade (the low-poly look). Game code reads `vertices` (obstacle footprints).
// Primitives match the usual editor sizes: unit box, cylinder and capsule 2 high with
// radius 0.5, sphere of radius 0.5, cone 1 high, plane 10 x 10 on XZ; all centred.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();
    std::string name = "Mesh";
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;  // three indices per triangle

    // Call after editing the lists: recomputes bounds, the renderer re-uploads.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }
    // Appends a triangle with its own three vertices and the face normal.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {}, glm::vec2 ub = {}, glm::vec2 uc = {});

    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Cylinder(int segments = 8);
    static std::shared_ptr<Mesh> Cone(int segments = 8);
    static std::shared_ptr<Mesh> Sphere(int rings = 4, int segments = 8);
    static std::shared_ptr<Mesh> Capsule(int rings = 4, int segments = 8);
    static std::shared_ptr<Mesh> Plane();
    // A flat unit quad on XY facing -Z (sprites and markers in the world).
    static std::shared_ptr<Mesh> Quad();
    // A shared primitive by name ("Box"/"Cube", "Cylinder", "Cone", "Sphere", "Capsule",
    // "Plane", "Quad"; any case). Unknown names log once and give nullptr.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);

private:
    Bounds bounds_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
