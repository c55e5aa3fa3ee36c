// Input state: the event queue, frame edges, touches and key names.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace {

using namespace engine;

// Drives the static Input state with queued events and checks what each frame then reports. The
// input tests queue pointer, key or text events, call NewFrame to turn them into that frame's
// state, and read it through the query methods. This state is shared by the whole process, so the
// fixture resets it before each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseQueuedTogetherAreSeenInSuccessiveFrames) {
    Input::QueuePointer(PointerAction::Down, {10, 20});
    // Queued before any frame has run, yet the release must wait for the second NewFrame. Applied
    // together, the two would cancel out and a quick tap would go unseen.
    Input::QueuePointer(PointerAction::Up, {10, 20});
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::PrimaryReleasedThisFrame());
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchPhasesFollowThePrimaryPointer) {
    EXPECT_EQ(Input::touchCount(), 0);
    struct Step {
        PointerAction action;
        glm::vec2 at;
        TouchPhase phase;
    } steps[] = {{PointerAction::Down, {5, 5}, TouchPhase::Began},
                 {PointerAction::Move, {9, 5}, TouchPhase::Moved},
                 {PointerAction::Move, {9, 5}, TouchPhase::Stationary},
                 {PointerAction::Up, {9, 5}, TouchPhase::Ended}};
    for (const Step& s : steps) {
        Input::QueuePointer(s.action, s.at);
        Input::NewFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
        EXPECT_EQ(Input::GetTouch(0).position, s.at);
    }
    // The Up came at the same point as the Move before it, so the ended touch has no movement. It
    // still counts as a touch in this frame and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysAndTextHaveOneFrameEdges) {
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueText("关卡");
    Input::QueueKey(KeyCode::Escape, false);
    Input::NewFrame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "关卡");
    Input::NewFrame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
}

TEST(KeyCodeTest, NamesRoundTripAndAliasesResolve) {
    // A new key whose name is missing or shared with another key fails to map back to itself here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"Escape", KeyCode::Escape}, {"back", KeyCode::Escape}, {"ESC", KeyCode::Escape},
                 {"enter", KeyCode::Return},  {"F11", KeyCode::F11},     {"7", KeyCode::Alpha7},
                 {"nosuchkey", KeyCode::None}, {"", KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

}  // namespace
