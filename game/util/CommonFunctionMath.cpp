// Curve, progress and motion math of CommonFunction, and the polyline helpers.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Time.h"
#include "game/util/CommonFunction.h"

namespace {

// The part after truncation toward zero (negative inputs keep their sign).
float Frac(float x) { return x - std::trunc(x); }

// Wave that starts at 1, falls to 0 halfway through a cycle and climbs back; cycle counts repeats
// per unit of t. With t 0.125 and cycle 2 it gives 0.5. A negative product would push the result
// above 1.
float Triangle(float t, float cycle) { return std::fabs(1.0f - 2.0f * Frac(t * cycle)); }

}  // namespace

// Only the input is clamped; the curve itself may return values outside 0 to 1. Without a curve
// the mapping is linear.
float CommonFunction::CurveValue(const engine::AnimationCurve* curve, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    return curve ? curve->Evaluate(value) : value;
}

// Rate that covers 0 to 1 in the given duration: 0.5 gives 2. A negative duration falls back to 1.
float CommonFunction::DurationToSpeed(float duration) { return duration < 0.0f ? 1.0f : 1.0f / duration; }

// The value is not clamped, so 1.5 goes half the distance past the end.
glm::vec3 CommonFunction::Vector3Lerp(glm::vec3 from, glm::vec3 to, float value) { return from + (to - from) * value; }

float CommonFunction::GetProgressByTime(float cycle) { return Triangle(engine::Time::time(), cycle); }

float CommonFunction::GetProgressByUnscaledTime(float cycle) { return Triangle(engine::Time::unscaledTime(), cycle); }

// Ramp from 0 towards 1 that restarts every 1 / rate. At time 5 with start 2 and rate 0.5, the raw
// 1.5 wraps to 0.5. Before start, a positive rate gives negative values.
float CommonFunction::GetTimeProagressValue(float start, float rate) {
    return Frac((engine::Time::time() - start) * rate);
}

// The clamp in CurveValue turns the negative progress before start into 0, so with a positive rate
// the curve waits at its first value.
float CommonFunction::GetCurveTimeProagressValue(const engine::AnimationCurve* curve, float start, float rate) {
    return CurveValue(curve, GetTimeProagressValue(start, rate));
}

// Time to cover the distance, or infinity when it is never reached. A distance of zero or less
// counts as already there.
float CommonFunction::GetTimeByDisSpeed(float distance, float speed, float acceleration) {
    constexpr float never = std::numeric_limits<float>::infinity();
    if (distance <= 0.0f) return 0.0f;
    // Handled apart because the root formula below divides by the acceleration.
    if (acceleration == 0.0f) return speed > 0.0f ? distance / speed : never;
    // distance = speed t + acceleration t^2 / 2, the first positive root.
    const float disc = speed * speed + 2.0f * acceleration * distance;
    if (disc < 0.0f) return never;  // slows to a stop before getting there
    // With distance 8, speed 6 and acceleration -2, disc is 4 and t is 2, the first arrival; the
    // other root, 4, would be the way back. A negative t means speed and acceleration both lead
    // away.
    const float t = (-speed + std::sqrt(disc)) / acceleration;
    return t >= 0.0f ? t : never;
}

// Distance covered while speeding up to a maximum and then holding it. A start at or above the
// maximum travels at the maximum from the outset.
float CommonFunction::DistanceBySpeedAccTime(float time, float speed, float acceleration, float maximum) {
    if (time <= 0.0f) return 0.0f;
    if (speed >= maximum) return maximum * time;
    // A zero or negative acceleration is treated as constant speed, which also keeps the division
    // below valid.
    if (acceleration <= 0.0f) return speed * time;
    const float rise = (maximum - speed) / acceleration;  // time until the maximum is reached
    if (time <= rise) return speed * time + 0.5f * acceleration * time * time;
    // Speed 2, acceleration 2, maximum 6 and time 5: the rise takes 2 and covers 8, the remaining
    // 3 at full speed cover 18, 26 in total.
    return speed * rise + 0.5f * acceleration * rise * rise + maximum * (time - rise);
}

float CommonFunction::NavDistance(const std::vector<glm::vec3>& points) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

// Share of the path length reached at each point, one entry per point. Points at x 0, 1 and 4 give
// 0, 0.25 and 1. A path without length gives all zeros.
std::vector<float> CommonFunction::GetPointPercent(const std::vector<glm::vec3>& points) {
    std::vector<float> out;
    const float total = NavDistance(points);
    float run = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) run += glm::distance(points[i - 1], points[i]);
        out.push_back(total > 0.0f ? run / total : 0.0f);
    }
    // Rounding in the sums could leave the last share just off 1, and a test against 1 would then
    // miss the end. A positive total means there are points, so back() is valid.
    if (total > 0.0f) out.back() = 1.0f;
    return out;
}

// Walks the segments, using up the distance. On x 0, 1, 4 a distance of 2 leaves 1 after the first
// segment, a third of the second, so x is 2. Distances beyond either end stop at that end.
glm::vec3 CommonFunction::GetVector3ByDis(const std::vector<glm::vec3>& points, float distance) {
    if (points.empty()) return glm::vec3(0.0f);
    if (distance <= 0.0f) return points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float segment = glm::distance(points[i - 1], points[i]);
        if (distance <= segment && segment > 0.0f) return points[i - 1] + (points[i] - points[i - 1]) * (distance / segment);
        distance -= segment;
    }
    return points.back();
}

glm::vec3 CommonFunction::GetVector3ByPercent(const std::vector<glm::vec3>& points, float percent) {
    return GetVector3ByDis(points, std::clamp(percent, 0.0f, 1.0f) * NavDistance(points));
}

// Returns -1 for an empty path, which callers must check before indexing; the earliest of equally
// near points wins.
int CommonFunction::GetNearestPoint(const std::vector<glm::vec3>& points, glm::vec3 point) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 d = points[i] - point;
        const float squared = glm::dot(d, d);
        if (best < 0 || squared < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = squared;
        }
    }
    return best;
}

// Snaps to the nearest listed point and does not project onto segments. On x 0, 1, 4 a point at 3
// is nearest to 4 and gives 1.
float CommonFunction::GetProgressByPoint(const std::vector<glm::vec3>& points, glm::vec3 point) {
    const int nearest = GetNearestPoint(points, point);
    return nearest < 0 ? 0.0f : GetPointPercent(points)[static_cast<std::size_t>(nearest)];
}

// Picks existing points whose share lies within both limits, inclusive; no points are interpolated
// at the limits. On x 0, 1, 4 the range 0.2 to 0.9 gives just the point at 1.
std::vector<glm::vec3> CommonFunction::GetRangeVector3(const std::vector<glm::vec3>& points, float from, float to) {
    const std::vector<float> percent = GetPointPercent(points);
    std::vector<glm::vec3> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (percent[i] >= from && percent[i] <= to) out.push_back(points[i]);
    return out;
}

// Last point already reached at this progress, so of coinciding points the later one wins. An
// empty path also gives 0, so check for that before indexing.
int CommonFunction::GetPointByProgress(const std::vector<glm::vec3>& points, float progress) {
    const std::vector<float> percent = GetPointPercent(points);
    int index = 0;
    for (std::size_t i = 0; i < percent.size(); ++i)
        if (percent[i] <= progress) index = static_cast<int>(i);
    return index;
}

float CommonFunction::pointToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 == 0.0f) return glm::distance(point, a);
    // Clamping keeps the foot of the perpendicular on the segment. From (0, 0, 0) to (4, 0, 0), a
    // point at x 6 has raw t 1.5, which becomes 1, and the distance is 2, not 0.
    const float t = std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
    return glm::distance(point, a + ab * t);
}

// Expects ascending values. Every gap takes an equal share of the progress whatever its width: in
// 0, 10, 40 the value 25 is halfway through the second gap and gives 0.75.
float CommonFunction::GetProgressByList(const std::vector<float>& list, float value) {
    if (list.empty() || value <= list.front()) return 0.0f;
    if (value >= list.back()) return 1.0f;
    const float gaps = static_cast<float>(list.size() - 1);
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (value < list[i]) {
            const float span = list[i] - list[i - 1];
            const float within = span > 0.0f ? (value - list[i - 1]) / span : 0.0f;
            return (static_cast<float>(i - 1) + within) / gaps;
        }
    }
    return 1.0f;
}

// Index of the last entry not above the value, or -1 when there is none. The scan does not stop
// early, so in an unsorted list a later match replaces an earlier one.
int CommonFunction::GetIndexByList(const std::vector<float>& list, float value) {
    int index = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] <= value) index = static_cast<int>(i);
    return index;
}

// Equal and NotEqual compare floats exactly, without tolerance, so a computed value that differs
// by rounding counts as different.
bool CommonFunction::HehaviorTreeCompare(CompareType type, float current, float target) {
    switch (type) {
        case CompareType::Greater: return current > target;
        case CompareType::Less: return current < target;
        case CompareType::Equal: return current == target;
        case CompareType::GreaterEqual: return current >= target;
        case CompareType::LessEqual: return current <= target;
        case CompareType::NotEqual: return current != target;
    }
    return false;
}
