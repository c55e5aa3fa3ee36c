// The motion and follow components: one-shot tweens (exact distances and end values, self
// removal, game time), curve tweens (curve ends, restarts), continuous movers, followers
// joined over the bus with and without isMul, locks, and the panel transitions on
// unscaled time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/util/AddCurveMove.h"
#include "game/util/AddLocalRotate.h"
#include "game/util/AddLocalScale.h"
#include "game/util/AddMove.h"
#include "game/util/AddTimeProgress.h"
#include "game/util/AniTransition.h"
#include "game/util/AniTransitionClose.h"
#include "game/util/AniTransitionHide.h"
#include "game/util/CloudMove.h"
#include "game/util/CommonFunction.h"
#include "game/util/CurveGroupAlpha.h"
#include "game/util/CurveMove.h"
#include "game/util/CurveMoveRandom.h"
#include "game/util/CurveScale.h"
#include "game/util/CurveTranslation.h"
#include "game/util/Follow3DTarget.h"
#include "game/util/IgnoreTransition.h"
#include "game/util/InverseRotate.h"
#include "game/util/LockPosition.h"
#include "game/util/LockScale.h"
#include "game/util/LookatCamera.h"
#include "game/util/MoveLoop.h"
#include "game/util/MoveTarget.h"
#include "game/util/MoveWard.h"
#include "game/util/PositionEventParent.h"
#include "game/util/PositionEventSon.h"
#include "game/util/PositionFollow.h"
#include "game/util/PositionFollowControl.h"
#include "game/util/PositionFollowLock.h"
#include "game/util/Rotate.h"
#include "game/util/UtilComponents.h"
#include "tests/game/util/UtilFixture.h"

namespace {

using utiltest::UtilFixture;

// A receiver of the tweens' callbacks.
struct Listener : MyBehaviour {
    // Counted and not just flagged, so a callback that runs twice is caught.
    int finishes = 0;
    // Every reported value in order, so a test can check the first, the last and the direction of
    // change.
    std::vector<float> values;
    void OnFinish() { ++finishes; }
    void OnValue(float v) { values.push_back(v); }
};

// The frames until `done` holds (at most `limit`), stepping `dt` each.
template <class F>
int FramesUntil(engine::Application& app, F done, float dt = 1.0f / 60.0f, int limit = 10000) {
    // The condition is tested before each step, so one that already holds gives 0. The limit makes
    // a tween that never ends return limit and fail a check, where it would otherwise hang the
    // run.
    int n = 0;
    while (!done() && n < limit) {
        app.Step(dt);
        ++n;
    }
    return n;
}

// Adds nothing to the shared fixture but a suite name. Tests build plain objects with Make. They
// use MakeInactive where fields must be set before the component starts, and they step time with
// Frames, at 60 per second unless a step is given.
class MotionComponents : public UtilFixture {};

// ---------------------------------------------------------------------------------------
// One-shot tweens
// ---------------------------------------------------------------------------------------

TEST_F(MotionComponents, AddMoveCoversExactlyItsDistanceInGameTimeThenRemovesItself) {
    // Each row gives a direction, a signed distance and a time, with the expected local end point.
    // A negative distance runs the opposite way: Up by -3 ends at y = -3.
    struct Case {
        const char* what;
        WardType ward;
        float distance, time, timeScale;
        glm::vec3 end;
        int frames;  // frames of motion at 60 per second
    } cases[] = {
        {"Up -3 in 0.5 s: 3 down", WardType::Up, -3.0f, 0.5f, 1.0f, {0, -3, 0}, 30},
        {"Left 2 in 0.25 s", WardType::Left, 2.0f, 0.25f, 1.0f, {-2, 0, 0}, 15},
        {"Right -1 flips to Left", WardType::Right, -1.0f, 0.1f, 1.0f, {-1, 0, 0}, 6},
        {"a step longer than the distance: exactly the distance",
         WardType::Down,
         2.5f,
         0.001f,
         1.0f,
         {0, -2.5f, 0},
         1},
        {"double game speed: half the frames", WardType::Up, 3.0f, 0.5f, 2.0f, {0, 3, 0}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Doubled game time makes each 1/60 s frame count as 1/30 s, so a 0.5 s move needs 15
        // frames and not 30.
        engine::Time::SetTimeScale(c.timeScale);
        engine::GameObject* parent = Make("Parent");
        // With the parent turned 90 degrees about z, the world's up is the child's local x. A move
        // along world axes would therefore miss every expected end point, and the offset would
        // expose one that writes world positions.
        parent->transform().SetPosition({5, 5, 5});
        parent->transform().SetEulerAngles({0, 0, 90});  // local, not world, axes
        engine::GameObject* object = Make("Moved", &parent->transform());
        AddMove* move = AddMove::Play(object, c.ward, c.distance, c.time);
        ASSERT_NE(move, nullptr);
        const int moving = FramesUntil(app, [&] { return !move->isRunning(); });
        // One frame of slack covers the frame on which the move starts. In the long-step row, 2.5
        // in 0.001 s would carry the object about 41.7 in a single frame, so the last step has to
        // be cut to the distance left.
        EXPECT_NEAR(moving, c.frames, 1);
        EXPECT_NEAR(object->transform().localPosition().x, c.end.x, 1e-5f);
        EXPECT_NEAR(object->transform().localPosition().y, c.end.y, 1e-5f);
        EXPECT_NE(object->GetComponent<AddMove>(), nullptr);  // stopped, not yet removed
        Frames(1);
        EXPECT_EQ(object->GetComponent<AddMove>(), nullptr) << "removed on the frame after";
        // Checked again after the removal, so the extra frame must not have moved the object.
        EXPECT_NEAR(object->transform().localPosition().y, c.end.y, 1e-5f);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(MotionComponents, AddMoveWithoutTimeNeverStartsAndStays) {
    engine::GameObject* object = Make("Still");
    // A time of 0 gives no usable speed. The move does not start, the object stays put, and the
    // component is not removed either, since removal follows a finished move.
    AddMove::Play(object, WardType::Up, 4.0f, 0.0f);
    Frames(30);
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NE(object->GetComponent<AddMove>(), nullptr);
}

TEST_F(MotionComponents, AddLocalScaleEndsExactlyAtItsTargetWhateverTheScaleBefore) {
    // One uniform and one uneven starting scale: the result must be the target on all three axes,
    // not the target multiplied by what was there.
    for (const glm::vec3 before : {glm::vec3(3.0f), glm::vec3(0.2f, 5.0f, 1.0f)}) {
        engine::GameObject* object = Make("Scaled");
        object->transform().SetLocalScale(before);
        // The last three numbers are the target, the duration and the delay.
        AddLocalScale* scale = AddLocalScale::Play(object, 1.0f, 1.2f, 0.2f, 0.0f);
        // A delay of 0 still takes a frame to pass, so the tween is looked at after two; at 0.2 s
        // long it is then well short of its end.
        Frames(2);
        ASSERT_TRUE(scale->isRunning());
        FramesUntil(
            app, [&] { return !scale->isRunning(); }, 1.0f / 60.0f, 100);
        // Compared exactly: the last step has to land on the target itself and not on a sum of
        // small steps.
        EXPECT_EQ(object->transform().localScale(), glm::vec3(1.2f));
        Frames(1);
        EXPECT_EQ(object->GetComponent<AddLocalScale>(), nullptr);
        EXPECT_EQ(object->transform().localScale(), glm::vec3(1.2f));
    }
    // A time of 0 removes it at once, unscaled.
    engine::GameObject* object = Make("Instant");
    // Zero duration leaves the scale at 1 and does not jump to the target of 2. AddLocalRotate
    // differs here: with no duration it ends on its target.
    AddLocalScale::Play(object, 1.0f, 2.0f, 0.0f, 0.0f);
    Frames(2);
    EXPECT_EQ(object->GetComponent<AddLocalScale>(), nullptr);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(MotionComponents, AddLocalScaleWaitsItsDelayInGameTime) {
    engine::GameObject* object = Make("Later");
    // The tween removes itself during the test. A Ref then reads as false, where a plain pointer
    // would be left dangling.
    const engine::Ref<AddLocalScale> scale = AddLocalScale::Play(object, 0.5f, 1.0f, 0.1f, 0.5f);
    Frames(20);  // 0.33 s
    ASSERT_TRUE(scale);
    EXPECT_FALSE(scale->isRunning());
    // The scale is left alone during the delay; the tween's starting value of 0.5 must not show
    // early.
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
    Frames(20);  // 0.67 s: begun at 0.5, done by 0.6, gone a frame later
    EXPECT_FALSE(scale);
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(MotionComponents, AddLocalRotateBlendsAnglesAsNumbersAndEndsOnTarget) {
    engine::GameObject* object = Make("Turned");
    auto* rotate = object->AddComponent<AddLocalRotate>();
    // Blending the numbers 10 and 350 passes through 180 at half time, while a quaternion blend
    // would take the 20 degree way through 0. The turn covers 340 degrees in 60 frames, about 5.7
    // a frame, so a tolerance of 8 allows a frame of slip.
    rotate->OnPlay({0, 10, 0}, {0, 350, 0}, 1.0f, 0.0f);
    Frames(1);   // the delay of 0 ends on the next frame
    Frames(30);  // about half way
    // Through 180, not the short way round through 0.
    EXPECT_NEAR(object->transform().localEulerAngles().y, 180.0f, 8.0f);
    FramesUntil(
        app, [&] { return !rotate->isRunning(); }, 1.0f / 60.0f, 100);
    // The angle is read back from the stored rotation, hence the small tolerance.
    EXPECT_NEAR(object->transform().localEulerAngles().y, 350.0f, 1e-3f);
    Frames(1);
    EXPECT_EQ(object->GetComponent<AddLocalRotate>(), nullptr);
}

TEST_F(MotionComponents, AddLocalRotateWithoutDurationEndsOnItsTargetAtOnce) {
    engine::GameObject* object = Make("Snapped");
    object->AddComponent<AddLocalRotate>()->OnPlay({0, 0, 0}, {30, 40, 0}, 0.0f, 0.0f);
    Frames(3);
    const glm::vec3 e = object->transform().localEulerAngles();
    // A progress worked out as 0 / 0 would make the angles not-a-number, which this shows more
    // plainly than the two comparisons after it.
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 40.0f, 1e-3f);
    EXPECT_EQ(object->GetComponent<AddLocalRotate>(), nullptr);
}

TEST_F(MotionComponents, AddCurveMoveEndsAtTheCurvesEndCallsBackOnceAndLeaves) {
    // An overshooting ease: past the target in the middle, on it at the end.
    const engine::AnimationCurve overshoot{{0, 0}, {0.6f, 1.25f}, {1, 1}};
    // The listener sits on its own object, so the tween's removal cannot take the counter away
    // with it.
    engine::GameObject* listenerObject = Make("Listener");
    auto* listener = listenerObject->AddComponent<Listener>();
    engine::GameObject* object = Make("Flying");
    AddCurveMove* move =
        AddCurveMove::Play(object, {0, 0, 0}, {10, 0, 4}, &overshoot, 0.5f,
                           MyDelegate::VoidDelegate(listener, &Listener::OnFinish));
    // Made from the same object and method as the tween's own update step, so it can be used to
    // ask whether that step is still registered. It is built now, while the component exists.
    const DelayFunction::VoidDelegate step(move, &AddCurveMove::Step);
    float farthest = 0.0f;
    // The condition also serves as a probe: it runs before every frame and keeps the largest x
    // seen on the way.
    FramesUntil(app, [&] {
        farthest = std::max(farthest, object->transform().position().x);
        return listener->finishes > 0;
    });
    // The curve peaks near 1.25, which over a distance of 10 is about x = 12.5. A straight blend
    // would not pass 10.
    EXPECT_GT(farthest, 11.0f);  // the curve, not a straight blend
    EXPECT_EQ(object->transform().position(), glm::vec3(10, 0, 4));
    // The step must leave the update loop by the time the finish is reported. A step left behind
    // would go on running for a component that is about to be removed.
    EXPECT_FALSE(DelayFunction::Static_IsRunFunctionLoopUpdate(step));
    // Further frames give a second callback the chance to happen before the count is checked.
    Frames(5);
    EXPECT_EQ(listener->finishes, 1);
    EXPECT_EQ(object->GetComponent<AddCurveMove>(), nullptr);
}

TEST_F(MotionComponents, AddTimeProgressRunsOnUnscaledTimeWhenToldAndCountsDownReversed) {
    engine::GameObject* listenerObject = Make("Listener");
    auto* listener = listenerObject->AddComponent<Listener>();
    // With game time stopped, any progress seen below can only come from unscaled time.
    engine::Time::SetTimeScale(0.0f);  // the game is paused
    engine::GameObject* object = Make("Progress");
    auto* progress = object->AddComponent<AddTimeProgress>();
    progress->OnPlay(0.5f, AddTimeProgress::FloatDelegate(listener, &Listener::OnValue),
                     MyDelegate::VoidDelegate(listener, &Listener::OnFinish), /*isReverse=*/true,
                     /*isIgnoreTime=*/true);
    // 40 frames are 0.67 s, enough to pass the 0.5 s duration and the removal after it.
    Frames(40);
    ASSERT_FALSE(listener->values.empty());
    // One frame is 1/30 of the run, so a reversed progress starts at about 0.97, near 1 and not at
    // 0.
    EXPECT_GT(listener->values.front(), 0.9f);
    EXPECT_EQ(listener->values.back(), 0.0f);  // reversed: ends at 0
    // Starts at 1 because each value is compared with the one before it. Equal neighbours are
    // allowed, but no rise is.
    for (std::size_t i = 1; i < listener->values.size(); ++i)
        EXPECT_LE(listener->values[i], listener->values[i - 1]);
    EXPECT_EQ(listener->finishes, 1);
    EXPECT_EQ(object->GetComponent<AddTimeProgress>(), nullptr);

    // On game time, nothing moves while paused; without a value callback it just leaves.
    auto* paused = Make("Paused")->AddComponent<AddTimeProgress>();
    paused->OnPlay(0.2f, AddTimeProgress::FloatDelegate(listener, &Listener::OnValue), {});
    // Clears what the first run left, along with anything reported during OnPlay itself, so the
    // check below sees only the paused frames.
    listener->values.clear();
    Frames(30);
    for (float v : listener->values) EXPECT_EQ(v, 0.0f);
    engine::GameObject* bare = Make("Bare");
    // Both delegates are empty. With nobody to report to, the component leaves on the next frame
    // and does not wait out its 1 s.
    bare->AddComponent<AddTimeProgress>()->OnPlay(1.0f, {}, {});
    Frames(1);
    EXPECT_EQ(bare->GetComponent<AddTimeProgress>(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Curve tweens
// ---------------------------------------------------------------------------------------

TEST_F(MotionComponents, CurveTweensEndOnTheCurvesLastValueAndKeepTheirComponent) {
    // The curve starts at 0.2, overshoots to 1.3 and ends on 1, so stopping on the first or the
    // highest value would be noticed.
    const engine::AnimationCurve pop{{0, 0.2f}, {0.5f, 1.3f}, {1, 1}};
    engine::GameObject* moved = Make("Moved");
    // Play is called on an inactive object, so the move must be able to start without the object's
    // own updates and switch it on itself.
    moved->SetActive(false);
    auto* move = moved->AddComponent<CurveMove>();
    engine::GameObject* scaled = Make("Scaled");
    auto* scale = scaled->AddComponent<CurveScale>();
    engine::GameObject* faded = Make("Faded");
    auto* fade = faded->AddComponent<CurveGroupAlpha>();

    move->OnPlay({0, 0, 0}, {2, 4, 0}, &pop, 0.5f);
    scale->OnPlay(&pop, 0.5f);
    fade->Play(&pop, 0.5f);
    Frames(1);
    EXPECT_TRUE(moved->activeSelf()) << "shown on the first frame of the move";
    // Together with the frame above this is 41 frames, or 0.68 s, beyond the 0.5 s of all three
    // tweens.
    Frames(40);
    EXPECT_FALSE(move->isPlaying() || scale->isPlaying() || fade->isPlaying());
    EXPECT_EQ(moved->transform().position(), glm::vec3(2, 4, 0));
    // For the scale the curve's value is the result itself, so it ends at 1 on every axis.
    EXPECT_EQ(scaled->transform().localScale(), glm::vec3(1, 1, 1));
    ASSERT_NE(fade->group(), nullptr) << "a group is added when missing";
    EXPECT_EQ(fade->group()->alpha, 1.0f);
    // Unlike the one-shot tweens, a curve tween stays on its object and can be played again.
    EXPECT_NE(moved->GetComponent<CurveMove>(), nullptr);

    // A second play restarts a move from its first value; a fade keeps its progress and
    // ends at once.
    move->OnPlay({0, 0, 0}, {2, 4, 0}, &pop, 0.5f);
    fade->Play(&pop, 0.5f);
    Frames(1);
    // The restart begins at 0.2 of the way to y = 4, which is 0.8. The tolerance leaves room for
    // the one frame already played.
    EXPECT_NEAR(moved->transform().position().y, 4 * 0.2f, 0.5f);
    EXPECT_FALSE(fade->isPlaying());
    EXPECT_EQ(fade->group()->alpha, 1.0f);
}

TEST_F(MotionComponents, CurveMoveHidesItsObjectAfterTheHideTime) {
    engine::GameObject* moved = Make("Moved");
    // The hide time of 0.3 s is shorter than the 2 s move, so the object is hidden on its way and
    // not at its end. No curve is given, which the move must accept.
    moved->AddComponent<CurveMove>()->OnPlay({0, 0, 0}, {1, 0, 0}, nullptr, 2.0f, 0.3f);
    // 12 frames are 0.2 s, before the hide time; the next 12 reach 0.4 s, after it.
    Frames(12);
    EXPECT_TRUE(moved->activeSelf());
    Frames(12);
    EXPECT_FALSE(moved->activeSelf());
}

TEST_F(MotionComponents, CurveMoveRandomFollowsTwoDrawnCurvesInThePlane) {
    // Both curves start at 0 and end at 1, so the end point is the same whichever two are drawn,
    // and the test needs no fixed random seed.
    const std::vector<engine::AnimationCurve> curves{
        engine::AnimationCurve{{0, 0}, {1, 1}},
        engine::AnimationCurve{{0, 0}, {0.5f, 0.9f}, {1, 1}}};
    engine::GameObject* moved = Make("Coin");
    // Starting at z = 7 shows that the move sets z as well, because the path lies at z = 0.
    moved->transform().SetPosition({0, 0, 7});
    auto* move = moved->AddComponent<CurveMoveRandom>();
    move->OnPlay({0, 0, 0}, {3, 6, 0}, curves, 0.5f);
    Frames(3);
    EXPECT_EQ(moved->transform().position().z, 0.0f);
    Frames(40);
    EXPECT_EQ(moved->transform().position(), glm::vec3(3, 6, 0));
}

// An interface element's layout ignores the world matrix: the move places its pivot on
// the screen, under a parent of any offset and canvas scale.
TEST_F(MotionComponents, CurveMoveRandomMovesAnInterfaceElementByItsPivotOnScreen) {
    const std::vector<engine::AnimationCurve> curves{engine::AnimationCurve{{0, 0}, {1, 1}}};
    engine::Canvas* canvas = engine::Canvas::CreateRoot();
    // The width gives the scale: 1440 / 1080 = 4/3. Any place that mixes canvas units with screen
    // pixels is then off by a third.
    engine::Screen::SetSize(1440, 1920);  // canvas scale 4/3
    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &canvas->transform());
    auto& panelRect = static_cast<engine::RectTransform&>(panel->transform());
    // An offset parent makes the element's anchored position differ from its place on the screen.
    panelRect.SetAnchoredPosition({150, -90});
    auto* coinObject = engine::GameObject::Create<engine::RectTransform>("Coin", &panelRect);
    auto* move = coinObject->AddComponent<CurveMoveRandom>();
    // Start and end are in screen pixels, not in the parent's units.
    move->OnPlay({100, 200, 0}, {700, 1500, 0}, curves, 0.5f);
    Frames(40);
    EXPECT_FALSE(move->isPlaying());
    // Reads the place back through the helper; the rectangle below is a second, independent
    // reading of the same point.
    const glm::vec3 at = CommonFunction::GetElementPosition(&coinObject->transform());
    EXPECT_NEAR(at.x, 700.0f, 0.01f);
    EXPECT_NEAR(at.y, 1500.0f, 0.01f);
    const engine::ScreenRect r = static_cast<engine::RectTransform&>(coinObject->transform()).GetScreenRect();
    EXPECT_NEAR(r.center().x, 700.0f, 0.01f) << "what the interface draws";
    EXPECT_NEAR(r.center().y, 1500.0f, 0.01f);
}

TEST_F(MotionComponents, CurveTranslationAddsItsCurveToOtherMotion) {
    // Ends at 1.5 and not at 0, so each play leaves a lasting offset that can be measured.
    const engine::AnimationCurve bounce{{0, 0}, {0.5f, 2}, {1, 1.5f}};
    engine::GameObject* moved = Make("Shaken");
    auto* shake = moved->AddComponent<CurveTranslation>();
    shake->OnPlay(&bounce, &bounce, 0.5f);
    Frames(10);
    // Another mover shifts the object in the middle of the play. The tween must add only its
    // change since the last frame, since writing an absolute position would wipe out this shift.
    moved->transform().SetLocalPosition(moved->transform().localPosition() +
                                        glm::vec3(10, 0, 0));  // moved by another
    Frames(40);
    // 10 from the other mover plus the curve's final 1.5.
    EXPECT_NEAR(moved->transform().localPosition().x, 11.5f, 1e-4f);
    EXPECT_NEAR(moved->transform().localPosition().y, 1.5f, 1e-4f);
    shake->OnPlayY(&bounce, 0.5f);
    Frames(40);
    EXPECT_NEAR(moved->transform().localPosition().x, 11.5f, 1e-4f) << "y only";
    // The second play adds another 1.5 to y, giving 3.
    EXPECT_NEAR(moved->transform().localPosition().y, 3.0f, 1e-4f);
    // The accumulated offsets run on from play to play: y was played twice (3), x once (1.5).
    EXPECT_NEAR(shake->AccOffsetY, 3.0f, 1e-4f);
    EXPECT_NEAR(shake->AccOffsetX, 1.5f, 1e-4f);
}

// ---------------------------------------------------------------------------------------
// Continuous movers
// ---------------------------------------------------------------------------------------

TEST_F(MotionComponents, CloudMoveSitsAtTheEndEachWholeCycleAndAtTheStartHalfWay) {
    engine::GameObject* a = Make("A");
    a->transform().SetPosition({-4, 1, 0});
    engine::GameObject* b = Make("B");
    b->transform().SetPosition({4, 1, 0});
    engine::GameObject* cloud = nullptr;
    // Created inactive so that both ends are set before the component starts and works out its
    // frequency from them.
    auto* move = MakeInactive<CloudMove>("Cloud", cloud);
    move->m_start = a;
    move->m_end = b;
    cloud->SetActive(true);
    // A frame of zero length lets the component start without moving the cycle on.
    Frames(1, 0.0f);
    // The ends are 8 apart, so the frequency is 1/8 and a full cycle takes 8 s. The steps of 4 s
    // below are half cycles.
    EXPECT_NEAR(move->m_Hz, 1.0f / 8.0f, 1e-6f);
    Frames(1, 4.0f);  // half a cycle
    EXPECT_NEAR(cloud->transform().position().x, -4.0f, 1e-3f);
    Frames(1, 4.0f);  // a whole cycle
    EXPECT_NEAR(cloud->transform().position().x, 4.0f, 1e-3f);
}

TEST_F(MotionComponents, MoveLoopWrapsAndMoveWardStaysUntilReset) {
    engine::GameObject* strip = Make("Strip");
    strip->transform().SetLocalPosition({50, 3, 0});
    auto* loop = strip->AddComponent<MoveLoop>();
    // Starts the loop with no time passed, so the travelled distance begins at exactly 0.
    Frames(1, 0.0f);
    // The default speed is 20 a second to the left. After 120, the wrap at 100 leaves 20, which
    // puts x at 50 - 20 = 30. The remainder must be kept, or the strip would jump at each wrap.
    Frames(6, 1.0f);  // 120 travelled: once past the loop distance of 100
    EXPECT_NEAR(loop->travelled(), 20.0f, 1e-3f);
    EXPECT_NEAR(strip->transform().localPosition().x, 30.0f, 1e-3f);
    EXPECT_EQ(strip->transform().localPosition().y, 3.0f);

    engine::GameObject* sign = nullptr;
    auto* ward = MakeInactive<MoveWard>("Sign", sign);
    ward->m_ward = WardType::Right;
    // 2 at 10 a second takes 0.2 s, about 12 frames, so 30 frames show that it then stays where it
    // stopped.
    ward->m_distance = 2.0f;
    ward->m_speed = 10.0f;
    sign->SetActive(true);
    Frames(30);
    EXPECT_NEAR(sign->transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NE(sign->GetComponent<MoveWard>(), nullptr);
    // Allows another run of the same distance from where the object now stands: 2 + 2 = 4, with no
    // return to the start.
    ward->ReSet();
    Frames(30);
    EXPECT_NEAR(sign->transform().localPosition().x, 4.0f, 1e-5f);
}

TEST_F(MotionComponents, MoveTargetEasesAboveItsTargetAndRotateSpinsAtAHundredDegrees) {
    engine::GameObject* target = Make("Target");
    target->transform().SetPosition({10, 0, 0});
    engine::GameObject* follower = Make("Follower");
    follower->AddComponent<MoveTarget>()->OnPlay(target);
    // The easing closes in on the target bit by bit, so it gets 5 s to settle within the
    // tolerance.
    Frames(300);
    EXPECT_NEAR(follower->transform().position().x, 10.0f, 1e-3f);
    // The follower aims 0.02 above the target and not at the target itself.
    EXPECT_NEAR(follower->transform().position().y, 0.02f, 1e-4f);

    engine::GameObject* spinner = Make("Spinner");
    spinner->transform().SetEulerAngles({20, 0, 0});
    spinner->AddComponent<Rotate>();
    // A zero-length frame starts the component, so the next one measures the turning speed alone:
    // 100 degrees a second for 0.5 s is 50.
    Frames(1, 0.0f);
    Frames(1, 0.5f);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 50.0f, 1e-2f);
    // The spin changes y only and keeps the tilt the object had.
    EXPECT_NEAR(spinner->transform().eulerAngles().x, 20.0f, 1e-2f);
}

// ---------------------------------------------------------------------------------------
// Followers and locks
// ---------------------------------------------------------------------------------------

class FollowGroups : public MotionComponents {
  protected:
    // The event and the position are set while the object is inactive, so activation sees both.
    // Followers move by the parent's change since its recorded position, so being placed at x = 5
    // must not count as a movement.
    PositionEventParent* Parent(const char* name, glm::vec3 at) {
        engine::GameObject* object = nullptr;
        auto* parent = MakeInactive<PositionEventParent>(name, object);
        parent->m_Event = PositionEvent::引导棋盘坐标;
        object->transform().SetPosition(at);
        object->SetActive(true);
        return parent;
    }
    // The event ties a son to its parents and must be in place before activation, as must isMul,
    // which decides how many parents may take it.
    PositionEventSon* Son(const char* name, bool isMul) {
        engine::GameObject* object = nullptr;
        auto* son = MakeInactive<PositionEventSon>(name, object);
        son->m_Event = PositionEvent::引导棋盘坐标;
        son->isMul = isMul;
        object->SetActive(true);
        return son;
    }
};

TEST_F(FollowGroups, ASonWithoutIsMulJoinsTheFirstParentOnlyAndOneWithItJoinsEvery) {
    for (bool isMul : {false, true}) {
        SCOPED_TRACE(isMul ? "isMul" : "once");
        // The son is made before the parents, so it is already listening when they search.
        PositionEventSon* son = Son("Son", isMul);
        engine::GameObject& sonObject = son->gameObject();
        // A follower below the son takes its step with the group.
        engine::GameObject* child = Make("Marker", &sonObject.transform());
        auto* follow = child->AddComponent<PositionFollow>();
        engine::GameObject* pinned = Make("Pinned");
        // Pinned is outside the son's hierarchy, so it can move only if the child's follower takes
        // its step.
        follow->m_sons.emplace_back(pinned);

        PositionEventParent* first = Parent("First", {0, 0, 0});
        PositionEventParent* second = Parent("Second", {5, 0, 0});
        // The order matters: the first parent to search takes the son, and without isMul the
        // second then finds none.
        first->FindPositionSon();
        second->FindPositionSon();
        EXPECT_EQ(first->m_sons.size(), 1u);
        EXPECT_EQ(second->m_sons.size(), isMul ? 1u : 0u);
        // The follower below the son is collected too, which lets the parent step it after moving
        // the son.
        ASSERT_EQ(first->m_followsons.size(), 1u);

        // The son is moved by the change of (1, 2, 0) from the origin.
        first->transform().SetPosition({1, 2, 0});
        Frames(1);
        EXPECT_EQ(sonObject.transform().position(), glm::vec3(1, 2, 0));
        EXPECT_EQ(pinned->transform().position(), glm::vec3(1, 2, 0))
            << "the son's follower stepped";
        // Only the change of (0, 3, 0) counts, not the parent's place. A son in both groups adds
        // it to (1, 2, 0) and reaches (1, 5, 0); one that joined only the first stays.
        second->transform().SetPosition({5, 3, 0});
        Frames(1);
        EXPECT_EQ(sonObject.transform().position(),
                  isMul ? glm::vec3(1, 5, 0) : glm::vec3(1, 2, 0));

        // Destroyed, the son leaves every group it joined.
        engine::Destroy(&sonObject);
        // Destruction is carried out with the frame, so the lists are checked after one has
        // passed.
        Frames(1);
        EXPECT_TRUE(first->m_sons.empty());
        EXPECT_TRUE(second->m_sons.empty());
        EXPECT_TRUE(first->m_followsons.empty());
        // Removes the parents and the pinned object, so the next round begins with no older group
        // that could take the new son.
        for (auto* p : {first, second}) engine::Destroy(&p->gameObject());
        engine::Destroy(pinned);
        Frames(1);
    }
}

TEST_F(FollowGroups, ResetRecordsWithoutMovingAndSetPositionStepsAtOnce) {
    PositionEventSon* son = Son("Son", false);
    PositionEventParent* parent = Parent("Parent", {0, 0, 0});
    parent->FindPositionSon();
    parent->transform().SetPosition({3, 0, 0});
    // Takes (3, 0, 0) as the new recorded position, so the movement made up to here is dropped and
    // does not reach the son.
    parent->Reset();
    Frames(1);
    EXPECT_EQ(son->transform().position(), glm::vec3(0, 0, 0));
    parent->transform().SetPosition({4, 0, 0});
    // Steps without waiting for a frame. The change is measured from the recorded 3, so moving to
    // 4 shifts the son by 1 and not by 4.
    parent->SetPosition();
    EXPECT_EQ(son->transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(FollowGroups, FollowLocksAndTheControl) {
    engine::GameObject* lockObject = Make("Lock");
    auto* lock = lockObject->AddComponent<PositionFollowLock>();
    engine::GameObject* item = Make("Item");
    item->transform().SetPosition({9, 9, 9});
    lock->m_Items.emplace_back(item);
    lock->Zero();
    EXPECT_EQ(item->transform().position(), glm::vec3(0.0f)) << "Zero places items unconditionally";
    // Moved away again so that the next step would be noticed if it placed the item.
    item->transform().SetPosition({9, 9, 9});
    lock->FastUpdate();
    EXPECT_EQ(item->transform().position(), glm::vec3(9, 9, 9)) << "not moved: nothing to follow";
    lockObject->transform().SetPosition({1, 0, 0});
    // The lock puts its item on its own position: from (9, 9, 9) straight to (1, 0, 0). A
    // PositionEventParent would have added the change instead.
    lock->FastUpdate();
    EXPECT_EQ(item->transform().position(), glm::vec3(1, 0, 0));

    auto* follow = Make("Follow")->AddComponent<PositionFollow>();
    PositionFollowControl::AddiItem(follow);  // no control yet: nothing
    auto* control = Make("Control")->AddComponent<PositionFollowControl>();
    // The control makes itself known through a static reference, which is how the static add and
    // remove calls reach its list.
    EXPECT_EQ(PositionFollowControl::m_control.get(), control);
    PositionFollowControl::AddiItem(follow);
    // The second add of the same follower is ignored. A duplicate would be stepped twice a frame,
    // and one removal would not be enough to clear it.
    PositionFollowControl::AddiItem(follow);
    EXPECT_EQ(control->list.size(), 1u);
    PositionFollowControl::RemoveItem(follow);
    EXPECT_TRUE(control->list.empty());
}

TEST_F(FollowGroups, LocksCopyWhatTheyLockTo) {
    engine::GameObject* target = Make("Target");
    target->transform().SetLocalPosition({0, 2.5f, 0});
    target->transform().SetLocalEulerAngles({10, 20, 30});
    target->transform().SetLocalScale({1, 1, 4});
    // Generic because the three lock types share only the name of their m_target field. It returns
    // the object so that the tests can read its transform.
    auto lockWith = [&](auto* lock) {
        lock->m_target = target;
        return &lock->gameObject();
    };
    engine::GameObject* inverse = lockWith(Make("Inverse")->AddComponent<InverseRotate>());
    engine::GameObject* height = lockWith(Make("Height")->AddComponent<LockPosition>());
    // The x and z values differ from the target's, so a lock that copied more than the height
    // would be caught.
    height->transform().SetLocalPosition({7, 0, 8});
    engine::GameObject* scale = lockWith(Make("Scale")->AddComponent<LockScale>());
    Frames(1);
    const glm::quat undone =
        target->transform().localRotation() * inverse->transform().localRotation();
    (void)undone;
    const glm::vec3 e = inverse->transform().localEulerAngles();
    // One rotation can be written as several sets of angles. Sending the negated angles through a
    // quaternion and back gives them the same form as the angles read from the object.
    const glm::vec3 expected =
        engine::Transform::QuatToEuler(engine::Transform::EulerToQuat({-10, -20, -30}));
    EXPECT_NEAR(e.x, expected.x, 1e-3f);
    EXPECT_NEAR(e.y, expected.y, 1e-3f);
    EXPECT_NEAR(e.z, expected.z, 1e-3f);
    EXPECT_EQ(height->transform().localPosition(), glm::vec3(7, 2.5f, 8));
    // The target's 4 on z comes back as 1/4 on x, while y is 2.2 and z is 1 whatever the scale was
    // before.
    EXPECT_EQ(scale->transform().localScale(), glm::vec3(0.25f, 2.2f, 1));
    // The reciprocal of 0 has no value, so the lock skips the frame and its last good scale
    // remains.
    target->transform().SetLocalScale({1, 1, 0});  // cannot be undone: left as it was
    Frames(1);
    EXPECT_EQ(scale->transform().localScale(), glm::vec3(0.25f, 2.2f, 1));
}

TEST_F(FollowGroups, LookatCameraStaysUprightFacingAwayFromTheCamera) {
    engine::GameObject* cameraObject = Make("Camera");
    cameraObject->AddComponent<engine::Camera>();
    // The camera is above the sign as well as south of it. A full look-at would tilt the sign;
    // only the turn about y may follow the camera.
    cameraObject->transform().SetPosition({0, 10, -10});
    engine::GameObject* sign = Make("Sign");
    sign->AddComponent<LookatCamera>();
    Frames(1);
    const glm::vec3 e = sign->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    // Turned toward the camera (south, y 180), then half round: facing north, as a
    // billboard's front faces the camera.
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 0.0f, 1e-2f);
}

TEST_F(FollowGroups, Follow3DTargetPinsItsMarkerOverTheTargetAndRevealsItsList) {
    engine::GameObject* cameraObject = Make("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({0, 0, -10});
    engine::GameObject* target = Make("Target");
    target->transform().SetPosition({1, 1, 0});
    engine::GameObject* markerObject = engine::GameObject::Create<engine::RectTransform>("Marker");
    auto* marker = markerObject->AddComponent<engine::Image>();
    engine::GameObject* follow = nullptr;
    auto* pin = MakeInactive<Follow3DTarget>("Pin", follow);
    pin->m_target = target;
    pin->m_imageTarget = marker;
    // The list starts out hidden, so each object found active later was revealed by the button.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* o = Make("Shown");
        o->SetActive(false);
        pin->m_objectLists.emplace_back(o);
    }
    follow->SetActive(true);
    Frames(1);
    // Computed with the same helper the component is expected to agree with, so the check does not
    // depend on the screen size in use.
    const glm::vec3 expected = CommonFunction::Pos3DToScreenPosition(&target->transform());
    const auto* rect = dynamic_cast<engine::RectTransform*>(&markerObject->transform());
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(expected.x, expected.y));

    pin->OnButton();
    Frames(61);  // 1 second of 2: half the list
    int shown = 0;
    // Each active object adds 1, since a bool counts as 0 or 1 in the sum. After half of the 2 s,
    // 4 × 0.5 = 2 are shown.
    for (const auto& o : pin->m_objectLists) shown += o->activeSelf();
    EXPECT_EQ(shown, 2);
    // 131 frames in all, about 2.2 s, so the reveal has run its full length.
    Frames(70);
    shown = 0;
    for (const auto& o : pin->m_objectLists) shown += o->activeSelf();
    EXPECT_EQ(shown, 4);
}

// ---------------------------------------------------------------------------------------
// Panel transitions
// ---------------------------------------------------------------------------------------

class PanelTransitions : public MotionComponents {
  protected:
    void SetUp() override {
        // The base goes first, because the registration builds on the environment it sets up.
        MotionComponents::SetUp();
        UtilComponents::Register();  // installs the panel close
    }
    // A panel with a child marked to keep its size.
    engine::GameObject* Panel(glm::vec3 scale = glm::vec3(1.0f)) {
        engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("Panel");
        panel->transform().SetLocalScale(scale);
        engine::GameObject* badge =
            engine::GameObject::Create<engine::RectTransform>("Badge", &panel->transform());
        badge->AddComponent<IgnoreTransition>();
        return panel;
    }
    // Needs a CanvasGroup on the panel. Panel adds none, so call this only after a transition has
    // been put on and started.
    static float Alpha(engine::GameObject* panel) {
        return panel->GetComponent<engine::CanvasGroup>()->alpha;
    }
};

TEST_F(PanelTransitions, OpeningRunsOnRealTimeWhetherTheGameIsPausedOrSpedUp) {
    // The same numbers must come out at all three speeds, paused included, because a panel has to
    // open while the game stands still.
    for (float timeScale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        engine::GameObject* panel = Panel();
        // Deactivated before the component is added, so the activation below is the one that
        // starts the opening.
        panel->SetActive(false);
        auto* open = panel->AddComponent<AniTransition>();
        panel->SetActive(true);  // each enabling opens
        // The start values are there as soon as the panel is active, with no frame in between;
        // otherwise the panel would flash once at full size.
        EXPECT_EQ(Alpha(panel), 0.0f);
        EXPECT_NEAR(panel->transform().localScale().x, 0.7f, 1e-6f);
        // Half of the 0.2 s opening: the scale is 0.7 + 0.3 / 2 = 0.85 and the alpha 0.5. The
        // tolerances allow for a frame of offset.
        Frames(6);  // 0.1 s of real time
        EXPECT_NEAR(panel->transform().localScale().x, 0.85f, 0.03f);
        EXPECT_NEAR(Alpha(panel), 0.5f, 0.1f);
        // The badge keeps its size on screen.
        const engine::Transform& badge = *panel->transform().GetChild(0);
        // World scale stays at 1 while the panel grows, so the child's local scale must be the
        // inverse of the panel's on every frame.
        EXPECT_NEAR(badge.lossyScale().x, 1.0f, 1e-5f);
        // 13 frames in all, one more than the 12 that make up 0.2 s.
        Frames(7);
        EXPECT_FALSE(open->isRunning());
        EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(Alpha(panel), 1.0f);
        EXPECT_NEAR(badge.lossyScale().x, 1.0f, 1e-5f);
        engine::Destroy(panel);
        Frames(1);
    }
}

TEST_F(PanelTransitions, APanelClosedByTheBaseShrinksFadesInRealTimeAndGoesAFrameLater) {
    for (float timeScale : {0.0f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        // A scale other than 1 shows that the end is a share of the panel's own size: 2 × 0.7 =
        // 1.4, where a fixed end would give 0.7.
        engine::GameObject* panel = Panel(glm::vec3(2.0f));
        auto* owner = panel->AddComponent<Listener>();
        // Tells whether the panel still exists without keeping it alive, which a plain pointer
        // could not do once it is destroyed.
        const engine::Ref<engine::GameObject> kept(panel);
        // The base class starts the closing through what UtilComponents::Register installed in
        // SetUp. Without that call there would be no AniTransitionClose to find.
        owner->PanelClose();
        auto* close = panel->GetComponent<AniTransitionClose>();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(Alpha(panel), 1.0f);
        int frames = 0;
        // Bounded, so a transition that does not run while paused fails the count below and does
        // not loop forever.
        while (close->isRunning() && frames < 60) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 12) << "0.2 s at 60 frames a second";
        EXPECT_NEAR(panel->transform().localScale().x, 1.4f, 1e-5f) << "0.7 of its scale";
        // The panel is fully transparent on its last frame, so its removal on the next one is not
        // seen.
        EXPECT_EQ(Alpha(panel), 0.0f);
        EXPECT_TRUE(kept);
        Frames(1);
        EXPECT_FALSE(kept) << "destroyed one frame after the end";
    }
}

TEST_F(PanelTransitions, HidingDeactivatesRestoresTheAlphaAndLeavesThePanelThere) {
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject* panel = Panel();
    auto* hide = panel->AddComponent<AniTransitionHide>();
    // The last number is the duration: 0.2 s is 12 frames, and the 14 below leave room for the
    // ending.
    hide->Close(1.0f, 0.7f, 0.2f);
    Frames(14);
    EXPECT_FALSE(panel->activeSelf());
    // The fade ends at 0, so the alpha is put back to 1; a panel that is activated again would
    // otherwise be invisible.
    EXPECT_EQ(Alpha(panel), 1.0f);
    // The component takes itself off although its object is now inactive, so each hiding needs a
    // new one.
    EXPECT_EQ(panel->GetComponent<AniTransitionHide>(), nullptr);
}

}  // namespace
