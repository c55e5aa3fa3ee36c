// The frame passes walk lists of their own: a class that keeps a pass's empty default
// drops out of it, every other component is called as the life cycle says (creation
// order, from the frame after it started, while active and enabled), and the start pass
// starts components in the order they awoke however long they waited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

// Overrides no frame hook.
struct Plain : Component {};

// Records every frame hook it overrides.
struct Counter : Component {
    std::string tag = "c";
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        g_calls.push_back(tag + ".Update");
    }
    void LateUpdate() override { ++lateUpdates; }
};

// Overrides LateUpdate only.
struct LateOnly : Component {
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

// The override comes from a base class; the subclass adds none.
struct UpdatingBase : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct InheritsUpdate : UpdatingBase {};

// Makes a Counter on a new object from its own Update, once.
struct Spawner : Component {
    Counter* made = nullptr;
    void Update() override {
        if (made) return;
        made = GameObject::Create("made")->AddComponent<Counter>();
        made->tag = "made";
    }
};

// Enables the components it is given from its Start.
struct Enabler : Component {
    std::vector<Component*> targets;
    void Start() override {
        g_calls.push_back("enabler.Start");
        for (Component* c : targets) c->SetEnabled(true);
    }
};

class FramePasses : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Time::Reset();
    }
    // Frames of exactly one fixed step each.
    void Frames(int n) { app.StepFrames(n, Time::fixedDeltaTime()); }
    template <class T>
    T* Add(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<T>();
    }
    Application app{"Test"};
    Scene& scene = app.scene();
};

TEST_F(FramePasses, EachClassGetsTheHooksItOverrides) {
    auto* counter = Add<Counter>("counter");
    auto* late = Add<LateOnly>("late");
    auto* inherits = Add<InheritsUpdate>("inherits");
    Add<Plain>("plain");
    Frames(5);
    struct Case {
        const char* what;
        int calls, expected;
    };
    // The first frame's fixed step comes before the start pass: four fixed updates.
    for (const Case& c : {Case{"counter fixed", counter->fixedUpdates, 4}, Case{"counter update", counter->updates, 5},
                          Case{"counter late", counter->lateUpdates, 5}, Case{"late-only late", late->lateUpdates, 5},
                          Case{"inherited update", inherits->updates, 5}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.calls, c.expected);
    }
}

TEST_F(FramePasses, ClassesWithTheDefaultHookDropOutAndNewOnesNeverJoin) {
    // What the scene learns of a class lasts for the process: classes of this test only.
    struct Fresh : Component {};
    struct FreshLate : Component {
        int lateUpdates = 0;
        void LateUpdate() override { ++lateUpdates; }
    };
    for (int i = 0; i < 300; ++i) Add<Fresh>("fresh");
    auto* late = Add<FreshLate>("late");
    const Scene::PassSizes before = scene.passSizes();
    EXPECT_EQ(before.update, 301u);
    Frames(2);  // the defaults run once, the lists are compacted at the end of the frame
    const Scene::PassSizes after = scene.passSizes();
    EXPECT_EQ(after.fixedUpdate, 0u);
    EXPECT_EQ(after.update, 0u);
    EXPECT_EQ(after.lateUpdate, 1u);  // FreshLate's own hook stays
    EXPECT_EQ(after.start, 0u);
    for (int i = 0; i < 50; ++i) Add<Fresh>("more");
    EXPECT_EQ(scene.passSizes().update, 0u);
    EXPECT_EQ(scene.passSizes().lateUpdate, 1u);
    Frames(3);
    EXPECT_EQ(late->lateUpdates, 5);
}

TEST_F(FramePasses, AComponentMadeDuringAPassWaitsForTheNextFrame) {
    auto* spawner = Add<Spawner>("spawner");
    Frames(1);
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_EQ(spawner->made->updates, 0);
    EXPECT_EQ(spawner->made->lateUpdates, 0);  // made in Update, yet not in this LateUpdate
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"made.Start", "made.Update"}));
    Frames(2);
    EXPECT_EQ(spawner->made->updates, 3);
}

TEST_F(FramePasses, AComponentEnabledLongAfterItAwokeStartsAndUpdates) {
    auto* disabled = Add<Counter>("disabled");
    disabled->SetEnabled(false);
    GameObject* inactive = scene.CreateObject("inactive");
    inactive->SetActive(false);
    auto* dormant = inactive->AddComponent<Counter>();
    dormant->tag = "dormant";
    // Many components of a class without hooks, so the lists are compacted meanwhile.
    for (int i = 0; i < 300; ++i) Add<Plain>("plain");
    Frames(10);
    EXPECT_EQ(disabled->updates, 0);
    EXPECT_EQ(scene.passSizes().start, 0u);  // parked: the start pass no longer walks it
    disabled->SetEnabled(true);
    inactive->SetActive(true);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "dormant.Start", "c.Update", "dormant.Update",
                                                 "c.Update", "dormant.Update"}));
    EXPECT_EQ(disabled->fixedUpdates, 1);  // the first fixed step came before its Start
    EXPECT_EQ(disabled->lateUpdates, 2);
}

TEST_F(FramePasses, WaitingComponentsStartInTheOrderTheyAwoke) {
    auto* first = Add<Counter>("first");
    auto* second = Add<Counter>("second");
    first->tag = "first";
    second->tag = "second";
    first->SetEnabled(false);
    second->SetEnabled(false);
    Frames(3);
    second->SetEnabled(true);  // enabled in the other order
    first->SetEnabled(true);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Start", "second.Start", "first.Update", "second.Update"}));
}

// Enabled by a Start of the same pass: a waiting component whose place comes later starts
// in that pass, one whose place the pass has passed starts the frame after.
TEST_F(FramePasses, AWaitingComponentEnabledDuringTheStartPassKeepsItsPlace) {
    auto* before = Add<Counter>("before");
    before->tag = "before";
    auto* enabler = Add<Enabler>("enabler");
    auto* after = Add<Counter>("after");
    after->tag = "after";
    before->SetEnabled(false);
    after->SetEnabled(false);
    enabler->SetEnabled(false);
    Frames(2);  // all three wait, parked
    enabler->targets = {before, after};
    enabler->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enabler.Start", "after.Start", "after.Update"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before.Start", "before.Update", "after.Update"}));
}

// A pooled object taken back into use: parked (inactive, its handles renewed) at the
// flush that would have destroyed it, then rejoined as if it were new.
struct Parking {
    static inline std::vector<std::string> parked;
    static void Park(Object& object) {
        auto& c = static_cast<Counter&>(object);
        parked.push_back(c.tag);
        c.gameObject().SetActive(false);
        c.gameObject().RenewHandle();
        c.RenewHandle();
    }
};

TEST_F(FramePasses, ARejoinedComponentUpdatesLastAndStartsAgainAsANewOneWould) {
    auto* a = Add<Counter>("a");
    a->tag = "a";
    auto* b = Add<Counter>("b");
    b->tag = "b";
    Frames(1);
    const Ref<Counter> heldA = a;
    const Ref<GameObject> heldObject = &a->gameObject();
    Parking::parked.clear();
    scene.AtFlush(a, &Parking::Park);
    scene.AtFlush(b, &Parking::Park);
    engine::Destroy(&b->gameObject());  // queued by then: not parked, destroyed
    EXPECT_TRUE(Parking::parked.empty());  // not before the flush
    Frames(1);
    EXPECT_EQ(Parking::parked, std::vector<std::string>{"a"});
    EXPECT_FALSE(heldA);  // gone for what held it
    EXPECT_FALSE(heldObject);
    auto* c = Add<Counter>("c");
    c->tag = "c";
    g_calls.clear();
    a->gameObject().SetActive(true);
    scene.Rejoin(a);
    Frames(2);
    // Made before c, it now comes after it, and starts again before its next update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "a.Start", "c.Update", "a.Update", "c.Update", "a.Update"}));
    EXPECT_EQ(scene.passSizes().start, 0u);
}

}  // namespace
}  // namespace engine
