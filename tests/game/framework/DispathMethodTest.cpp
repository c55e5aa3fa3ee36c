// The event bus: order, snapshots, duplicates, cleared names, groups, transport form.
#include "game/framework/DispathMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Global because all listeners write to it, which shows the order between them. It outlives each
// test, so the fixture clears it.
std::vector<std::string> g_calls;

// One receiver with a method for each behaviour under test. The bus knows a registration by object
// and method together, so a listener can be registered with several of its methods, and equal
// delegates can be built anew to remove them.
struct Listener {
    std::string tag;
    Listener* victim = nullptr;  // removed by OnRemoveOther
    Listener* late = nullptr;    // added by OnAddOther
    void On(const std::any&) { g_calls.push_back(tag); }
    // victim must be set before the dispatch. The removal happens while "E" is being dispatched,
    // which is what the snapshot test needs.
    void OnRemoveOther(const std::any&) {
        g_calls.push_back(tag);
        DispathMethod::removeEvent("E", MethodDelgate(victim, &Listener::On));
    }
    // Registers late again in each dispatch; from the second time on that is a duplicate and
    // changes nothing.
    void OnAddOther(const std::any&) {
        g_calls.push_back(tag);
        DispathMethod::registerEvent("E", MethodDelgate(late, &Listener::On));
    }
    void OnReRegister(const std::any&) {
        // The tutorial's pattern: drop itself and register again for the next step.
        g_calls.push_back(tag);
        // The removal must come first. Registering while the callback is still present would add
        // nothing, and the removal after it would then leave no registration at all.
        DispathMethod::removeEvent("E", MethodDelgate(this, &Listener::OnReRegister));
        DispathMethod::registerEvent("E", MethodDelgate(this, &Listener::OnReRegister));
    }
    // The cast throws std::bad_any_cast unless the argument is exactly an int, so this also checks
    // that the type survives the trip.
    void OnInt(const std::any& a) { g_calls.push_back(tag + std::to_string(std::any_cast<int>(a))); }
    void OnOld(const std::any& a, const std::any& b) {
        g_calls.push_back(tag + ":" + std::any_cast<std::string>(a) + std::any_cast<std::string>(b));
    }
    void Throw(const std::any&) { throw std::runtime_error("handler failed"); }
    void OnEmpty(const std::any& a) { g_calls.push_back(tag + (a.has_value() ? ":value" : ":none")); }
    void OnOldEmpty(const std::any& a, const std::any& b) {
        g_calls.push_back(tag + (a.has_value() || b.has_value() ? ":value" : ":none"));
    }
};

// Fixture for the bus, whose state is static and shared by all tests.
class Bus : public ::testing::Test {
protected:
    void SetUp() override {
        // Registrations from an earlier test would still point at that test's listeners, which are
        // destroyed by now.
        DispathMethod::ResetForTests();
        g_calls.clear();
    }
    Listener a{"a"}, b{"b"}, c{"c"};
};

// b is registered before a, so the result follows registration and not tags or addresses. Raising
// a name that nobody registered does nothing.
TEST_F(Bus, CallsInRegistrationOrderWithTheArgument) {
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::OnInt));
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::OnInt));
    DispathMethod::dispathEvent("E", 7);
    DispathMethod::dispathEvent("Other", 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b7", "a7"}));
}

// Duplicates are not counted: after two registrations one removal is enough, and a second dispatch
// adds no call.
TEST_F(Bus, SameCallbackTwiceIsOneRegistration) {
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::On));
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::On));
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls.size(), 1u);
    DispathMethod::removeEvent("E", MethodDelgate(&a, &Listener::On));
    EXPECT_FALSE(DispathMethod::hasFun("E", MethodDelgate(&a, &Listener::On)));
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls.size(), 1u);
}

// The list of callbacks is fixed when a dispatch begins. A listener can therefore still be called
// once after its removal, and must stay alive until the dispatch is over.
TEST_F(Bus, SnapshotFixesWhoIsCalled) {
    a.victim = &c;
    a.late = &b;
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::OnRemoveOther));
    DispathMethod::registerEvent("E", MethodDelgate(&c, &Listener::On));
    DispathMethod::dispathEvent("E");  // c was removed by a, but is in the snapshot
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));

    // The second half needs an empty bus; otherwise a's removing callback would still be
    // registered under "E".
    DispathMethod::ResetForTests();
    g_calls.clear();
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::OnAddOther));
    DispathMethod::dispathEvent("E");  // b added during the dispatch runs from the next one
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a", "b"}));
}

// The new registration is not in the running snapshot, so a is not called twice in one dispatch.
// It does lose its place: the first dispatch runs a, b and the second b, a.
TEST_F(Bus, SelfReRegistrationRunsOncePerDispatch) {
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::OnReRegister));
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::On));
    DispathMethod::dispathEvent("E");
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "b", "a"}));
}

// Hundreds of markers come and go on one name in a battle; through every removal, and the
// squeezing out of the holes they leave, the rest keep their registration order and a
// callback registered again goes last, once.
TEST_F(Bus, ManyRemovalsKeepTheOrderOfTheRest) {
    // Sized once and never grown, because the delegates hold the addresses of the elements and a
    // reallocation would leave them dangling.
    std::vector<Listener> many(300);
    for (std::size_t i = 0; i < many.size(); ++i) many[i].tag = std::to_string(i);
    std::vector<std::string> model;  // what the bus should hold, in order
    auto add = [&](std::size_t i) {
        DispathMethod::registerEvent("E", MethodDelgate(&many[i], &Listener::On));
        // Mirrors the bus's rule for duplicates: a callback already present keeps its place
        // instead of moving to the end.
        if (std::find(model.begin(), model.end(), many[i].tag) == model.end()) model.push_back(many[i].tag);
    };
    auto remove = [&](std::size_t i) {
        DispathMethod::removeEvent("E", MethodDelgate(&many[i], &Listener::On));
        model.erase(std::remove(model.begin(), model.end(), many[i].tag), model.end());
    };
    for (std::size_t i = 0; i < 200; ++i) add(i);
    // Keeps the multiples of 3, which leaves 67 of the 200 callbacks and 133 holes.
    for (std::size_t i = 0; i < 200; ++i)
        if (i % 3 != 0) remove(i);  // enough holes to be squeezed out, in two rounds
    // 30 is a multiple of 3 and keeps its old place; 1, 2 and 199 were removed above and now
    // follow 198 in that order.
    for (std::size_t i : {1u, 30u, 2u, 199u}) add(i);  // back, last; 30 and 199 were never gone
    for (std::size_t i = 200; i < 300; ++i) add(i);
    // Cuts across both groups: old survivors from 150 on, the re-registered 199 and the new ones
    // up to 259. It also removes some that are already gone, such as 151, which must do no harm.
    for (std::size_t i = 150; i < 260; ++i) remove(i);
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls, model);
    // 2 was removed and came back, 4 went in the first thinning, and 151 was removed twice.
    EXPECT_TRUE(DispathMethod::hasFun("E", MethodDelgate(&many[2], &Listener::On)));
    EXPECT_FALSE(DispathMethod::hasFun("E", MethodDelgate(&many[4], &Listener::On)));
    EXPECT_FALSE(DispathMethod::hasFun("E", MethodDelgate(&many[151], &Listener::On)));
}

// Clearing by name drops callbacks of both kinds but keeps the name itself. hasFun with a name
// alone therefore tells whether the name was ever used, not whether anyone is listening.
TEST_F(Bus, ClearedNameCallsNothingButStaysKnown) {
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::On));
    DispathMethod::registerEvent("E", OldMethodDelgate(&a, &Listener::OnOld));
    DispathMethod::removeEvent("E");
    DispathMethod::dispathEvent("E", std::string("x"), false, std::string("y"));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(DispathMethod::hasFun("E"));
    EXPECT_FALSE(DispathMethod::hasFun("E", MethodDelgate(&a, &Listener::On)));
    EXPECT_FALSE(DispathMethod::hasFun("Never"));
    // A cleared name can be used again, and the callbacks dropped before do not come back with it.
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::On));
    DispathMethod::dispathEvent("E");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
}

// The two-argument callback is registered first and still runs last: the kinds are kept apart, and
// registration order counts within a kind. The one-argument kind gets just the first argument.
TEST_F(Bus, OldCallbacksRunAfterNewOnesWithBothArguments) {
    DispathMethod::registerEvent("E", OldMethodDelgate(&a, &Listener::OnOld));
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::On));
    DispathMethod::dispathEvent("E", std::string("x"), true, std::string("y"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a:xy"}));
    // Two-argument callbacks have a query of their own.
    EXPECT_TRUE(DispathMethod::oldHasFun("E", OldMethodDelgate(&a, &Listener::OnOld)));
    EXPECT_FALSE(DispathMethod::hasFun("E", MethodDelgate(&a, &Listener::On)));
}

// The callbacks receive empty std::any values, so a handler that casts without checking has_value
// would throw here. Both kinds are reached, the one-argument kind first, and a name nobody
// registered is ignored.
TEST_F(Bus, NullParamEventReachesBothKindsWithoutAnArgument) {
    DispathMethod::registerEvent("E", OldMethodDelgate(&a, &Listener::OnOldEmpty));
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::OnEmpty));
    DispathMethod::registerEvent("Other", MethodDelgate(&c, &Listener::OnEmpty));
    DispathMethod::dispathNullParamEvent("E", true);
    DispathMethod::dispathNullParamEvent("Never", false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:none", "a:none"}));
}

// Removing what was never there is allowed, so clean-up code need not check first. The cast gives
// the null pointer the type of a name.
TEST_F(Bus, NullNameAndUnknownRemovalsDoNothing) {
    DispathMethod::dispathEvent(static_cast<const char*>(nullptr));
    DispathMethod::removeEvent("Never", MethodDelgate(&a, &Listener::On));
    DispathMethod::removeEvent2("NoGroup");
    DispathMethod::removeEvent3("NoGroup", "E", MethodDelgate(&a, &Listener::On));
    EXPECT_TRUE(g_calls.empty());
}

// The bus does not catch: the exception leaves dispathEvent, and listeners later in the order are
// not called for that event. Whoever raises an event has to reckon with failures of its listeners.
TEST_F(Bus, AFailingCallbackStopsTheDispatchAndReachesTheRaiser) {
    DispathMethod::registerEvent("E", MethodDelgate(&a, &Listener::Throw));
    DispathMethod::registerEvent("E", MethodDelgate(&b, &Listener::On));
    EXPECT_THROW(DispathMethod::dispathEvent("E"), std::runtime_error);
    EXPECT_TRUE(g_calls.empty());
}

// The number is part of the name, and names match as a whole, so one building's event does not
// reach another's listener.
TEST_F(Bus, PerBuildingNamesReachOnlyTheirBuilding) {
    Listener b7{"7"}, b12{"12"};
    DispathMethod::registerEvent("EventUIUpdateItemBuilding" + std::to_string(7), MethodDelgate(&b7, &Listener::On));
    DispathMethod::registerEvent("EventUIUpdateItemBuilding" + std::to_string(12), MethodDelgate(&b12, &Listener::On));
    DispathMethod::dispathEvent("EventUIUpdateItemBuilding" + std::to_string(12));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"12"}));
}

TEST_F(Bus, GroupsSpanComponentsAndRemoveTogether) {
    // Two receivers register the same method under one group name; removing the group
    // from either side drops both.
    DispathMethod::registerEvent2("CameraViewEventGroup", "Main", MethodDelgate(&a, &Listener::On));
    DispathMethod::registerEvent2("CameraViewEventGroup", "Game", MethodDelgate(&a, &Listener::OnInt));
    DispathMethod::registerEvent2("CameraViewEventGroup", "Main", MethodDelgate(&b, &Listener::On));
    DispathMethod::removeEvent2("CameraViewEventGroup");
    DispathMethod::dispathEvent("Main");
    // The argument is the int that OnInt would need, so a callback left behind would show up in
    // g_calls instead of failing in its cast.
    DispathMethod::dispathEvent("Game", 1);
    EXPECT_TRUE(g_calls.empty());
}

// A group records one event name for a callback. Registering the same callback under a second name
// overwrites that record but not the first registration on the bus. After the three calls the
// group holds a with Y and b with X, while the bus still has a under X as well.
TEST_F(Bus, RemoveEvent3DropsOneEntryAndRePointingKeepsTheOldRegistration) {
    DispathMethod::registerEvent2("G", "X", MethodDelgate(&a, &Listener::On));
    DispathMethod::registerEvent2("G", "Y", MethodDelgate(&a, &Listener::On));  // re-pointed to Y
    DispathMethod::registerEvent2("G", "X", MethodDelgate(&b, &Listener::On));
    DispathMethod::removeEvent3("G", "X", MethodDelgate(&a, &Listener::On));  // recorded name is Y: no-op
    EXPECT_TRUE(DispathMethod::hasFun("Y", MethodDelgate(&a, &Listener::On)));
    DispathMethod::removeEvent3("G", "Y", MethodDelgate(&a, &Listener::On));
    EXPECT_FALSE(DispathMethod::hasFun("Y", MethodDelgate(&a, &Listener::On)));
    EXPECT_TRUE(DispathMethod::hasFun("X", MethodDelgate(&a, &Listener::On)));  // earlier registration stays
    // Takes b's X, which the group still records. The older registration of a under X is no longer
    // in the group and has to be removed by name and callback.
    DispathMethod::removeEvent2("G");
    EXPECT_FALSE(DispathMethod::hasFun("X", MethodDelgate(&b, &Listener::On)));
}

// Packing turns a map into a list with one small list per entry, and reading turns that back into
// a map of strings. The source map is emptied on the way, so a caller that still needs it must
// copy it first.
TEST_F(Bus, TransportFormRoundTripsNestedMaps) {
    DispathMethod::ObjectMap inner{{std::string("hp"), 5}, {std::string("name"), std::string("tower")}};
    // Keys may be strings or ints. Strings are written as std::string because a literal would be
    // stored as const char*, a different type inside std::any.
    DispathMethod::ObjectMap outer{{std::string("id"), 12}, {std::string("ok"), true}, {7, inner}};
    const DispathMethod::ObjectList packed = DispathMethod::buildMapArray(outer);
    EXPECT_TRUE(outer.empty());
    ASSERT_EQ(packed.size(), 3u);
    const auto& first = std::any_cast<const DispathMethod::ObjectList&>(packed[0]);
    // Place 0 holds the type code of the key and place 2 that of the value. The entries here give
    // 3 for an int, 4 for a string and 5 for a nested map: "id" with 12 packs as 4 and 3, and the
    // key 7 with a map as 3 and 5.
    EXPECT_EQ(std::any_cast<int>(first[0]), 4);
    EXPECT_EQ(std::any_cast<int>(first[2]), 3);
    const auto& nested = std::any_cast<const DispathMethod::ObjectList&>(packed[2]);
    EXPECT_EQ(std::any_cast<int>(nested[0]), 3);
    EXPECT_EQ(std::any_cast<int>(nested[2]), 5);
    ASSERT_EQ(nested.size(), 4u);

    // The round trip keeps the order and the nesting but not the types: the int 12 comes back as
    // "12", true as "True" and the key 7 as "7". Readers have to parse them again.
    const DispathMethod::StringMap map = DispathMethod::buildMap(packed);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].first, "id");
    EXPECT_EQ(std::any_cast<std::string>(map[0].second), "12");
    EXPECT_EQ(std::any_cast<std::string>(map[1].second), "True");
    EXPECT_EQ(map[2].first, "7");
    const auto& back = std::any_cast<const DispathMethod::StringMap&>(map[2].second);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(back[0].second), "5");
    EXPECT_EQ(std::any_cast<std::string>(back[1].second), "tower");
}

// A value of a type without a code is lost in the round trip without an error, here the double
// 1.5. The entries after it are still read.
TEST_F(Bus, TransportReaderSkipsEntriesWithoutTypeCodes) {
    DispathMethod::ObjectMap map{{std::string("f"), 1.5}, {std::string("s"), std::string("v")}};
    const auto map2 = DispathMethod::buildMap(DispathMethod::buildMapArray(map));
    ASSERT_EQ(map2.size(), 1u);  // the float value got no code, so its entry is short
    EXPECT_EQ(map2[0].first, "s");
}

}  // namespace
