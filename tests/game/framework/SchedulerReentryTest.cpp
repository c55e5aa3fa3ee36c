// The scheduler called back into by its own callbacks: counted loops that register an
// equal loop on their last call, and a cool-down callback that asks for its own cool-down.
#include "game/framework/DelayFunction.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace {

using VD = DelayFunction::VoidDelegate;
using ID = DelayFunction::IntDelegate;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCount = 3;

// Runs a counted loop and, on the last call of its first run, registers the same loop
// (same callback, same owner) once more: a pattern of "play the sequence again".
struct Rearmer {
    using Arm = void (*)(Rearmer&);
    Arm arm;
    engine::GameObject* owner;
    int calls = 0;
    int ends = 0;
    std::vector<int> indexes;
    std::vector<int> frames;  // frame of each call

    void Call() {
        ++calls;
        frames.push_back(engine::Time::frameCount());
        if (calls == kCount) arm(*this);
    }
    void CallIndex(int i) {
        indexes.push_back(i);
        Call();
    }
    void End() { ++ends; }
    void EndWith(const std::any&) { ++ends; }
};

class SchedulerReentry : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        host = app.scene().CreateObject("DelayFunction")->AddComponent<DelayFunction>();
        owner = app.scene().CreateObject("owner");
    }
    engine::Application app{"Game"};
    DelayFunction* host = nullptr;
    engine::GameObject* owner = nullptr;
};

TEST_F(SchedulerReentry, CountedLoopRegisteredAgainOnItsLastCallRunsAgain) {
    struct Case {
        const char* kind;
        Rearmer::Arm arm;
        std::size_t (DelayFunction::*tableSize)() const;
    };
    const Case cases[] = {
        {"time loop with end",
         [](Rearmer& r) {
             DelayFunction::Static_RunFunctionLoopCallBack(VD(&r, &Rearmer::Call), r.owner, kCount, 0.05f, 0.0f,
                                                           VD(&r, &Rearmer::End));
         },
         &DelayFunction::TimeLoopCount},
        {"time loop with end and parameter",
         [](Rearmer& r) {
             DelayFunction::Static_RunFunctionLoopCallBackParameter(
                 VD(&r, &Rearmer::Call), r.owner, kCount, 0.05f, 0.0f,
                 DelayFunction::ObjectDelegate(&r, &Rearmer::EndWith), std::any(7));
         },
         &DelayFunction::TimeLoopCount},
        {"indexed loop",
         [](Rearmer& r) {
             DelayFunction::Static_RunFunctionLoopCallBackIndex(ID(&r, &Rearmer::CallIndex), r.owner, kCount, 0.05f,
                                                                0.0f, VD(&r, &Rearmer::End));
         },
         &DelayFunction::IndexLoopCount},
    };
    // One run per case; an ASSERT ends only its own case.
    auto run = [&](const Case& c) {
        Rearmer r{c.arm, owner};
        c.arm(r);
        app.StepFrames(60, kFrame);
        EXPECT_EQ(r.calls, 2 * kCount);
        EXPECT_EQ(r.ends, 2);
        EXPECT_EQ((host->*c.tableSize)(), 0u);
        ASSERT_EQ(r.frames.size(), static_cast<std::size_t>(2 * kCount));
        // The new loop starts on the next frame, not inside the walk that registered it.
        EXPECT_GT(r.frames[kCount], r.frames[kCount - 1]);
        if (!r.indexes.empty()) {
            EXPECT_EQ(r.indexes, (std::vector<int>{0, 1, 2, 0, 1, 2}));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        run(c);
    }
}

struct SelfCooler {
    int calls = 0;
    void Run() {
        // The cap keeps a scheduler that calls before recording from overflowing the stack.
        if (++calls > 8) return;
        DelayFunction::Static_CoolDownFun(VD(this, &SelfCooler::Run), 1.0f);
    }
};

TEST_F(SchedulerReentry, CoolDownCallbackAskingForItsOwnCoolDownIsCalledOnce) {
    SelfCooler c;
    DelayFunction::Static_CoolDownFun(VD(&c, &SelfCooler::Run), 1.0f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_TRUE(host->IsCoolingDown(VD(&c, &SelfCooler::Run)));
    app.StepFrames(70, kFrame);  // past the cool-down
    EXPECT_FALSE(host->IsCoolingDown(VD(&c, &SelfCooler::Run)));
    DelayFunction::Static_CoolDownFun(VD(&c, &SelfCooler::Run), 1.0f);
    EXPECT_EQ(c.calls, 2);
}

}  // namespace
