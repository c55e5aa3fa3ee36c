// Transform hierarchy and placement math.
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Checks placement math by building small hierarchies, changing them through the setters and
// comparing world results with values worked out by hand or from scratch. The fixture's Make puts
// each object into a bare Scene, with no application or frames involved, and every later call goes
// through the returned Transform. Most comparisons come through this helper, which allows eps of
// difference per component. The check of position() against the matrix compares bits instead,
// since there any difference counts.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    // Without a parent the new transform is a root of the scene. The scene owns the object, so the
    // reference is good only while the scene keeps it.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, EulerRoundTripsInZxyOrder) {
    struct Case {
        glm::vec3 euler;
    };
    for (Case c : {Case{{0, 90, 0}}, Case{{30, 45, 60}}, Case{{350, 10, 200}}, Case{{0, 0, 0}}}) {
        const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(c.euler));
        const glm::quat q1 = Transform::EulerToQuat(c.euler), q2 = Transform::EulerToQuat(back);
        // Different Euler angles can describe one rotation, so the quaternions are compared
        // instead. q and -q are the same turn, hence the absolute value: unit quaternions that
        // agree give a dot product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // For these angles the very numbers come back too. The tolerance is wider because it is in
    // degrees.
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f);
}

TEST_F(TransformTest, YawTurnsForwardToTheRight) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    // Forward is +z at rest, and a yaw of 90 degrees carries it to +x.
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0});  // pitching down
}

TEST_F(TransformTest, ChildWorldPlacementFollowsParent) {
    Transform& parent = Make("p");
    Transform& child = Make("c", &parent);
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved
    // by 10 along x to give 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    ExpectNear(child.lossyScale(), {2, 2, 2});
}

// The world matrix and its inverse are cached; each kind of change reaches every node
// below, however many of them were cached or stale at the time.
TEST_F(TransformTest, CachedMatricesFollowEveryChange) {
    Transform& top = Make("top");
    Transform& mid = Make("mid", &top);
    Transform& low = Make("low", &mid);
    Transform& other = Make("other");
    other.SetPosition({0, -3, 7});
    top.SetPosition({1, 2, 3});
    mid.SetLocalPosition({0, 0, 4});
    low.SetLocalPosition({2, 0, 0});
    // Scale acts first, then rotation, then translation, because the rightmost matrix meets the
    // point first.
    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    // The reference value: every ancestor's local matrix is multiplied in from the left up to the
    // root, and no cached matrix is read.
    auto world = [&](const Transform& t) {
        glm::mat4 m = local(t);
        for (const Transform* p = t.parent(); p; p = p->parent()) m = local(*p) * m;
        return m;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The changes build on each other, so their order matters. The last one brings mid back under
    // top, and the second round starts with the same parents as the first.
    const Case cases[] = {
        {"top moves", [&] { top.SetLocalPosition({-5, 1, 0}); }},
        {"mid turns", [&] { mid.SetLocalEulerAngles({0, 90, 0}); }},
        {"top scales", [&] { top.SetLocalScale({2, 2, 2}); }},
        {"low moves twice", [&] { low.SetLocalPosition({0, 1, 0}), low.SetLocalPosition({0, 2, 0}); }},
        {"mid goes under other", [&] { mid.SetParent(&other, false); }},
        {"mid comes back keeping its place", [&] { mid.SetParent(&top, true); }},
    };
    for (bool readBetween : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (readBetween ? ", caches full" : ", caches stale"));
            if (readBetween) {  // fill every cache before the change
                (void)low.localToWorldMatrix();
                (void)mid.worldToLocalMatrix();
                (void)top.worldToLocalMatrix();
            }
            c.apply();
            ExpectNear(low.position(), glm::vec3(world(low)[3]));
            // Going through mid's inverse must give back low's local position, as low is a direct
            // child of mid.
            ExpectNear(mid.InverseTransformPoint(low.position()), low.localPosition());
            // An inverse times the matrix it belongs to is the identity. The loop compares the
            // columns and leaves out the bottom row.
            const glm::mat4 inverse = mid.worldToLocalMatrix() * world(mid);
            for (int i = 0; i < 4; ++i) ExpectNear(glm::vec3(inverse[i]), glm::vec3(glm::mat4(1.0f)[i]));
        }
    }
}

// position() of a stale transform is worked out without refreshing its matrix; it must
// give the matrix's translation to the bit, negative zeros, mirrors and deep chains too.
TEST_F(TransformTest, PositionIsTheWorldMatrixTranslationToTheBit) {
    // A fixed seed repeats the same tree and changes on every run, so a failing round can be
    // reproduced.
    Random::InitState(11);
    std::vector<Transform*> nodes = {&Make("root")};
    // Each new node hangs under a random earlier one. That gives 41 nodes of mixed depth, with
    // parents before their children in the list.
    for (int i = 0; i < 40; ++i) nodes.push_back(&Make("n", nodes[Random::Range(0, int(nodes.size()))]));
    // Two of the six kinds yield a positive or a negative zero, so about a third of the values hit
    // the cases where signs of zero matter.
    auto pick = [](float range) {
        const int kind = Random::Range(0, 6);
        if (kind == 0) return 0.0f;
        if (kind == 1) return -0.0f;
        return Random::Range(-range, range);
    };
    for (int round = 0; round < 300; ++round) {
        Transform& t = *nodes[Random::Range(0, int(nodes.size()))];
        switch (Random::Range(0, 3)) {
            case 0: t.SetLocalPosition({pick(50), pick(50), pick(50)}); break;
            case 1: t.SetLocalEulerAngles({pick(360), pick(360), pick(360)}); break;
            // x and y may be zero, which flattens the node, and a z of -2 mirrors it.
            default: t.SetLocalScale({pick(3), pick(3), Random::Range(0, 2) ? 1.0f : -2.0f}); break;
        }
        // Children first every other round, so stale parents are met on the way too.
        std::vector<Transform*> order = nodes;
        if (round % 2) std::reverse(order.begin(), order.end());
        for (Transform* n : order) {
            // Must be read before localToWorldMatrix(), which would refresh the cache and leave
            // the stale path untested.
            const glm::vec3 quick = n->position();  // many of them are stale now
            const glm::vec3 full(n->localToWorldMatrix()[3]);
            // A plain comparison would take 0.0 and -0.0 as equal, while comparing the bytes tells
            // them apart.
            ASSERT_EQ(std::memcmp(&quick, &full, sizeof(quick)), 0)
                << "round " << round << ": " << quick.x << " " << quick.y << " " << quick.z << " vs " << full.x << " "
                << full.y << " " << full.z;
        }
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    a.SetPosition({5, 0, 0});
    b.SetPosition({1, 2, 3});
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    // The world place is kept, so the local one becomes 1 - 5 = -4 along x.
    ExpectNear(b.localPosition(), {-4, 2, 3});
    // Without keeping the world place, the local (-4, 2, 3) stays and, at the root, becomes the
    // world position.
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-4, 2, 3});
    EXPECT_EQ(scene.roots().size(), 2u);
}

TEST_F(TransformTest, RefusesCycles) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // b is below a, so this would close a loop. The call is refused and both parents stay as they
    // were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& p = Make("p");
    Transform& x = Make("x", &p);
    Transform& y = Make("y", &p);
    Transform& z = Make("z", &p);
    // The order becomes z, x, y, which puts x at index 1.
    z.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &z);
    EXPECT_EQ(x.GetSiblingIndex(), 1);
    // Now the order is z, y, x, which moves y to index 1.
    x.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("y"), &y);
}

TEST_F(TransformTest, LookAtAndTranslateInOwnFrame) {
    Transform& t = Make("t");
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    // Forward points to -z at this moment, so 2 along the own z axis ends at -2 in the world.
    t.Translate({0, 0, 2});  // along its own forward
    ExpectNear(t.position(), {0, 0, -2});
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.position(), {1, 0, -2});
    // The transform stands at (1, 0, -2), so the direction is exactly world up, and a cross
    // product of the two has no length to normalize.
    t.LookAt({1, 10, -2});  // straight up: must not produce NaN
    ExpectNear(t.forward(), {0, 1, 0});
}

}  // namespace
}  // namespace engine
