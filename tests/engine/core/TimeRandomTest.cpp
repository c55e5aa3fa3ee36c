// Clocks under time scales, fixed steps, and the range rules of Random.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace engine {
namespace {

struct FixedCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class TimeScales : public ::testing::TestWithParam<float> {};

TEST_P(TimeScales, GameTimeFollowsScaleAndUnscaledDoesNot) {
    Time::Reset();
    Application app;
    auto* counter = app.scene().CreateObject("c")->AddComponent<FixedCounter>();
    const float scale = GetParam();
    Time::SetTimeScale(scale);
    app.StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(Time::time(), scale, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime(), scale / 60, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 60);
    // 50 fixed steps per second of game time; the first frame only awakes the counter.
    EXPECT_NEAR(counter->steps, static_cast<int>(scale * 50), 1 + scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScales, ::testing::Values(0.0f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f));

TEST(Random, FloatDrawsIncludeBothEndsIntegerDrawsExcludeUpper) {
    Random::InitState(7);
    std::set<int> ints;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 200000; ++i) {
        ints.insert(Random::Range(0, 3));
        const float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // Both ends are one step in 2^24: check the grid reaches them by a small window.
        sawMin |= f < 1e-5f;
        sawMax |= f > 1.0f - 1e-5f;
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace engine
