// Primitive meshes: sizes, closed flat faces pointing outward, the named look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace {

using namespace engine;

// Walks the index lists of the meshes that Mesh::Primitive returns, three entries per triangle,
// and checks one hand-built mesh for its bounds and version. The first two tests complement each
// other: this one compares sizes and the direction of each triangle, while the next counts how
// often each edge is used, which shows gaps that direction alone cannot. The last two cover
// look-up by name and the refresh after a change.
TEST(MeshTest, PrimitivesHaveTheirEditorSizesAndOutwardFaces) {
    struct Case {
        const char* name;
        glm::vec3 extents;
        bool closed;  // convex solid around the origin
    } cases[] = {{"Box", {0.5f, 0.5f, 0.5f}, true},      {"Cylinder", {0.5f, 1.0f, 0.5f}, true},
                 {"Cone", {0.5f, 0.5f, 0.5f}, true},     {"Sphere", {0.5f, 0.5f, 0.5f}, true},
                 {"Capsule", {0.5f, 1.0f, 0.5f}, true},  {"Plane", {5.0f, 0.0f, 5.0f}, false},
                 {"Quad", {0.5f, 0.5f, 0.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::Primitive(c.name);
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->triangles.empty());
        // Asserted because the walk below reads t + 1 and t + 2; a leftover index would take it
        // past the end.
        ASSERT_EQ(m->triangles.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_NEAR(m->bounds().extents.x, c.extents.x, 1e-3f);
        EXPECT_NEAR(m->bounds().extents.y, c.extents.y, 1e-3f);
        EXPECT_NEAR(m->bounds().extents.z, c.extents.z, 1e-3f);
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-3f);
        for (std::size_t t = 0; t < m->triangles.size(); t += 3) {
            const glm::vec3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
                            cc = m->vertices[m->triangles[t + 2]];
            const glm::vec3 n = m->normals[m->triangles[t]];
            // Stored normals are the winding's face normal: one shade per face.
            EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, cc - a)), n), 0.999f);
            // For a convex solid around the origin, a face's centroid also points outward. On the
            // Box's +x face the normal is (1, 0, 0) and the centroid's x is 0.5, so the dot
            // product is 0.5.
            if (c.closed) {
                EXPECT_GT(glm::dot(n, (a + b + cc) / 3.0f), 0.0f) << "inward face " << t / 3;
            }
        }
    }
}

TEST(MeshTest, SolidsAreWatertight) {
    // Every edge of a closed solid is shared by exactly two faces.
    for (const char* name : {"Box", "Cylinder", "Cone", "Sphere", "Capsule"}) {
        auto m = Mesh::Primitive(name);
        std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
        // Flat shading gives one corner several vertices, so edges are matched by position, not
        // index. Rounding to 1/10000 turns 0.5 into 5000 and absorbs float noise.
        auto key = [](glm::vec3 v) {
            return std::tuple<int, int, int>(int(std::lround(v.x * 1e4f)), int(std::lround(v.y * 1e4f)), int(std::lround(v.z * 1e4f)));
        };
        for (std::size_t t = 0; t < m->triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                auto p = key(m->vertices[m->triangles[t + e]]), q = key(m->vertices[m->triangles[t + (e + 1) % 3]]);
                // An edge whose ends round to the same point has no length and no neighbour to
                // pair with.
                if (p == q) continue;
                // Neighbouring faces run along a shared edge in opposite directions; sorting the
                // ends gives both the same key.
                ++edges[std::minmax(p, q)];
            }
        for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << name;
    }
}

TEST(MeshTest, NamedPrimitivesAreSharedAndUnknownNamesLogOnce) {
    EXPECT_EQ(Mesh::Primitive("cube"), Mesh::Primitive("BOX"));
    Log::Capture log;
    EXPECT_EQ(Mesh::Primitive("Torus"), nullptr);
    EXPECT_EQ(Mesh::Primitive("Torus"), nullptr);
    EXPECT_EQ(log.Count("missing mesh"), 1u);
}

TEST(MeshTest, EditedVerticesUpdateBoundsAndVersion) {
    Mesh m;
    m.AddTriangle({0, 0, 0}, {2, 0, 0}, {0, 4, 0});
    // Read after AddTriangle, so the rise can only come from MarkChanged.
    const auto before = m.version();
    m.MarkChanged();
    EXPECT_GT(m.version(), before);
    // The corners span (0, 0, 0) to (2, 4, 0); extents are half that size, which here equals the
    // centre.
    EXPECT_EQ(m.bounds().center, glm::vec3(1, 2, 0));
    EXPECT_EQ(m.bounds().extents, glm::vec3(1, 2, 0));
}

}  // namespace
