// CommonFunction: the polyline fraction of a point, list filtering and splitting, and the
// combined callbacks.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/framework/MyDebug.h"
#include "engine/render/Animator.h"
#include "game/util/CommonFunction.h"

// Measures how far along a polyline a point lies, and filters, splits and combines lists and
// callbacks. The list helpers build new vectors and leave their inputs alone, while the clip and
// action helpers change the container passed in. An Action is a list of named parts: AddAction
// tells them apart by name, RemoveAction by callback.
float CommonFunction::GetProgress(const std::vector<glm::vec3>& points, glm::vec3 point) {
    const float total = NavDistance(points);
    if (total <= 0.0f) return 0.0f;
    float best = -1.0f, bestAlong = 0.0f, run = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1], ab = points[i] - a;
        const float length = glm::length(ab);
        // Projects the point onto the segment and clamps to its ends; a zero-length segment uses t
        // = 0 to avoid dividing by zero. From (0,0,0) to (10,0,0), point (4,3,0) gives t = 0.4,
        // distance 3 and 4 units along.
        const float t = length > 0.0f ? std::clamp(glm::dot(point - a, ab) / (length * length), 0.0f, 1.0f) : 0.0f;
        const float distance = glm::distance(point, a + ab * t);
        // A negative best means nothing is measured yet. On a tie the earlier segment stays.
        if (best < 0.0f || distance < best) {
            best = distance;
            bestAlong = run + t * length;
        }
        run += length;
    }
    return std::clamp(bestAlong / total, 0.0f, 1.0f);
}

// A value exactly `range` away from an entry of `other` is dropped too: {1, 5} against {4.5} with
// range 0.5 leaves {1}. Order and duplicates are kept.
std::vector<float> CommonFunction::ReMoveListTips(const std::vector<float>& list, const std::vector<float>& other,
                                                  float range) {
    std::vector<float> out;
    for (float value : list)
        if (std::none_of(other.begin(), other.end(), [&](float o) { return std::fabs(value - o) <= range; }))
            out.push_back(value);
    return out;
}

std::vector<std::vector<int>> CommonFunction::SplitListInt(const std::vector<int>& list, int size) {
    std::vector<std::vector<int>> out;
    // A size of zero would never advance the loop below.
    if (size < 1) {
        MyDebug::LogError("CommonFunction.SplitListInt: a piece size of " + std::to_string(size) +
                           " holds nothing; no pieces");
        return out;
    }
    // The last piece may be shorter: five entries with size 2 give pieces of 2, 2 and 1.
    for (std::size_t i = 0; i < list.size(); i += static_cast<std::size_t>(size))
        out.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(i),
                         list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), i + static_cast<std::size_t>(size))));
    return out;
}

void CommonFunction::ReSolveAnimationClipsLengthToDic(const std::map<std::string, engine::AnimationClip>& clips,
                                                      std::map<std::string, float>& map) {
    map.clear();
    for (const auto& [name, clip] : clips) map[name] = clip.length;
}

// The first callback under a name wins; a later one with that name is ignored, even if it differs.
void CommonFunction::AddAction(const engine::Delegate<>& callback, const std::string& name, Action& action) {
    for (const auto& part : action.parts)
        if (part.first == name) return;
    action.parts.emplace_back(name, callback);
}

void CommonFunction::RemoveAction(const engine::Delegate<>& callback, Action& action) {
    std::erase_if(action.parts, [&](const auto& part) { return part.second == callback; });
}
