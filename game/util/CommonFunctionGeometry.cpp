// Screen and plane geometry of CommonFunction: angles, directions, local points and
// segment crossings.
#include <cmath>
#include <limits>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/util/CommonFunction.h"

namespace {

// Degrees of atan2 raised into (0, 360].
float Positive(float degrees) { return degrees <= 0.0f ? degrees + 360.0f : degrees; }

// The sign tells on which side of the line from o through a the point b lies: positive for
// counterclockwise, zero when the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

void CommonFunction::UILookAtTarget(Node* item, const Node* target) {
    if (!item || !target) return;
    const glm::vec3 d = target->position() - item->position();
    // Turning by 270 is the same as by -90, which makes the item's local up axis, not its right
    // axis, point at the target. A target straight to the right gives 270.
    const float angle = glm::degrees(std::atan2(d.y, d.x)) + 270.0f;
    item->SetEulerAngles({0.0f, 0.0f, angle});
}

// Angles run clockwise from +Y: 0 gives (0, force) and 90 gives (force, 0). XYToAngle reads them
// back, with 0 coming out as 360.
glm::vec2 CommonFunction::AngleForceToXY(float angle, float force) {
    const float a = glm::radians(angle);
    return glm::vec2(std::sin(a), std::cos(a)) * force;
}

glm::vec3 CommonFunction::ToParentLocalPoint(const Node* parent, const Node* item) {
    if (!parent || !item) return glm::vec3(0.0f);
    return parent->InverseTransformPoint(item->position());
}

// Bearing of a as seen from b, clockwise from +Y. For a at (0, 0) and b at (0, 5) it is 180.
float CommonFunction::PostionToAngle2(glm::vec2 a, glm::vec2 b) {
    return Positive(glm::degrees(std::atan2(-(b.x - a.x), -(b.y - a.y))));
}

// The segments cross when each one's ends lie strictly on opposite sides of the other. Touching at
// an end or overlapping in line makes a product zero and gives false.
bool CommonFunction::IsCrossingLine(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Works on the ground plane: y is dropped, so segments at different heights can still cross.
bool CommonFunction::IsCrossingLineV3(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    return IsCrossingLine({a.x, a.z}, {b.x, b.z}, {c.x, c.z}, {d.x, d.z});
}

float CommonFunction::XYToAngle(glm::vec2 v) { return Positive(glm::degrees(std::atan2(v.x, v.y))); }

// Zero along +X and -90 along +Z. Unlike the bearing helpers, the result is not raised into (0,
// 360].
float CommonFunction::LookAtTarget(glm::vec3 a, glm::vec3 b) { return -glm::degrees(std::atan2(b.z - a.z, b.x - a.x)); }

// Signed shortest turn from target to current. For 350 and 10, the remainder 340 exceeds 180 and
// becomes -20.
float CommonFunction::DiffValue(float current, float target) {
    float d = std::fmod(current - target, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float CommonFunction::AngleDifference(float current, float target) { return std::fabs(DiffValue(current, target)); }

// Returns the squared distance: nodes 3 and 4 units apart on two axes give 25. Compare it with
// squared limits.
float CommonFunction::Distance(const Node* a, const Node* b) {
    if (!a || !b) return 0.0f;
    const glm::vec3 d = a->position() - b->position();
    return glm::dot(d, d);
}

CommonFunction::Node* CommonFunction::NearestObject(const std::vector<Node*>& list, const Node* t) {
    if (!t) return nullptr;
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Node* item : list) {
        // Distance gives 0 for a null node, so without this skip an empty entry would beat every
        // real one.
        if (!item) continue;
        const float d = Distance(item, t);
        // The strict comparison keeps the earliest of equally near nodes. Squared distances order
        // the same way as real ones.
        if (d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

float CommonFunction::PostionToAngle(glm::vec3 t1, glm::vec3 t2) {
    const double degrees =
        std::atan2(-(static_cast<double>(t2.x) - t1.x), -(static_cast<double>(t2.z) - t1.z)) * 180.0 / 3.14159265358979323846;
    return static_cast<float>(degrees <= 0.0 ? degrees + 360.0 : degrees);
}

float CommonFunction::PostionToAngle(const Node* t1, const Node* t2) {
    if (!t1 || !t2) return 0.0f;
    return PostionToAngle(t1->position(), t2->position());
}

// Answers only whether the segments cross, not where. The cheap rejections come first; the
// tolerances are absolute, so their effect depends on the scale of the coordinates.
bool CommonFunction::TryGetIntersectPoint(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 ab = b - a;
    const glm::vec3 ca = a - c;
    const glm::vec3 cd = d - c;
    // Not in one plane.
    if (std::fabs(glm::dot(glm::cross(ca, cd), ab)) > 0.000001f) return false;
    // Parallel.
    const glm::vec3 n = glm::cross(ab, cd);
    // The squared length of the normal is also near zero when either segment has no length, so a
    // point never counts as crossing.
    if (glm::dot(n, n) <= 0.000001f) return false;
    // Bounding boxes apart on an axis.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::min(a[axis], b[axis]) > std::max(c[axis], d[axis])) return false;
        if (std::max(a[axis], b[axis]) < std::min(c[axis], d[axis])) return false;
    }
    // Each segment's ends strictly on opposite sides of the other.
    return glm::dot(glm::cross(c - a, ab), glm::cross(ab, d - a)) > 0.0f &&
           glm::dot(glm::cross(ca, cd), glm::cross(cd, b - c)) > 0.0f;
}
