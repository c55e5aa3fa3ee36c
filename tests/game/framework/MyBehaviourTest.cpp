// Hook order of the component base and the per-class pools across cities.
#include "game/framework/MyBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/framework/ComponentSingleton.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/MyBehaviourLoop.h"

namespace {

// Logs component hooks by name into this shared list, so that a test can compare their order with
// an expected sequence across creation, start and destruction. The pool tests then load "cities"
// of different sizes: a load first recycles the pieces in use, then takes recycled ones before
// making new ones. The last test creates a second component singleton and checks that the first
// stays in place. The hook list, the event bus and the pool's lists are static, so the fixtures
// clear them before each test.
std::vector<std::string> g_hooks;

struct Hooked : MyBehaviour {
    int events = 0;
    void OnEvent(const std::any&) { ++events; }
    void OnCreated() override { g_hooks.push_back("OnCreated"); }
    void RegistEvent() override {
        g_hooks.push_back("RegistEvent");
        // RemoveEvent builds its own delegate from the same object and method; the two must stay
        // equal, or the handler would not be found and would remain on the bus.
        DispathMethod::registerEvent("Ping", MethodDelgate(this, &Hooked::OnEvent));
    }
    void OnStart() override { g_hooks.push_back("OnStart"); }
    void OnInit() override { g_hooks.push_back("OnInit"); }
    void RemoveEvent() override {
        g_hooks.push_back("RemoveEvent");
        DispathMethod::removeEvent("Ping", MethodDelgate(this, &Hooked::OnEvent));
    }
    void Destroy() override { g_hooks.push_back("Destroy"); }
};

// A subclass that replaces the start and destruction entry points skips the hooks behind them.
struct OwnEntryPoints : Hooked {
    // The base Start is what calls OnStart and OnInit, so replacing it drops both.
    void Start() override { g_hooks.push_back("own Start"); }
    // The base OnDestroy calls RemoveEvent and Destroy, so with this override neither runs and the
    // Ping handler is not taken off by them. The test raises no Ping after the destruction.
    void OnDestroy() override { g_hooks.push_back("own OnDestroy"); }
};

class Base : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        DispathMethod::ResetForTests();
    }
    engine::Application app{"Game"};
};

TEST_F(Base, HooksRunInOrderAndEventsArriveBeforeStart) {
    engine::GameObject* go = app.scene().CreateObject("h");
    auto* h = go->AddComponent<Hooked>();
    DispathMethod::dispathEvent("Ping");  // created, not yet started: already registered
    EXPECT_EQ(h->events, 1);
    // Start runs in the first frame, not in AddComponent, so OnStart and OnInit are logged only
    // here.
    app.Step();
    engine::DestroyImmediate(go);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnCreated", "RegistEvent", "OnStart", "OnInit", "RemoveEvent",
                                                 "Destroy"}));
    DispathMethod::dispathEvent("Ping");  // removed on destruction: nothing dangles
}

TEST_F(Base, OverriddenEntryPointsSkipTheBaseHooks) {
    engine::GameObject* go = app.scene().CreateObject("h");
    go->AddComponent<OwnEntryPoints>();
    app.Step();
    engine::DestroyImmediate(go);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnCreated", "RegistEvent", "own Start", "own OnDestroy"}));
}

TEST_F(Base, DeactivatingRunsNoHook) {
    engine::GameObject* go = app.scene().CreateObject("h");
    go->AddComponent<Hooked>();
    app.Step();
    // Drops the creation and start entries, so anything logged from here on comes from the
    // toggling. The Step afterwards would expose a second Start.
    g_hooks.clear();
    go->SetActive(false);
    go->SetActive(true);
    app.Step();
    EXPECT_TRUE(g_hooks.empty());
}

// A pooled map piece as the city loader uses it.
struct Piece : MyBehaviourLoop<Piece> {
    // Runs once per piece, as reactivating does not repeat creation; a reused piece is therefore
    // not listed twice.
    void OnCreated() override { m_loopItems.emplace_back(this); }
};

class Pool : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        Piece::ResetPool();
        layer = app.scene().CreateObject("Buildings");
    }
    // Runs while the scene still exists, because app is a member and is destroyed after TearDown.
    void TearDown() override { Piece::ResetPool(); }
    // Takes a recycled piece or makes a new one, under the layer.
    Piece* Take() {
        if (Piece::m_recycleItem.empty()) {
            return app.scene().CreateObject("Piece", &layer->transform())->AddComponent<Piece>();
        }
        // Taking from the front hands pieces out in the order they were recycled, which the reuse
        // test relies on.
        Piece* p = Piece::m_recycleItem.front().get();
        Piece::m_recycleItem.erase(Piece::m_recycleItem.begin());
        p->gameObject().SetActive(true);
        return p;
    }
    std::vector<Piece*> LoadCity(int pieces) {
        // Group 0 stands for the whole pool: it also recycles pieces that were never added to a
        // group.
        Piece::PoolRecycle(0);
        std::vector<Piece*> out;
        for (int i = 0; i < pieces; ++i) out.push_back(Take());
        return out;
    }
    engine::GameObject* layer = nullptr;
};

TEST_F(Pool, FiveThenThreeReusesThreeAndKeepsTwoInactive) {
    const auto first = LoadCity(5);
    // All five pieces are recycled first, then three are taken back from the front, so two stay in
    // the recycle list, inactive.
    const auto second = LoadCity(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second[i], first[i]);
    ASSERT_EQ(Piece::m_recycleItem.size(), 2u);
    for (const auto& r : Piece::m_recycleItem) EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_EQ(Piece::m_loopItems.size(), 5u);
    EXPECT_EQ(app.scene().objectCount(), 6u);  // the layer and five pieces
}

TEST_F(Pool, ThreeThenFiveInstantiatesTwoMore) {
    LoadCity(3);
    // The three recycled pieces are used up first and two are created, giving 5 loop items and an
    // empty recycle list.
    const auto second = LoadCity(5);
    EXPECT_EQ(Piece::m_loopItems.size(), 5u);
    EXPECT_TRUE(Piece::m_recycleItem.empty());
    for (Piece* p : second) EXPECT_TRUE(p->gameObject().activeInHierarchy());
}

TEST_F(Pool, DestroyedItemsAreSkippedAndGroupsRecycleAlone) {
    const auto city = LoadCity(3);
    Piece::AddGroupItem(city[0], 7);
    // Added twice on purpose: the piece must still be recycled once, so the group yields 2 pieces,
    // not 3.
    Piece::AddGroupItem(city[0], 7);
    Piece::AddGroupItem(city[1], 7);
    Piece::PoolRecycle(7);
    EXPECT_EQ(Piece::m_recycleItem.size(), 2u);
    // Recycling a group empties its list but keeps its key; at(7) would throw if the key were
    // gone.
    EXPECT_TRUE(Piece::m_group.at(7).empty());
    EXPECT_TRUE(city[2]->gameObject().activeSelf());
    engine::DestroyImmediate(&city[2]->gameObject());
    // The two pieces already recycled are not added again and the destroyed one is skipped, so the
    // count stays at 2.
    Piece::PoolRecycle(0);
    EXPECT_EQ(Piece::m_recycleItem.size(), 2u);  // the destroyed one is gone
    EXPECT_TRUE(Piece::m_group.empty());
    Piece::PoolRecycle(99);  // unknown group: nothing
}

struct Holder : ComponentSingleton<Holder> {};

TEST_F(Base, SecondComponentSingletonLogsAndKeepsTheFirst) {
    auto* first = app.scene().CreateObject("a")->AddComponent<Holder>();
    engine::Log::Capture capture;
    app.scene().CreateObject("b")->AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), first);
    EXPECT_TRUE(capture.Contains("Get a second instance of this class"));
    // The second component is still alive, but it does not take over: Instance() becomes null.
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Holder::Instance(), nullptr);
}

}  // namespace
