// Curves, progress waves, motion formulas, polylines and the screen and plane geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "game/util/CommonFunction.h"

namespace {

using CF = CommonFunction;
// Expected result for a motion that cannot reach its distance, and for the speed of a zero
// duration.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Distance between two angles in degrees, so 359.9999 and 0 compare as close.
float AngleGap(float a, float b) {
    // The remainder is below 360, and the smaller of it and its complement is the shorter way
    // round: 350 and 10 differ by 340, which gives 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The input is clamped to 0..1 first. Without a curve the clamped value is the result; with one it
// becomes the time to evaluate. An input of 2 is clamped to 1, which gives 1 plain and 4 on the
// line from 2 to 4.
TEST(Curves, CurveValueClampsThenEvaluates) {
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 2, 1, 4);
    struct Case {
        float value;
        float plain;
        float curved;
    };
    for (Case c : {Case{-1, 0, 2}, Case{0, 0, 2}, Case{0.5f, 0.5f, 3}, Case{1, 1, 4}, Case{2, 1, 4}}) {
        EXPECT_FLOAT_EQ(CF::CurveValue(nullptr, c.value), c.plain) << c.value;
        EXPECT_FLOAT_EQ(CF::CurveValue(curve, c.value), c.curved) << c.value;
    }
    // The ease curve's middle and quarter, to see the curve and not the line.
    EXPECT_NEAR(CF::CurveValue(engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f), 0.15625f, 1e-5f);
}

TEST(Curves, SpeedAndLerp) {
    // Speed is the reciprocal of the duration, so 0.5 gives 2 and zero gives infinity. A negative
    // duration yields the neutral speed 1.
    EXPECT_EQ(CF::DurationToSpeed(-3), 1.0f);
    EXPECT_EQ(CF::DurationToSpeed(0.5f), 2.0f);
    EXPECT_EQ(CF::DurationToSpeed(0), kInf);
    EXPECT_EQ(CF::Vector3Lerp({0, 0, 0}, {2, 4, -6}, 0.5f), glm::vec3(1, 2, -3));
    EXPECT_EQ(CF::Vector3Lerp({1, 1, 1}, {2, 2, 2}, 2.0f), glm::vec3(3, 3, 3));  // not clamped
    EXPECT_EQ(CF::Vector3Lerp({1, 1, 1}, {2, 2, 2}, -1.0f), glm::vec3(0, 0, 0));
}

// Time is static state shared by the whole process, so it is reset on both sides of a test;
// otherwise the expected values would depend on which tests ran earlier.
class Clock : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
    engine::Application app{"Game"};
};

// The argument is cycles per second. The wave starts at 1, falls to 0 at half a cycle and climbs
// back to 1. At t = 0.25 a rate of 1 is a quarter through and gives 0.5, while a rate of 2 is
// halfway through and gives 0.
TEST_F(Clock, TriangleWavesFollowGameAndUnscaledTime) {
    EXPECT_FLOAT_EQ(CF::GetProgressByTime(1), 1.0f);  // start of a period
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(CF::GetProgressByTime(1), 0.5f);
    EXPECT_FLOAT_EQ(CF::GetProgressByTime(2), 0.0f);  // middle of the second period
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(CF::GetProgressByTime(1), 0.0f);
    app.Step(0.5f);
    EXPECT_NEAR(CF::GetProgressByTime(1), 1.0f, 1e-5f);
    // An eighth of the cycle has passed, and the wave falls by twice that share: 1 - 2 * 0.125 =
    // 0.75.
    EXPECT_NEAR(CF::GetProgressByTime(0.125f), 0.75f, 1e-5f);  // an 8-second cycle at t = 1

    // A scale of zero freezes game time while Step still advances unscaled time, which separates
    // the two functions.
    engine::Time::SetTimeScale(0.0f);
    app.Step(0.25f);  // game time stays at 1, unscaled goes to 1.25
    EXPECT_NEAR(CF::GetProgressByTime(1), 1.0f, 1e-5f);
    EXPECT_NEAR(CF::GetProgressByUnscaledTime(1), 0.5f, 1e-5f);
}

TEST_F(Clock, TimeProgressIsTheFractionalPart) {
    app.Step(0.85f);
    // The first argument is a start time and the second a rate: (0.85 - 0.1) * 2 = 1.5, whose
    // fractional part is 0.5. Starting at the current time gives 0.
    EXPECT_NEAR(CF::GetTimeProagressValue(0.1f, 2), 0.5f, 1e-5f);
    EXPECT_NEAR(CF::GetTimeProagressValue(0.85f, 2), 0.0f, 1e-5f);
    const engine::AnimationCurve doubled = engine::AnimationCurve::Linear(0, 0, 1, 2);
    // The same fraction, 0.5, is passed through the curve, which doubles it to 1.
    EXPECT_NEAR(CF::GetCurveTimeProagressValue(&doubled, 0.1f, 2), 1.0f, 1e-5f);
}

TEST(Motion, TimeForDistanceAndDistanceForTime) {
    struct TimeCase {
        float distance, speed, acceleration, time;
    };
    // Solves distance = speed * t + acceleration * t² / 2. For 12, 2, 2 that is t² + 2t = 12, so t
    // = √13 - 1, about 2.6056. With speed 2 and acceleration -1 the motion stops after 2 units,
    // short of 10, so the time is infinite. A distance of zero takes no time even at rest.
    for (TimeCase c : {TimeCase{10, 2, 0, 5}, TimeCase{10, 0, 2, std::sqrt(10.0f)}, TimeCase{12, 2, 2, 2.6055513f},
                       TimeCase{10, 0, 0, kInf}, TimeCase{10, 2, -1, kInf}, TimeCase{0, 0, 0, 0}}) {
        const float t = CF::GetTimeByDisSpeed(c.distance, c.speed, c.acceleration);
        // Infinity minus infinity is not a number, so EXPECT_NEAR would fail on a correct infinite
        // result; those cases are checked apart.
        if (std::isinf(c.time))
            EXPECT_TRUE(std::isinf(t)) << c.distance << " " << c.speed << " " << c.acceleration;
        else
            EXPECT_NEAR(t, c.time, 1e-4f) << c.distance << " " << c.speed << " " << c.acceleration;
    }
    struct DistanceCase {
        float time, speed, acceleration, maximum, distance;
    };
    // Speed grows until it reaches the maximum and then holds. In the second case it reaches 2
    // after 2 seconds and 2 units, then covers 4 more in the remaining 2 seconds, 6 in all. In the
    // third the start speed of 5 is already above the limit, so 4 * 3 = 12.
    for (DistanceCase c : {DistanceCase{2, 0, 1, 10, 2}, DistanceCase{4, 0, 1, 2, 6}, DistanceCase{3, 5, 1, 4, 12},
                           DistanceCase{2, 1, 0, 9, 2}, DistanceCase{0, 3, 1, 9, 0}})
        EXPECT_NEAR(CF::DistanceBySpeedAccTime(c.time, c.speed, c.acceleration, c.maximum), c.distance, 1e-5f)
            << c.time << " " << c.speed;
}

TEST(Polyline, LengthsFractionsAndPoints) {
    // An L of two segments, 3 and 4 long, so the corner lies at 3/7 of the total length.
    const std::vector<glm::vec3> path{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    EXPECT_FLOAT_EQ(CF::NavDistance(path), 7.0f);
    const std::vector<float> percent = CF::GetPointPercent(path);
    ASSERT_EQ(percent.size(), 3u);
    EXPECT_FLOAT_EQ(percent[1], 3.0f / 7.0f);
    EXPECT_EQ(percent[2], 1.0f);
    // Half of 7 is 3.5: the whole first segment and 0.5 up the second.
    const glm::vec3 half = CF::GetVector3ByPercent(path, 0.5f);
    EXPECT_NEAR(half.x, 3.0f, 1e-5f);
    EXPECT_NEAR(half.y, 0.5f, 1e-5f);
    EXPECT_EQ(CF::GetVector3ByPercent(path, 5.0f), path.back());
    EXPECT_EQ(CF::GetVector3ByDis(path, 1.5f), glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(CF::GetVector3ByDis(path, -1), path.front());
    EXPECT_EQ(CF::GetVector3ByDis(path, 99), path.back());
    // The nearest point is the index of a vertex, not a projection onto the path. Progress by
    // point is then that vertex's fraction, so a position beside the first segment reports the
    // corner's 3/7.
    EXPECT_EQ(CF::GetNearestPoint(path, {3, 3.9f, 0}), 2);
    EXPECT_EQ(CF::GetNearestPoint(path, {2.5f, -1, 0}), 1);
    EXPECT_FLOAT_EQ(CF::GetProgressByPoint(path, {2.5f, -1, 0}), 3.0f / 7.0f);
    // Returns the vertices whose fraction lies within the range: the start at 0 falls outside, the
    // corner and the end remain.
    EXPECT_EQ(CF::GetRangeVector3(path, 0.1f, 1.0f), (std::vector<glm::vec3>{path[1], path[2]}));
    EXPECT_EQ(CF::GetPointByProgress(path, 0.5f), 1);
    EXPECT_EQ(CF::GetPointByProgress(path, -1), 0);
    EXPECT_EQ(CF::GetPointByProgress(path, 1), 2);
}

// Callers may pass an empty path: the results are zero, an empty list, or -1 where an index is
// expected, so an index must be checked before use.
TEST(Polyline, DegenerateInputs) {
    EXPECT_EQ(CF::NavDistance({}), 0.0f);
    EXPECT_TRUE(CF::GetPointPercent({}).empty());
    EXPECT_EQ(CF::GetVector3ByPercent({}, 0.5f), glm::vec3(0));
    EXPECT_EQ(CF::GetNearestPoint({}, {1, 1, 1}), -1);
    EXPECT_EQ(CF::GetProgressByPoint({}, {1, 1, 1}), 0.0f);
    // Two equal points have a total length of zero, and dividing by it would yield NaN. The
    // fractions are 0 instead, and any position on the path is the point itself.
    const std::vector<glm::vec3> still{{1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(CF::GetPointPercent(still), (std::vector<float>{0, 0}));
    EXPECT_EQ(CF::GetVector3ByPercent(still, 0.5f), glm::vec3(1, 1, 1));
}

TEST(Polyline, PointToSegmentDistance) {
    struct Case {
        glm::vec3 p, a, b;
        float distance;
    };
    // Measures to the segment, not to the endless line: (3,0,0) is on the line but 1 past the end,
    // and (-3,4,0) is 5 from the start. A segment of zero length is treated as a point.
    for (Case c : {Case{{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1}, Case{{3, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1},
                   Case{{-3, 4, 0}, {0, 0, 0}, {2, 0, 0}, 5}, Case{{0, 3, 4}, {0, 0, 0}, {0, 0, 0}, 5}})
        EXPECT_FLOAT_EQ(CF::pointToLine(c.p, c.a, c.b), c.distance);
}

TEST(Thresholds, ProgressAndIndexAmongAscendingValues) {
    const std::vector<float> steps{0, 10, 20};
    struct Case {
        float value;
        float progress;
        int index;
    };
    // The index is that of the last threshold not above the value, and -1 below the first.
    // Progress runs from 0 at the first threshold to 1 at the last and is held at both ends: 5 is
    // a quarter of the way, while 25 stays at 1 and index 2.
    for (Case c : {Case{-5, 0, -1}, Case{0, 0, 0}, Case{5, 0.25f, 0}, Case{10, 0.5f, 1}, Case{15, 0.75f, 1},
                   Case{20, 1, 2}, Case{25, 1, 2}}) {
        EXPECT_FLOAT_EQ(CF::GetProgressByList(steps, c.value), c.progress) << c.value;
        EXPECT_EQ(CF::GetIndexByList(steps, c.value), c.index) << c.value;
    }
    EXPECT_EQ(CF::GetProgressByList({}, 3), 0.0f);
    EXPECT_EQ(CF::GetProgressByList({4}, 5), 1.0f);
    EXPECT_EQ(CF::GetIndexByList({}, 3), -1);
}

// --- geometry ---------------------------------------------------------------------------

TEST(Angles, DirectionsAndWrappedDifferences) {
    struct Force {
        float angle, force;
        glm::vec2 xy;
    };
    // Angles run clockwise from the positive y axis, so x is force * sin and y is force * cos; 90
    // degrees points along positive x.
    for (Force c : {Force{0, 3, {0, 3}}, Force{90, 2, {2, 0}}, Force{180, 1, {0, -1}}, Force{-90, 1, {-1, 0}}}) {
        const glm::vec2 v = CF::AngleForceToXY(c.angle, c.force);
        EXPECT_NEAR(v.x, c.xy.x, 1e-5f) << c.angle;
        EXPECT_NEAR(v.y, c.xy.y, 1e-5f) << c.angle;
    }
    struct Angle {
        glm::vec2 b;
        float postion2;  // PostionToAngle2 from the origin to b
        float xy;        // XYToAngle(b)
    };
    // The two functions differ by half a turn on the same direction. Both report a full turn as
    // 360 rather than 0, and the plain comparison below would reject a 0.
    for (Angle c : {Angle{{0, -1}, 360, 180}, Angle{{-1, 0}, 90, 270}, Angle{{0, 1}, 180, 360},
                    Angle{{1, 0}, 270, 90}, Angle{{1, 1}, 225, 45}}) {
        EXPECT_NEAR(CF::PostionToAngle2({0, 0}, c.b), c.postion2, 1e-4f) << c.b.x << "," << c.b.y;
        EXPECT_NEAR(CF::XYToAngle(c.b), c.xy, 1e-4f) << c.b.x << "," << c.b.y;
    }
    EXPECT_NEAR(CF::PostionToAngle2({5, 5}, {4, 5}), 90.0f, 1e-4f);  // relative to a
    // Works on the x and z plane: the results match -atan2(z, x) of the direction, and the height
    // difference of 5 in the next line has no effect.
    EXPECT_NEAR(CF::LookAtTarget({1, 0, 1}, {1, 0, 2}), -90.0f, 1e-4f);
    EXPECT_NEAR(CF::LookAtTarget({0, 0, 0}, {-1, 5, 0}), -180.0f, 1e-4f);

    struct Diff {
        float current, target, diff;
    };
    // The difference is current minus target, wrapped into the range above -180 up to 180: 350 -
    // 10 = 340 becomes -20, and 540 becomes 180, not -180. AngleDifference is its magnitude.
    for (Diff c : {Diff{350, 10, -20}, Diff{10, 350, 20}, Diff{180, 0, 180}, Diff{540, 0, 180}, Diff{-190, 0, 170},
                   Diff{725, 0, 5}}) {
        EXPECT_NEAR(CF::DiffValue(c.current, c.target), c.diff, 1e-4f) << c.current << " " << c.target;
        EXPECT_NEAR(CF::AngleDifference(c.current, c.target), std::fabs(c.diff), 1e-4f);
    }
}

TEST(Segments, CrossingNeedsBothSegmentsToStraddle) {
    struct Case {
        glm::vec2 a, b, c, d;
        bool crossing;
        const char* what;
    };
    // Only a proper crossing counts. An end that merely touches the other segment, or an overlap
    // on one line, is not one.
    for (Case c : {Case{{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, "an X"},
                   Case{{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, "parallel"},
                   Case{{0, 0}, {2, 0}, {1, 0}, {1, 3}, false, "touching at an end"},
                   Case{{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, "lines cross outside the segments"},
                   Case{{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, "overlapping on one line"}}) {
        EXPECT_EQ(CF::IsCrossingLine(c.a, c.b, c.c, c.d), c.crossing) << c.what;
        EXPECT_EQ(CF::IsCrossingLine(c.c, c.d, c.a, c.b), c.crossing) << c.what << " (swapped)";
        // The 3D form reads x and z and ignores the height.
        EXPECT_EQ(CF::IsCrossingLineV3({c.a.x, 9, c.a.y}, {c.b.x, -4, c.b.y}, {c.c.x, 0, c.c.y}, {c.d.x, 1, c.d.y}),
                  c.crossing)
            << c.what << " (3D)";
    }
}

class Geometry : public ::testing::Test {
protected:
    // The object belongs to the application's scene, so the tests do not delete it.
    engine::GameObject* At(glm::vec3 p) {
        engine::GameObject* go = app.scene().CreateObject("o");
        go->transform().SetPosition(p);
        return go;
    }
    engine::Application app{"Game"};
};

TEST_F(Geometry, LookAtTargetOnTheInterfacePlane) {
    engine::Transform& item = At({1, 1, 0})->transform();
    struct Case {
        glm::vec3 target;
        float z;
    };
    // The item turns about z until its up axis points at the target. A target to the right needs a
    // quarter turn clockwise, reported as 270. The same item is reused, so the result must not
    // depend on the rotation left by the previous case.
    for (Case c : {Case{{2, 1, 0}, 270}, Case{{1, 2, 0}, 0}, Case{{0, 1, 0}, 90}, Case{{1, 0, 0}, 180}}) {
        CF::UILookAtTarget(&item, &At(c.target)->transform());
        EXPECT_LT(AngleGap(item.eulerAngles().z, c.z), 1e-3f) << c.target.x << "," << c.target.y;
    }
    CF::UILookAtTarget(&item, nullptr);
    CF::UILookAtTarget(nullptr, &item);
    EXPECT_LT(AngleGap(item.eulerAngles().z, 180.0f), 1e-3f);  // absent ends change nothing
}

TEST_F(Geometry, LocalPointsDistancesAndNearest) {
    engine::Transform& parent = At({1, 2, 3})->transform();
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalEulerAngles({0, 0, 90});
    // The item is 4 above the parent in world space. Undoing the parent's 90 degree turn moves
    // that offset onto x, and undoing its scale of 2 halves it, giving (2, 0).
    engine::Transform& item = At({1, 6, 3})->transform();
    const glm::vec3 local = CF::ToParentLocalPoint(&parent, &item);
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    EXPECT_EQ(CF::ToParentLocalPoint(nullptr, &item), glm::vec3(0));

    engine::Transform& a = At({0, 0, 0})->transform();
    engine::Transform& b = At({3, 4, 0})->transform();
    engine::Transform& c = At({1, 0, 1})->transform();
    // Compare this with squared limits: 3² + 4² = 25, where the true distance is 5. An absent end
    // gives 0, which therefore does not prove that two objects coincide.
    EXPECT_FLOAT_EQ(CF::Distance(&a, &b), 25.0f);  // squared
    EXPECT_EQ(CF::Distance(&a, nullptr), 0.0f);
    // Null candidates are skipped. Seen from a, c is nearer than b, with squared distances of 2
    // and 25. If no candidate remains, or there is no reference object, the result is null.
    EXPECT_EQ(CF::NearestObject({&b, nullptr, &c}, &a), &c);
    EXPECT_EQ(CF::NearestObject({nullptr}, &a), nullptr);
    EXPECT_EQ(CF::NearestObject({&b}, nullptr), nullptr);
}

}  // namespace
