// Polyline fractions, list reshaping, combined callbacks and the device state.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/util/CommonFunction.h"

namespace {

using Ints = std::vector<int>;

// Checks that a point is taken to the nearest place on the path, and that the answer is the length
// walked up to there divided by the whole length.
TEST(Polyline, GetProgressTable) {
    // An L of length 10: 6 along x, then 4 along z.
    const std::vector<glm::vec3> path{{0, 0, 0}, {6, 0, 0}, {6, 0, 4}};
    struct Case {
        glm::vec3 point;
        float progress;
    };
    // (3,0,1) is nearest to (3,0,0), so 3 / 10 = 0.3. (7,0,2) falls on (6,0,2) in the second leg,
    // so (6 + 2) / 10 = 0.8. Points beyond either end are held at the end: (6,0,9) gives 1 and
    // (-5,3,0) gives 0.
    for (Case c : {Case{{0, 0, 0}, 0.0f}, Case{{3, 0, 1}, 0.3f}, Case{{6, 0, 0}, 0.6f}, Case{{7, 0, 2}, 0.8f},
                   Case{{6, 0, 9}, 1.0f}, Case{{-5, 3, 0}, 0.0f}}) {
        EXPECT_NEAR(CommonFunction::GetProgress(path, c.point), c.progress, 1e-5f)
            << c.point.x << "," << c.point.z;
    }
    // No point, one point and two equal points all have length zero. The answer must be exactly 0,
    // where a plain division by the length would give NaN.
    EXPECT_EQ(CommonFunction::GetProgress({}, {1, 0, 0}), 0.0f);
    EXPECT_EQ(CommonFunction::GetProgress({{1, 1, 1}}, {1, 0, 0}), 0.0f);
    EXPECT_EQ(CommonFunction::GetProgress({{1, 1, 1}, {1, 1, 1}}, {1, 0, 0}), 0.0f);
}

TEST(Lists, ReMoveListTipsTable) {
    struct Case {
        std::vector<float> list, other;
        float range;
        std::vector<float> kept;
    };
    // An entry is dropped when it lies within range of some entry in other: 0.5 is 0.05 from 0.45
    // and goes, while 0.1 and 0.9 are 0.35 and 0.45 away and stay. The limit itself counts as
    // within, so range 0 drops equal values, every copy of them.
    for (const Case& c : {Case{{0.1f, 0.5f, 0.9f}, {0.45f}, 0.1f, {0.1f, 0.9f}},
                          Case{{0.1f, 0.5f}, {}, 1.0f, {0.1f, 0.5f}},
                          Case{{}, {0.5f}, 1.0f, {}},
                          Case{{0.5f, 0.5f, 0.7f}, {0.5f}, 0.0f, {0.7f}}}) {
        EXPECT_EQ(CommonFunction::ReMoveListTips(c.list, c.other, c.range), c.kept);
    }
}

TEST(Lists, ReshapingTable) {
    // Shared by the rows below and const, so each function has to return a new list and leave its
    // input alone.
    const Ints list{1, 2, 3, 4, 5};
    struct Case {
        const char* what;
        Ints got, expected;
    };
    // A turn moves that many entries from the front to the back and wraps at the length: 7 on five
    // entries is 7 - 5 = 2, and -1 brings the last entry to the front. Swap indices run from 0 to
    // 4, and one bad index returns the list unchanged. A step of 2 takes indices 0, 2 and 4; a
    // step of 0, which could never advance, returns the whole list.
    for (const Case& c : {
             Case{"turn 2", CommonFunction::ChangeList(list, 2), {3, 4, 5, 1, 2}},
             Case{"turn 7", CommonFunction::ChangeList(list, 7), {3, 4, 5, 1, 2}},
             Case{"turn -1", CommonFunction::ChangeList(list, -1), {5, 1, 2, 3, 4}},
             Case{"turn empty", CommonFunction::ChangeList(Ints{}, 3), {}},
             Case{"reverse", CommonFunction::ChangeList2(list), {5, 4, 3, 2, 1}},
             Case{"reverse empty", CommonFunction::ChangeList2(Ints{}), {}},
             Case{"swap", CommonFunction::ChangeList3(list, 0, 4), {5, 2, 3, 4, 1}},
             Case{"swap outside", CommonFunction::ChangeList3(list, 0, 5), list},
             Case{"swap negative", CommonFunction::ChangeList3(list, -1, 2), list},
             Case{"step 2", CommonFunction::AcrossStep(list, 2), {1, 3, 5}},
             Case{"step 9", CommonFunction::AcrossStep(list, 9), {1}},
             Case{"step 0", CommonFunction::AcrossStep(list, 0), list},
             Case{"step empty", CommonFunction::AcrossStep(Ints{}, 2), {}},
         }) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
}

TEST(Lists, SplitListIntTable) {
    struct Case {
        Ints list;
        int size;
        std::vector<Ints> pieces;
        bool logs;
    };
    // The last piece may be short: five entries by 2 give pieces of 2, 2 and 1. An empty list
    // gives no pieces, not one empty piece, and logs nothing. A size of zero or less gives no
    // pieces and one log line.
    for (const Case& c : {Case{{1, 2, 3, 4, 5}, 2, {{1, 2}, {3, 4}, {5}}, false},
                          Case{{1, 2, 3, 4}, 2, {{1, 2}, {3, 4}}, false}, Case{{1, 2}, 5, {{1, 2}}, false},
                          Case{{}, 3, {}, false}, Case{{1, 2}, 0, {}, true}, Case{{1, 2}, -4, {}, true}}) {
        engine::Log::Capture log;
        EXPECT_EQ(CommonFunction::SplitListInt(c.list, c.size), c.pieces) << c.size;
        EXPECT_EQ(log.Count("CommonFunction.SplitListInt"), c.logs ? 1u : 0u) << c.size;
    }
}

// Counts the calls of each method separately, so a test can tell which parts of a combined action
// ran.
struct Counter : engine::Component {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

// Adding is guarded by the name and removing goes by the callback, so the two do not use the same
// key.
TEST(Actions, AddOncePerNameAndRemoveByCallback) {
    engine::Application app{"Game"};
    Counter* counter = app.scene().CreateObject("counter")->AddComponent<Counter>();
    CommonFunction::Action action;
    EXPECT_TRUE(action.empty());
    action();  // an empty action calls nothing
    CommonFunction::AddAction(engine::Delegate<>(counter, &Counter::A), "A", action);
    CommonFunction::AddAction(engine::Delegate<>(counter, &Counter::A), "A", action);  // the name is combined already
    CommonFunction::AddAction(engine::Delegate<>(counter, &Counter::B), "A", action);  // so is this name
    CommonFunction::AddAction(engine::Delegate<>(counter, &Counter::B), "B", action);
    // Only two of the four adds took effect, A under "A" and B under "B", so each counter goes up
    // by one.
    action();
    EXPECT_EQ(counter->a, 1);
    EXPECT_EQ(counter->b, 1);
    // This is a newly built delegate, so a part is matched by its receiver and method and not by
    // being the same object.
    CommonFunction::RemoveAction(engine::Delegate<>(counter, &Counter::A), action);
    action();
    EXPECT_EQ(counter->a, 1);
    EXPECT_EQ(counter->b, 2);
    CommonFunction::RemoveAction(engine::Delegate<>(counter, &Counter::A), action);  // not there: nothing
    EXPECT_EQ(action.parts.size(), 1u);
    // The action still holds its part for B. From here on counter points to a destroyed component
    // and must not be read, so the check is that the call below returns normally.
    engine::DestroyImmediate(&counter->gameObject());
    action();  // a dead receiver is not called
}

TEST(DeviceState, NetworkBatteryAndAuthorisationThroughThePlatform) {
    // The device state is shared by the whole process. It is reset here and again at the end so
    // that values set by one test do not reach another.
    engine::Device::Reset();
    engine::HeadlessPlatform headless;
    struct Case {
        engine::NetworkReachability reachability;
        EnumNetWorkState state;
        bool open;
    };
    // The value 7 stands for a reachability that the mapping does not know: it must give None and
    // count as closed.
    for (Case c : {Case{engine::NetworkReachability::NotReachable, EnumNetWorkState::No, false},
                   Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, EnumNetWorkState::Wif, true},
                   Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, EnumNetWorkState::Mobile, true},
                   Case{static_cast<engine::NetworkReachability>(7), EnumNetWorkState::None, false}}) {
        engine::Device::SetInternetReachability(c.reachability);
        EXPECT_EQ(CommonFunction::GetNetWorkState(), c.state);
        EXPECT_EQ(CommonFunction::GetNetWorkIsOpen(), c.open);
    }
    // The level is a fraction times 100, so -1 for "unknown" comes out as -100 and 0.42 as 42.
    EXPECT_FLOAT_EQ(CommonFunction::GetBatteryLevel(), -100.0f);  // headless: no battery
    engine::Device::SetBatteryLevel(0.42f);
    EXPECT_FLOAT_EQ(CommonFunction::GetBatteryLevel(), 42.0f);
    EXPECT_TRUE(CommonFunction::GetUserAuthorization(engine::UserAuthorization::WebCam));
    engine::Device::SetUserAuthorization(engine::UserAuthorization::Microphone, false);
    EXPECT_FALSE(CommonFunction::GetUserAuthorization(engine::UserAuthorization::Microphone));
    // Refusing the microphone must leave the camera's own answer as it was.
    EXPECT_TRUE(CommonFunction::GetUserAuthorization(engine::UserAuthorization::WebCam));
    engine::Device::SetUserAuthorization(engine::UserAuthorization::Microphone, true);
    EXPECT_TRUE(CommonFunction::GetUserAuthorization(engine::UserAuthorization::Microphone));
    engine::Device::Reset();
}

}  // namespace
