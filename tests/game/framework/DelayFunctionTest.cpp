// The scheduler: table order, owners, counts, indexes, cool-down, re-timing, failures.
#include "game/framework/DelayFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/ui/Text.h"
#include "game/framework/CountDown.h"
#include "game/framework/DelayDestory.h"
#include "game/framework/TimeValue.h"

namespace {

using VD = DelayFunction::VoidDelegate;
using ID = DelayFunction::IntDelegate;
// One frame at 60 per second. The frame counts in the tests follow from it: 60 frames are one
// second of game time and 30 are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Receiver for the delegates under test. The log pointer leads to the fixture's log, so several
// probes write into one sequence and the order between them can be compared. A probe has to stay
// in place while an entry still points at it.
struct Probe {
    std::vector<std::string>* log;
    std::string tag;
    int calls = 0;
    std::vector<int> indexes;
    void F() {
        ++calls;
        log->push_back(tag + "@" + std::to_string(engine::Time::frameCount()));
    }
    // Writes no log line, so in the indexed tests log.size() counts just the end callbacks.
    void G(int i) { indexes.push_back(i); }
    void Done() { log->push_back(tag + ".done@" + std::to_string(engine::Time::frameCount())); }
    void DoneWith(const std::any& p) { log->push_back(tag + ".done:" + std::any_cast<std::string>(p)); }
    // Counts before it throws, so a test can tell a call that failed from a call that was never
    // made.
    void Throw() {
        ++calls;
        throw std::runtime_error("callback failed");
    }
};

// Fixture with a scheduler host and a separate owner object in one application. Entries are tied
// to owner, so a test can destroy it without touching the host; both objects belong to the scene,
// and the pointers here are plain.
class Scheduler : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is static and would run on from the test before; the expected log entries such as
        // "loop@0" need the first frame to be number 0.
        engine::Time::Reset();
        host = app.scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
        owner = app.scene().CreateObject("owner");
    }
    void Frames(int n, float dt = kFrame) { app.StepFrames(n, dt); }
    Probe Make(std::string tag) { return Probe{&log, std::move(tag)}; }

    engine::Application app{"Game"};
    DelayFunction* host = nullptr;
    engine::GameObject* owner = nullptr;
    std::vector<std::string> log;
};

// No frame has run yet, so the instance and the persistent mark are set as soon as the component
// is added.
TEST_F(Scheduler, HostMarksItselfAndItsObjectPersistent) {
    EXPECT_EQ(DelayFunction::getInstance(), host);
    EXPECT_TRUE(host->gameObject().dontDestroyOnLoad());
}

// The two numbers are the interval and the wait before the first call. With a wait of 0 the call
// still comes in the next frame, not inside the request.
TEST_F(Scheduler, TimeLoopFirstCallNextFrameThenEveryInterval) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionLoop(VD(&p, &Probe::F), owner, 2.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(p.calls, 1);
    Frames(118);  // just short of 2 s later
    EXPECT_EQ(p.calls, 1);
    // Now 121 frames, or 2.017 s, after the first call: one frame past the interval, so rounding
    // in the summed time cannot decide the result.
    Frames(3);
    EXPECT_EQ(p.calls, 2);
    // These loops run on scaled time: at scale 0, ten seconds' worth of frames bring no further
    // call.
    engine::Time::SetTimeScale(0.0f);
    Frames(600);
    EXPECT_EQ(p.calls, 2);
}

// Ten frames last 0.167 s, in which an interval of 0.001 s falls due about 166 times. A loop is
// still called at most once in a frame, so the count equals the frames.
TEST_F(Scheduler, ShortIntervalCallsOncePerFrameAndCarriesTheLag) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionLoop(VD(&p, &Probe::F), owner, 0.001f, 0.0f);
    Frames(10);
    EXPECT_EQ(p.calls, 10);
}

// Three calls, one second apart, fall at about 0, 1 and 2 s, well inside the 200 frames (3.33 s).
// The end callback does not wait out another interval after the last call.
TEST_F(Scheduler, CountedLoopEndsWithItsCallbackInTheSameFrame) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionLoopCallBack(VD(&p, &Probe::F), owner, 3, 1.0f, 0.0f, VD(&p, &Probe::Done));
    Frames(200);
    ASSERT_EQ(p.calls, 3);
    // log[2] is the third call, "f@" and its frame number; substr(2) cuts off "f@", so the
    // comparison demands the same frame number for the end callback.
    EXPECT_EQ(log.back(), "f.done@" + log[2].substr(2));
    EXPECT_EQ(host->TimeLoopCount(), 0u);

    log.clear();
    Probe q = Make("q");
    // A count of 0 makes no call of F and runs the end callback inside the request, before any
    // frame.
    DelayFunction::Static_RunFunctionLoopCallBack(VD(&q, &Probe::F), owner, 0, 1.0f, 0.0f, VD(&q, &Probe::Done));
    EXPECT_EQ(log, (std::vector<std::string>{"q.done@" + std::to_string(engine::Time::frameCount())}));
    // DoneWith casts the parameter to std::string, so it is passed as one; a bare literal would
    // arrive as const char* and the cast would throw.
    DelayFunction::Static_RunFunctionLoopCallBackParameter(VD(&q, &Probe::F), owner, 1, 0.5f, 0.0f,
                                                          DelayFunction::ObjectDelegate(&q, &Probe::DoneWith),
                                                          std::string("p"));
    Frames(2);
    EXPECT_EQ(log.back(), "q.done:p");
}

// The index starts at 0 and stops at count - 1. Four calls 0.05 s apart need about 0.15 s, and 30
// frames give 0.5 s.
TEST_F(Scheduler, IndexedLoopCountsUpThenEnds) {
    Probe p = Make("g");
    DelayFunction::Static_RunFunctionLoopCallBackIndex(ID(&p, &Probe::G), owner, 4, 0.05f, 0.0f, VD(&p, &Probe::Done));
    Frames(30);
    EXPECT_EQ(p.indexes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(host->IndexLoopCount(), 0u);

    Probe q = Make("q");
    // With an interval of 0 the whole loop and its end callback run inside the request, so the
    // caller must be ready for them before it returns.
    DelayFunction::Static_RunFunctionLoopCallBackIndex(ID(&q, &Probe::G), owner, 4, 0.0f, 0.0f, VD(&q, &Probe::Done));
    EXPECT_EQ(q.indexes, (std::vector<int>{0, 1, 2, 3}));  // at once
    EXPECT_EQ(log.size(), 2u);
}

// The entry outlives its last call by one pass: after three frames it is used up but still listed,
// and the fourth pass drops it without calling. Code that asks whether it is running sees true in
// between.
TEST_F(Scheduler, PerFrameEntryWithThreeFramesIsCalledThreeTimesAndGoesOnTheFourth) {
    Probe p = Make("u");
    DelayFunction::Static_RunFunctionLoopUpdate(VD(&p, &Probe::F), owner, 3);
    Frames(3);
    EXPECT_EQ(p.calls, 3);
    EXPECT_TRUE(DelayFunction::Static_IsRunFunctionLoopUpdate(VD(&p, &Probe::F)));
    Frames(1);
    EXPECT_EQ(p.calls, 3);
    EXPECT_FALSE(DelayFunction::Static_IsRunFunctionLoopUpdate(VD(&p, &Probe::F)));
}

// A delegate is built anew for each request, yet two of them count as equal when object and method
// match. The tables differ in what a repeat does: a time loop takes the new settings, while the
// Update2 form leaves the running entry alone.
TEST_F(Scheduler, EqualCallbacksAddressOneEntry) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionLoop(VD(&p, &Probe::F), owner, 1.0f, 5.0f);
    DelayFunction::Static_RunFunctionLoop(VD(&p, &Probe::F), owner, 1.0f, 0.0f);  // replaces: second settings
    // Under the first request's wait of 5 s there would be no call in this frame, so the single
    // call proves the replacement.
    Frames(1);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(host->TimeLoopCount(), 1u);

    Probe u = Make("u");
    DelayFunction::Static_RunFunctionLoopUpdate2(VD(&u, &Probe::F), owner, 1);
    DelayFunction::Static_RunFunctionLoopUpdate2(VD(&u, &Probe::F), owner, 5);  // keeps the first
    // Three frames with the second request's count of 5 would give three calls; one call shows
    // that the first count of 1 still holds.
    Frames(3);
    EXPECT_EQ(u.calls, 1);
}

// The owner's life bounds its entries. The 60 frames after its death cover one second, past both
// the 0.1 s interval and the 0.5 s wait, so a surviving entry would have been called.
TEST_F(Scheduler, OwnerDeathStopsCallsAndDropsEntries) {
    Probe loop = Make("loop"), wait = Make("wait"), frame = Make("frame");
    DelayFunction::Static_RunFunctionLoop(VD(&loop, &Probe::F), owner, 0.1f, 0.0f);
    DelayFunction::Static_RunFunctionForSeconds(VD(&wait, &Probe::F), owner, 0.5f);
    DelayFunction::Static_RunFunctionLoopUpdate(VD(&frame, &Probe::F), owner);
    Frames(1);
    EXPECT_EQ(loop.calls, 1);
    engine::DestroyImmediate(owner);
    Frames(60);
    EXPECT_EQ(loop.calls, 1);
    EXPECT_EQ(wait.calls, 0);
    EXPECT_EQ(frame.calls, 1);
    EXPECT_EQ(host->TimeLoopCount(), 0u);
    EXPECT_EQ(host->UpdateEntryCount(), 1u);  // a per-frame entry stays until removed
}

// Removes another loop from inside a callback, that is, while the scheduler is walking the same
// table.
struct Remover {
    DelayFunction::VoidDelegate victim;
    void Run() { DelayFunction::Static_RemoveRunFunctionLoop(victim); }
};

// Both loops are due in the same frame and the remover was registered first, so it runs first. The
// walk must notice that the later entry has gone rather than call it from a list made beforehand.
TEST_F(Scheduler, LoopRemovedEarlierInTheWalkIsNotCalled) {
    Probe later = Make("later");
    Remover r{VD(&later, &Probe::F)};
    DelayFunction::Static_RunFunctionLoop(VD(&r, &Remover::Run), owner, 1.0f, 0.0f);
    DelayFunction::Static_RunFunctionLoop(VD(&later, &Probe::F), owner, 1.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(later.calls, 0);
}

// The requests are made in the reverse of the expected order, so the result can come from the
// order of the tables but not from the order of registration. All five are due in frame 0.
TEST_F(Scheduler, TablesRunInTheirFixedOrder) {
    Probe loop = Make("loop"), frame = Make("frame"), unscaled = Make("unscaled"), delay = Make("delay");
    Probe index = Make("index");
    // Probe::G does not write to the log, so the indexed entry needs a receiver that does.
    struct IndexLog {
        std::vector<std::string>* log;
        void G(int) { log->push_back("index"); }
    } indexLog{&log};
    DelayFunction::Static_RunFunctionLoopCallBackIndex(ID(&indexLog, &IndexLog::G), owner, 1, 0.01f, 0.0f, {});
    DelayFunction::Static_RunFunctionInfiniteDelay(VD(&delay, &Probe::F), owner, 0.0f);
    DelayFunction::Static_RunFunctionForSecondsUnscaledTime(VD(&unscaled, &Probe::F), owner, 0.001f);
    DelayFunction::Static_RunFunctionLoopUpdate(VD(&frame, &Probe::F), owner, 1);
    DelayFunction::Static_RunFunctionLoop(VD(&loop, &Probe::F), owner, 1.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loop@0", "frame@0", "unscaled@0", "delay@0", "index"}));
}

// Asking again for a pending callback moves its time instead of adding a second call. 59 frames
// are 0.98 s, just short of the new delay, and 61 are 1.02 s.
TEST_F(Scheduler, InfiniteDelayRequestedAgainIsReTimed) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionInfiniteDelay(VD(&p, &Probe::F), owner, 5.0f);
    DelayFunction::Static_RunFunctionInfiniteDelay(VD(&p, &Probe::F), owner, 1.0f);
    Frames(59);
    EXPECT_EQ(p.calls, 0);
    Frames(2);
    EXPECT_EQ(p.calls, 1);
    // Ten more seconds pass the first request's 5 s as well, so that request is gone and not
    // merely overtaken.
    Frames(600);
    EXPECT_EQ(p.calls, 1);
}

// Requests itself again from inside its own call, with a delegate equal to the one being run.
// Removing the finished entry by equality after the call would take the new one with it.
struct Chainer {
    int calls = 0;
    engine::GameObject* owner;
    void Again() {
        ++calls;
        DelayFunction::Static_RunFunctionInfiniteDelay(DelayFunction::VoidDelegate(this, &Chainer::Again), owner, 0.5f);
    }
    void AgainUnscaled() {
        ++calls;
        DelayFunction::Static_RunFunctionForSecondsUnscaledTime(
            DelayFunction::VoidDelegate(this, &Chainer::AgainUnscaled), owner, 0.5f);
    }
};

// Both one-shot tables, scaled and unscaled, must keep an entry that is made during the call of
// its equal.
TEST_F(Scheduler, OneShotThatSchedulesItselfAgainKeepsTheNewEntry) {
    Chainer c{0, owner};
    DelayFunction::Static_RunFunctionInfiniteDelay(VD(&c, &Chainer::Again), owner, 0.5f);
    Frames(100);  // 1.67 s: calls at 0.5, 1.0, 1.5
    EXPECT_EQ(c.calls, 3);
    Chainer u{0, owner};
    DelayFunction::Static_RunFunctionForSecondsUnscaledTime(VD(&u, &Chainer::AgainUnscaled), owner, 0.5f);
    engine::Time::SetTimeScale(0.0f);  // unscaled one-shots run while paused
    Frames(100);
    EXPECT_EQ(u.calls, 3);
}

// The requests come at 0, 0.5 and 1.0 s. The first runs at once and starts the cool-down; the
// other two are dropped, not postponed.
TEST_F(Scheduler, CoolDownDropsCallsUntilItEnds) {
    Probe p = Make("f");
    for (int i = 0; i < 3; ++i) {
        DelayFunction::Static_CoolDownFun(VD(&p, &Probe::F), 2.0f);
        Frames(30);
    }
    EXPECT_EQ(p.calls, 1);
    // 90 + 40 frames are 2.17 s since the first call, so its cool-down of 2 s is over.
    Frames(40);
    DelayFunction::Static_CoolDownFun(VD(&p, &Probe::F), 2.0f);
    EXPECT_EQ(p.calls, 2);
    // Runs although the call just above began a new 2 s cool-down: a time of 0 passes by the one
    // in progress.
    DelayFunction::Static_CoolDownFun(VD(&p, &Probe::F), 0.0f);  // no cool-down at all
    EXPECT_EQ(p.calls, 3);
}

TEST_F(Scheduler, FixedStepWaitsAndZeroStepsCallsAtOnce) {
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionForFixed(VD(&p, &Probe::F), owner, 0);
    EXPECT_EQ(p.calls, 1);
    DelayFunction::Static_RunFunctionForFixed(VD(&p, &Probe::F), owner, 3);
    Frames(3);  // 0.05 s: two fixed steps of 0.02
    EXPECT_EQ(p.calls, 1);
    Frames(2);
    EXPECT_EQ(p.calls, 2);
}

// Unlike a fixed-step wait of 0 steps, a wait of 0 seconds does not call inside the request; the
// caller can finish its own work first. The int form keeps its argument until the call.
TEST_F(Scheduler, ZeroSecondWaitEndsOnTheNextFrame) {
    Probe p = Make("f");
    struct IntProbe {
        // Starts at a value the test never passes, so a missing call cannot look like a delivered
        // one.
        int got = -1;
        void G(int i) { got = i; }
    } ip;
    DelayFunction::Static_RunFunctionForSeconds(VD(&p, &Probe::F), owner, 0.0f);
    DelayFunction::Static_RunIntFunctionForSeconds(ID(&ip, &IntProbe::G), 9, owner, 0.0f);
    EXPECT_EQ(p.calls, 0);
    Frames(1);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(ip.got, 9);
}

// A failure ends the current pass, so entries in later tables lose that frame, but they stay
// registered and are called in the next one.
TEST_F(Scheduler, ThrowingCallbackSkipsTheRestOfThePassUntilNextFrame) {
    Probe bad = Make("bad"), good = Make("good");
    DelayFunction::Static_RunFunctionLoopCallBack(VD(&bad, &Probe::Throw), owner, 1, 1.0f, 0.0f, {});
    DelayFunction::Static_RunFunctionLoopUpdate(VD(&good, &Probe::F), owner, -1);
    // Tick is called directly because a frame run by the application would catch the exception
    // before the test could see it.
    EXPECT_THROW(host->Tick(), std::runtime_error);  // the scheduler itself catches nothing
    EXPECT_EQ(good.calls, 0);  // the per-frame table comes after the failure
    Frames(1);
    EXPECT_EQ(good.calls, 1);
    EXPECT_EQ(bad.calls, 1);  // the failed loop had already taken its interval

    Probe bad2 = Make("bad2");
    DelayFunction::Static_RunFunctionLoop(VD(&bad2, &Probe::Throw), owner, 1.0f, 0.0f);
    // The capture has to exist before the frame that fails, or the logged message would be missed.
    engine::Log::Capture capture;
    Frames(1);  // inside a frame the engine logs the failure and goes on
    EXPECT_TRUE(capture.Contains("callback failed"));
    EXPECT_EQ(good.calls, 1);  // skipped again: the failure came first in the pass
    Frames(1);
    EXPECT_EQ(good.calls, 2);
}

// With no host nothing can be timed. Loops are never called, but the counted forms still run their
// end callbacks at once, so code waiting for the end is not left hanging.
TEST_F(Scheduler, WithoutAHostOnlyImmediateCallbacksRun) {
    engine::DestroyImmediate(&host->gameObject());
    ASSERT_EQ(DelayFunction::getInstance(), nullptr);
    Probe p = Make("f");
    DelayFunction::Static_RunFunctionLoop(VD(&p, &Probe::F), owner, 0.1f, 0.0f);
    DelayFunction::Static_RunFunctionLoopCallBack(VD(&p, &Probe::F), owner, 3, 1.0f, 0.0f, VD(&p, &Probe::Done));
    // An interval of 0 would normally call all indexes at once; without a host they are skipped
    // and just the end callback runs.
    DelayFunction::Static_RunFunctionLoopCallBackIndex(ID(&p, &Probe::G), owner, 3, 0.0f, 0.0f, VD(&p, &Probe::Done));
    DelayFunction::Static_CoolDownFun(VD(&p, &Probe::F), 0.0f);
    Frames(10);
    EXPECT_EQ(p.calls, 1);
    EXPECT_TRUE(p.indexes.empty());
    EXPECT_EQ(log.size(), 3u);  // two end callbacks and the cool-down call
    EXPECT_FALSE(DelayFunction::Static_IsRunFunctionLoopUpdate(VD(&p, &Probe::F)));
}

// Negative time reads as zero, and the hours appear from 3600 on. 3725 is 1 h, 2 min and 5 s;
// 40000 is 11 h (39600) with 400 s left, or 6:40. 86400 still reads as 24 hours, while one second
// more starts again at 00:01.
TEST(CountDownClock, Format) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{-1, "00:00"}, Case{0, "00:00"}, Case{59, "00:59"}, Case{65, "01:05"}, Case{600, "10:00"},
                   Case{3600, "01:00:00"}, Case{3725, "01:02:05"}, Case{35999, "09:59:59"}, Case{40000, "11:06:40"},
                   Case{86400, "24:00:00"}, Case{86401, "00:01"}})
        EXPECT_EQ(CountDown::FormatClock(c.seconds), c.text) << c.seconds;
}

TEST_F(Scheduler, CountDownShowsRemainingTimeThenEnds) {
    auto* cd = owner->AddComponent<CountDown>();
    auto* label = app.scene().CreateObject("label")->AddComponent<engine::Text>();
    cd->m_time = label;
    Probe p = Make("cd");
    cd->StartCountDown(65, VD(&p, &Probe::Done));
    Frames(1);
    EXPECT_EQ(cd->text(), "01:04");
    EXPECT_EQ(label->text(), "01:04");
    // 66 s, one more than the countdown lasts, so it has ended; the single log entry shows that
    // the end callback ran once.
    Frames(60 * 66);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(label->text(), "00:00");
    EXPECT_EQ(host->TimeLoopCount(), 0u);
}

// A Ref turns false when its object is destroyed, so it can be tested where the plain owner
// pointer could not. 20 frames are 0.33 s, short of the delay, and 40 are 0.67 s.
TEST_F(Scheduler, DelayDestoryRemovesItsObjectAfterGameTime) {
    engine::Ref<engine::GameObject> ref = owner;
    owner->AddComponent<DelayDestory>()->delay = 0.5f;
    Frames(20);
    EXPECT_TRUE(ref);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(Scheduler, TimeValueIsTrustedForThreeSeconds) {
    TimeValue::SetGPSAcc(4.5);
    Frames(170);
    EXPECT_EQ(TimeValue::GPSAcc(), 4.5);
    Frames(20);
    EXPECT_EQ(TimeValue::GPSAcc(), 100.0);
}

}  // namespace
