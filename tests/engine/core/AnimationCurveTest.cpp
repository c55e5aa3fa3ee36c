// Keyframe curves: Hermite segments, holding outside the keys, steps and key order.
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, LinearEaseAndConstantAtSamplePoints) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"linear start", AnimationCurve::Linear(0, 0, 1, 1), 0.0f, 0.0f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear on a span of 2", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Flat tangents: 3s^2 - 2s^3 at s = 0.25.
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease on a span of 2", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurve, TangentsAreSlopesPerUnitOfTime) {
    // A rising out tangent of 1 over a span of 2 with flat in tangent at the end:
    // h10 * dt * m0 at s = 0.5 is 0.125 * 2 * 1.
    AnimationCurve c({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}});
    EXPECT_NEAR(c.Evaluate(1.0f), 0.25f, 1e-6f);
    // The slope near the first key matches its out tangent.
    EXPECT_NEAR((c.Evaluate(0.001f) - c.Evaluate(0.0f)) / 0.001f, 1.0f, 1e-2f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0.2f, 5, 0.8f, 9);
    EXPECT_EQ(c.Evaluate(-100.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(0.2f), 5.0f);
    EXPECT_EQ(c.Evaluate(0.8f), 9.0f);
    EXPECT_EQ(c.Evaluate(42.0f), 9.0f);
}

TEST(AnimationCurve, EmptySingleAndSteppedCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{0.3f, 7}}).Evaluate(0.0f), 7.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{0.3f, 7}}).Evaluate(1.0f), 7.0f);
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 2, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, KeysAreSortedAndOneTimeHoldsOneKey) {
    AnimationCurve c({Keyframe{1, 10}, Keyframe{0, 0}, Keyframe{0.5f, 3}, Keyframe{0.5f, 5}});
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.keys()[1].value, 5.0f);  // the later of the two keys at 0.5
    EXPECT_EQ(c.AddKey(Keyframe{0.75f, 8}), 2);
    EXPECT_EQ(c.AddKey(Keyframe{0.5f, 4}), 1);
    EXPECT_EQ(c.length(), 4u);
    EXPECT_EQ(c.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(c.Evaluate(0.75f), 8.0f);
}

}  // namespace
