// AnimationCurve: a one-dimensional curve of keyframes (time, value, in and out tangent)
// for eased motion. Between two keys it is the cubic Hermite segment of their values and
// tangents; before the first key and after the last it holds their values.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, an S between (t0, v0) and (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The curve's value at `time`; 0 for a curve without keys. An infinite tangent on
    // either side of a segment makes it a step that holds the earlier key's value.
    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; a key at an existing time
    // replaces that key.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
