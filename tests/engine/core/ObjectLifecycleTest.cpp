// Life cycle order, activation, safe references and queued destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace engine {
namespace {

// Checks the component life cycle by recording hook calls as text and comparing the list with the
// expected order. A Recorder appends its tag and the hook's name to the shared g_events, and the
// other components throw, count, destroy or create objects in chosen hooks. The fixture owns an
// Application and works on its scene. Tests build objects there, run frames with Step or
// StepFrames, then compare the list or the state of a Ref. Because g_events is global, it is
// emptied before each test, and again inside a test once the set-up hooks are of no interest.
std::vector<std::string> g_events;

struct Recorder : Component {
    // On an active object Awake and OnEnable run inside AddComponent, before a caller can assign a
    // tag, so those two events carry this default.
    std::string tag = "r";
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override { g_events.push_back(tag + ".Update"); }
    void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

// Throws from the one frame hook it is told; counts the calls of every frame hook.
struct HookThrower : Component {
    std::string hook;
    void FixedUpdate() override { Call("FixedUpdate"); }
    void Update() override { Call("Update"); }
    void LateUpdate() override { Call("LateUpdate"); }
    void Call(const std::string& name) {
        // Each override passes its own name, so this one comparison decides which pass fails while
        // the other two run through.
        if (name == hook) throw std::runtime_error("boom");
    }
};
// Placed after a HookThrower on the same object, so a count above zero shows that the pass went on
// beyond the exception.
struct PassCounter : Component {
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives the fixture, and events left by an earlier test would break the exact
        // comparisons.
        g_events.clear();
        Time::Reset();
    }
    Application app{"Test"};
    // Bound to the application's scene, so app has to be declared, and thus constructed, first.
    Scene& scene = app.scene();
    Recorder* Add(GameObject* go, std::string tag) {
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;  // set after Awake ran; Awake logged "r"
        return r;
    }
};

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>();
    // Both hooks have run before any frame was stepped.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    app.Step();
    app.Step();
    // Start comes once, just before the first Update. The second frame adds only Update and
    // LateUpdate, which gives 2 + 3 + 2 = 7 events.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                  "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationRunsNoCreationOrDestructionHook) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Recorder>();
    app.Step();
    g_events.clear();
    go->SetActive(false);
    app.Step();  // no Update while inactive
    go->SetActive(true);
    // SetActive runs its hook at once, and no frame follows the reactivation, so there is no
    // Update here. Awake and Start do not come a second time.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectAwakesWhenActivated) {
    GameObject* parent = scene.CreateObject("p");
    // The parent is switched off before the child exists, so the Recorder joins an object that is
    // already inactive in the hierarchy and its Awake is put off.
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the child's own flag, which nobody cleared. activeInHierarchy also takes the
    // parent into account.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsQueuedUntilTheFlush) {
    GameObject* go = scene.CreateObject("a");
    Ref<Recorder> ref = go->AddComponent<Recorder>();
    Destroy(go);
    EXPECT_TRUE(ref);  // still usable this frame
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // The arrow operator throws on a dead reference, so the tag is not reached.
    EXPECT_THROW(ref->tag.size(), NullReference);
    EXPECT_EQ(g_events.back(), "r.OnDestroy");
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenFirst) {
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", &parent->transform());
    Ref<GameObject> childRef = child;
    parent->AddComponent<Recorder>();
    Add(child, "c")->tag = "c";
    // Drops the Awake and OnEnable events of both Recorders, leaving only the teardown to compare.
    g_events.clear();
    scene.DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Each object finishes its OnDisable and OnDestroy pair before the next one starts, and the
    // child's pair comes before the parent's.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

// A child's OnDestroy may put a new object under its parent, which is still to be torn
// down; the new object goes with the subtree, hooks and all.
TEST_F(Lifecycle, ObjectsMadeInADyingSubtreeByItsHooksGoWithIt) {
    struct Breeder : Component {
        void OnDestroy() override {
            // The parent pointer can still be used here because children are torn down before
            // their parent.
            GameObject* late = gameObject().scene().CreateObject("late", transform().parent());
            late->AddComponent<Recorder>()->tag = "late";
        }
    };
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", &parent->transform());
    child->AddComponent<Breeder>();
    g_events.clear();
    scene.DestroyImmediate(parent);
    // Zero covers the parent, the child and the late object that came into being during the
    // teardown.
    EXPECT_EQ(scene.objectCount(), 0u);
    // The Recorder logged its Awake and OnEnable under the default tag, then the rest.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "late.OnDisable", "late.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyUsesGameTime) {
    GameObject* go = scene.CreateObject("a");
    Ref<GameObject> ref = go;
    Destroy(go, 1.0f);
    // 59 frames make about 0.983 s, short of the 1 s delay. Two more make 61/60, about 1.017 s, so
    // the check does not hang on float rounding at exactly 60 frames.
    app.StepFrames(59, 1.0f / 60);
    EXPECT_TRUE(ref);
    app.StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentDestroyedMidPassIsSkipped) {
    struct Killer : Component {
        Ref<Component> victim;
        void Update() override { DestroyImmediate(victim.get()); }
    };
    GameObject* go = scene.CreateObject("a");
    auto* killer = go->AddComponent<Killer>();
    // The victim is added after the Killer, so the Update pass reaches the Killer first and the
    // Recorder is gone before its own turn.
    killer->victim = go->AddComponent<Recorder>();
    app.Step();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.Update"), 0);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Thrower>();
    go->AddComponent<Recorder>();
    // Has to exist before the step, since it is the frame that logs the exception.
    Log::Capture capture;
    app.Step();
    EXPECT_TRUE(capture.Contains("boom"));
    // The Recorder comes after the Thrower on the same object, so its Update shows that one
    // failing component does not end the pass.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r.Update"), g_events.end());
}

TEST_F(Lifecycle, EachFramePassNamesTheHookThatThrewAndGoesOn) {
    struct Case {
        const char* hook;
        // A pointer to member lets one loop body read the counter that belongs to the hook under
        // test.
        int PassCounter::*calls;
    };
    for (const Case& c : {Case{"FixedUpdate", &PassCounter::fixedUpdates}, Case{"Update", &PassCounter::updates},
                          Case{"LateUpdate", &PassCounter::lateUpdates}}) {
        SCOPED_TRACE(c.hook);
        const std::string name = std::string("thrower-") + c.hook;
        GameObject* go = scene.CreateObject(name);
        go->AddComponent<HookThrower>()->hook = c.hook;
        auto* next = go->AddComponent<PassCounter>();
        Log::Capture capture;
        app.StepFrames(2, Time::fixedDeltaTime());  // the second frame has a fixed step for it
        // For the Update case this looks for ".Update (thrower-Update): boom". The text starts at
        // the dot, so the component's type name is left open.
        EXPECT_TRUE(capture.Contains(std::string(".") + c.hook + " (" + name + "): boom"));
        EXPECT_GT(next->*c.calls, 0);
        // Takes this case's thrower away, so it does not fail again during the frames of the next
        // case.
        DestroyImmediate(go);
    }
}

TEST_F(Lifecycle, FindByPathAndName) {
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* panel = scene.CreateObject("Panel", &canvas->transform());
    GameObject* button = scene.CreateObject("Button", &panel->transform());
    EXPECT_EQ(scene.FindPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    panel->SetActive(false);
    // Find passes over the button because its parent is inactive, though its own flag is still
    // set. FindPath below still reaches it.
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(scene.FindPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(scene.FindPath("Canvas/Nope"), nullptr);
}

TEST_F(Lifecycle, ClearKeepsPersistentObjects) {
    GameObject* keep = scene.CreateObject("host");
    keep->SetDontDestroyOnLoad(true);
    scene.CreateObject("level");
    scene.Clear();
    EXPECT_EQ(scene.objectCount(), 1u);
    // The same pointer comes back, so the object was kept and not made anew.
    EXPECT_EQ(scene.FindPath("host"), keep);
}

}  // namespace
}  // namespace engine
