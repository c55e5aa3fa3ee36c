// Mesh data and the primitive builders. Builders emit convex shapes around the origin,
// so a face normal is turned to point away from the centre regardless of winding.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Builds flat-shaded meshes as triangle lists. Round shapes sweep a profile through Lathe, and Cap
// closes the ends of cylinders and cones; both pass through AddOutward, which settles the winding,
// to AddTriangle, which stores the data. AddTriangle leaves bounds and version alone, so
// MarkChanged must follow the last triangle added. Primitive keeps one shared mesh per name.
std::atomic<std::uint64_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// Outward for convex shapes centred on `centre` (on the axis for round ones).
void AddOutward(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 centre) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // A negative dot product means the normal points towards the centre; swapping two corners
    // reverses it.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0.0f) std::swap(b, c);
    m.AddTriangle(a, b, c);
}

// The corners must run around the edge of the quad, since both triangles share the diagonal from a
// to c.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 centre) {
    AddOutward(m, a, b, c, centre);
    AddOutward(m, a, c, d, centre);
}

glm::vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A surface of revolution from a profile of (radius, y) points, top to bottom.
std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments, const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    segments = std::max(3, segments);
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
        // The reference point sits on the axis at the middle of this band, so bands far from the
        // origin still face outward.
        const glm::vec3 centre{0.0f, (p0.y + p1.y) * 0.5f, 0.0f};
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
            const glm::vec3 q00 = Ring(a0, p0.x, p0.y), q01 = Ring(a1, p0.x, p0.y);
            const glm::vec3 q10 = Ring(a0, p1.x, p1.y), q11 = Ring(a1, p1.x, p1.y);
            // A ring of almost no radius is a single point, so the band gets one triangle per
            // segment instead of a quad with an empty half. The threshold is needed because the
            // sine of kPi is not exactly 0 at a sphere's lower pole.
            if (p0.x > 1e-6f && p1.x > 1e-6f) AddQuad(*m, q00, q01, q11, q10, centre);
            else if (p0.x > 1e-6f) AddOutward(*m, q00, q01, q10, centre);
            else if (p1.x > 1e-6f) AddOutward(*m, q00, q11, q10, centre);
        }
    }
    m->MarkChanged();
    return m;
}

// `outward` is +1 for a top and -1 for a bottom. It places the reference point one unit inside the
// shape: for y = -1 and outward = -1 that is y = 0, so the disc faces down.
void Cap(Mesh& m, float radius, float y, int segments, float outward) {
    const glm::vec3 centre{0.0f, y - outward, 0.0f};
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        AddOutward(m, {0, y, 0}, Ring(a0, radius, y), Ring(a1, radius, y), centre);
    }
}

}  // namespace

// Ids start at 1, which leaves 0 free to stand for no mesh when the render list sorts; the atomic
// counter keeps them distinct across threads.
Mesh::Mesh() : id_(g_nextMeshId++) {}

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no direction to normalize, so it gets an upward normal rather
    // than a division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    vertices.insert(vertices.end(), {a, b, c});
    normals.insert(normals.end(), {n, n, n});
    uv.insert(uv.end(), {ua, ub, uc});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

// The version goes up even for an empty mesh, whose bounds become zero in centre and size.
void Mesh::MarkChanged() {
    ++version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

std::shared_ptr<Mesh> Mesh::Box() {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const float h = 0.5f;
    const glm::vec3 c{0.0f};
    glm::vec3 p[8];
    // The bits of the corner index choose the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
    // is therefore (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h};
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& f : faces) {
        // Boxes get UVs per face so a texture covers each side once.
        glm::vec3 a = p[f[0]], b = p[f[1]], cc = p[f[2]], d = p[f[3]];
        glm::vec2 ua = uvs[0], ub = uvs[1], uc = uvs[2], ud = uvs[3];
        // The UVs must be swapped along with the corners to stay attached to them. Face {0, 1, 3,
        // 2} lies at z = -0.5 but its cross product points to +Z, so b and d change places.
        if (glm::dot(glm::cross(b - a, cc - a), (a + cc) * 0.5f - c) < 0.0f) {
            std::swap(b, d);
            std::swap(ub, ud);
        }
        m->AddTriangle(a, b, cc, ua, ub, uc);
        m->AddTriangle(a, cc, d, ua, uc, ud);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = std::max(3, segments);
    auto m = Lathe({{0.5f, 1.0f}, {0.5f, -1.0f}}, segments, "Cylinder");
    Cap(*m, 0.5f, 1.0f, segments, 1.0f);
    Cap(*m, 0.5f, -1.0f, segments, -1.0f);
    // Lathe measured the mesh before the caps were added, so it is marked again.
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
    segments = std::max(3, segments);
    auto m = Lathe({{0.0f, 0.5f}, {0.5f, -0.5f}}, segments, "Cone");
    Cap(*m, 0.5f, -0.5f, segments, -1.0f);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
    rings = std::max(2, rings);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = kPi * r / rings;
        profile.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
    }
    auto m = Lathe(profile, segments, "Sphere");
    return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(int rings, int segments) {
    // Rounds down to an even count so that a ring falls exactly on the equator: 5 becomes 4, and 1
    // becomes 0 and is then raised to 2.
    rings = std::max(2, rings / 2 * 2);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings / 2; ++r) {
        const float a = kPi * r / rings;
        profile.push_back({0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The equator is entered a second time, one unit lower. With 4 rings the profile goes from
    // (0.5, 0.5) to (0.5, -0.5), and that step forms the straight side.
    for (int r = rings / 2; r <= rings; ++r) {
        const float a = kPi * r / rings;
        profile.push_back({0.5f * std::sin(a), -0.5f + 0.5f * std::cos(a)});
    }
    return Lathe(profile, segments, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane() {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // The corner order decides the facing, as AddOutward is not used here: this order gives a +Y
    // normal.
    m->AddTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {0, 0}, {0, 1}, {1, 1});
    m->AddTriangle({-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, {0, 0}, {1, 1}, {1, 0});
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // This order gives a -Z normal, and v runs downward, with 0 at the top edge.
    m->AddTriangle({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 1}, {0, 0}, {1, 0});
    m->AddTriangle({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 1}, {1, 0}, {1, 1});
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    // Both names share one cache entry, so they return the same mesh, and an edit to it shows
    // wherever it is used.
    if (key == "cube") key = "box";
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (key == "box") m = Box();
    else if (key == "cylinder") m = Cylinder();
    else if (key == "cone") m = Cone();
    else if (key == "sphere") m = Sphere();
    else if (key == "capsule") m = Capsule();
    else if (key == "plane") m = Plane();
    else if (key == "quad") m = Quad();
    if (!m) {
        static std::set<std::string> reported;
        // The insert succeeds only for a name not seen before, which limits the warning to one per
        // name whatever its case.
        if (reported.insert(key).second) Log::Warning("missing mesh " + std::string(name));
        return nullptr;
    }
    cache[key] = m;
    return m;
}

}  // namespace engine
