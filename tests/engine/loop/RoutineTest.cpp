// Routines wait across frames and end with their owner.
#include "engine/loop/Routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/loop/RoutineRunner.h"

namespace engine {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine Waits() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame:" + std::to_string(Time::frameCount()));
        co_await Seconds{1.0f};
        log.push_back("seconds");
        co_await UnscaledSeconds{0.5f};
        log.push_back("unscaled");
        co_await FixedSteps{2};
        log.push_back("fixed");
        co_await Until{[this] { return flag; }};
        log.push_back("until");
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    }
    // Waits `frames` frames, then (when nested) for a child of as many frames.
    Routine Counts(int frames, bool nested, bool top = true) {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        if (nested) co_await Counts(frames, false, false);
        if (top) ++finished;
    }
    int finished = 0;  // routines started by the test that reached their end
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    bool flag = false;
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Application app;
    Host* host = app.scene().CreateObject("host")->AddComponent<Host>();
};

TEST_F(Routines, EveryWaitKind) {
    host->StartRoutine(host->Waits());
    EXPECT_EQ(host->log, (std::vector<std::string>{"start"}));  // runs at once to its first wait
    app.Step();
    EXPECT_EQ(host->log.back(), "frame:0");
    app.StepFrames(59);
    EXPECT_EQ(host->log.back(), "frame:0");
    app.StepFrames(2);
    EXPECT_EQ(host->log.back(), "seconds");
    Time::SetTimeScale(0.0f);  // unscaled waits run while the game is paused
    app.StepFrames(31);
    EXPECT_EQ(host->log.back(), "unscaled");
    Time::SetTimeScale(1.0f);
    app.StepFrames(3);
    EXPECT_EQ(host->log.back(), "fixed");
    app.StepFrames(5);
    EXPECT_EQ(host->log.back(), "fixed");
    host->flag = true;
    app.Step();
    EXPECT_EQ(host->log.back(), "child");
    app.StepFrames(3);
    EXPECT_EQ(host->log.back(), "after child");
    EXPECT_EQ(app.routines().count(), 0u);
}

TEST_F(Routines, EndWithTheirOwner) {
    host->StartRoutine(host->Waits());
    Destroy(&host->gameObject());
    app.StepFrames(100);
    EXPECT_EQ(app.routines().count(), 0u);
}

TEST_F(Routines, EndWhenTheObjectIsDeactivated) {
    const auto id = host->StartRoutine(host->Waits());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(app.routines().IsRunning(id));
    host->gameObject().SetActive(true);
    app.StepFrames(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start"}));
}

// The scene asks the runner to end routines only of objects that ran one, so the runner
// marks every owner it takes, also one handed to it directly.
TEST_F(Routines, StartedOnTheRunnerDirectlyTheyStillEndWithTheirObject) {
    Host* other = app.scene().CreateObject("other")->AddComponent<Host>();
    const auto deactivated = app.routines().Start(*host, host->Waits());
    const auto destroyed = app.routines().Start(*other, other->Waits());
    host->gameObject().SetActive(false);
    DestroyImmediate(&other->gameObject());
    EXPECT_FALSE(app.routines().IsRunning(deactivated));
    EXPECT_FALSE(app.routines().IsRunning(destroyed));
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    Log::Capture capture;
    host->StartRoutine(host->Throws());
    app.StepFrames(2);
    EXPECT_TRUE(capture.Contains("routine failed"));
    EXPECT_EQ(app.routines().count(), 0u);
}

// Routines found by id stay the right ones while others end around them and the list
// closes up: stopping, asking and waiting for a child name the routine they were given.
TEST_F(Routines, IdsKeepNamingTheirRoutinesWhileOthersEnd) {
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < 60; ++i) ids.push_back(host->StartRoutine(host->Counts(1 + i % 7, i % 3 == 0)));
    std::vector<bool> stopped(ids.size(), false);
    for (int frame = 1; frame <= 20; ++frame) {
        app.Step();
        // Stop a few of the ones still going, from the end of the list (moved the most).
        for (std::size_t i = ids.size(); i-- > 0;)
            if (!stopped[i] && app.routines().IsRunning(ids[i]) && (i + frame) % 11 == 0) {
                host->StopRoutine(ids[i]);
                stopped[i] = true;
                EXPECT_FALSE(app.routines().IsRunning(ids[i]));
            }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int frames = 1 + int(i % 7);
            const int lasts = i % 3 == 0 ? 2 * frames + 1 : frames;  // the child starts a frame late
            if (stopped[i]) continue;
            EXPECT_EQ(app.routines().IsRunning(ids[i]), frame < lasts) << "routine " << i << ", frame " << frame;
        }
    }
    int expected = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) expected += stopped[i] ? 0 : 1;
    EXPECT_EQ(host->finished, expected);
    EXPECT_EQ(app.routines().count(), 0u);
}

// Ids of ended routines name no later one, though later routines take their places:
// stopping a stale id leaves the new routines running, asking for it answers no.
TEST_F(Routines, AnEndedRoutinesIdNamesNoLaterOne) {
    std::vector<std::uint64_t> ended;
    for (int i = 0; i < 8; ++i) ended.push_back(host->StartRoutine(host->Counts(1, false)));
    app.StepFrames(2);  // all ended and swept
    std::vector<std::uint64_t> later;
    for (int i = 0; i < 8; ++i) later.push_back(host->StartRoutine(host->Counts(5, false)));
    for (std::uint64_t id : ended) {
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(app.routines().IsRunning(id));
        host->StopRoutine(id);
        for (std::uint64_t l : later) EXPECT_NE(l, id);
    }
    for (std::uint64_t id : later) EXPECT_TRUE(app.routines().IsRunning(id));
    app.StepFrames(6);
    EXPECT_EQ(host->finished, 16);
}

// Routine ownership reaches the loop only through the runner an Application installs.
TEST(RoutinesOutsideAnApplication, AreRefusedAndNothingRuns) {
    Scene scene("Bare");
    auto* host = scene.CreateObject("host")->AddComponent<Host>();
    Log::Capture capture;
    EXPECT_EQ(host->StartRoutine(host->Waits()), 0u);
    EXPECT_TRUE(host->log.empty());  // not even the part before the first wait
    EXPECT_TRUE(capture.Contains("without a routine runner"));
    scene.RunRoutines();  // nothing to resume, nothing to fail
}

}  // namespace
}  // namespace engine
