// Lifting interface objects above the tutorial overlay, and the on-screen console.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerEventManager.h"
#include "game/framework/MyDebug.h"
#include "game/framework/UGUIConsole.h"

namespace {

// Two fixtures share one application and one root canvas. Overlay builds interface objects and
// gives them a LayerEventManager, then raises and lowers them by events sent through the static
// DispathMethod, which is reset before and after each test so that handlers do not carry over.
// Console adds a label and a UGUIConsole on one object, and its tests compare the label's text
// after prints, log writes, on/off toggles and frames. The application is declared before the root
// canvas, so it is constructed first and destroyed last.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override { DispathMethod::ResetForTests(); }
    void TearDown() override { DispathMethod::ResetForTests(); }
    // An interface object under the root canvas, optionally with content-set sorting.
    engine::GameObject* Element(const char* name, bool ownCanvas) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &root->transform());
        if (ownCanvas) {
            auto* c = go->AddComponent<engine::Canvas>();
            // Both values differ from what a raise sets (30 and true), so a later check can tell
            // restored settings from raised ones.
            c->sortingOrder = 7;
            c->overrideSorting = false;
            go->AddComponent<engine::GraphicRaycaster>();
        }
        return go;
    }
    // Any canvas of the element's own is added before this call, so the marker can tell
    // content-made components from those it adds itself.
    LayerEventManager* Marker(engine::GameObject* go, LayerEvent group) {
        // Fields are set before creation, as a template does: build inactive, then activate.
        go->SetActive(false);
        auto* m = go->AddComponent<LayerEventManager>();
        m->m_Event = group;
        m->OrderLayer = 30;
        go->SetActive(true);
        return m;
    }
    engine::Application app{"Game"};
    engine::Canvas* root = engine::Canvas::CreateRoot();
};

TEST_F(Overlay, RaisingAndLoweringRestoresContentSettings) {
    engine::GameObject* plain = Element("Plain", false);
    engine::GameObject* styled = Element("Styled", true);
    Marker(plain, LayerEvent::引导中);
    LayerEventManager* s = Marker(styled, LayerEvent::引导中);
    EXPECT_TRUE(s->isBase);
    EXPECT_TRUE(s->isBaseRay);

    LayerEventManager::Send(LayerEvent::引导中, true);
    // The repeat must not save the raised state as the content's own either: the checks after
    // lowering still expect 7 and false, not 30 and true. One lowering undoes both raises.
    LayerEventManager::Send(LayerEvent::引导中, true);  // twice: still one of each
    for (engine::GameObject* go : {plain, styled}) {
        ASSERT_EQ(go->GetComponents<engine::Canvas>().size(), 1u) << go->name();
        EXPECT_TRUE(go->GetComponent<engine::Canvas>()->overrideSorting);
        EXPECT_EQ(go->GetComponent<engine::Canvas>()->sortingOrder, 30);
        EXPECT_EQ(go->GetComponents<engine::GraphicRaycaster>().size(), 1u);
    }

    LayerEventManager::Send(LayerEvent::引导中, false);
    // No frame runs after the lowering, so the added components must be gone by the time Send
    // returns.
    EXPECT_EQ(plain->GetComponent<engine::Canvas>(), nullptr);  // what the marker added goes
    EXPECT_EQ(plain->GetComponent<engine::GraphicRaycaster>(), nullptr);
    ASSERT_NE(styled->GetComponent<engine::Canvas>(), nullptr);  // the content's own stays, as set
    EXPECT_EQ(styled->GetComponent<engine::Canvas>()->sortingOrder, 7);
    EXPECT_FALSE(styled->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_NE(styled->GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(Overlay, DefaultGroupNeverRegistersAndBadArgumentsAreIgnored) {
    engine::GameObject* go = Element("Def", false);
    LayerEventManager* m = Marker(go, LayerEvent::EventDef);
    EXPECT_FALSE(m->isregisterEvent);
    // "EventDef" is shared with the position groups: a raise there must not reach it.
    DispathMethod::dispathEvent("EventDef", std::any(true));
    EXPECT_EQ(go->GetComponent<engine::Canvas>(), nullptr);
    LayerEventManager* live = Marker(Element("Live", false), LayerEvent::引导中);
    engine::Log::Capture capture;
    // The payload is an int where the handler expects a bool, so the event reaches the marker but
    // must only be logged, with no canvas added.
    DispathMethod::dispathEvent("引导中", std::any(3));
    EXPECT_TRUE(capture.Contains("is not a bool"));
    EXPECT_EQ(live->gameObject().GetComponent<engine::Canvas>(), nullptr);
    engine::DestroyImmediate(&live->gameObject());
    // There is nothing to compare here: the test passes if the dispatch does not call into the
    // destroyed marker.
    DispathMethod::dispathEvent("引导中", std::any(true));  // removed with its object
}

class Console : public Overlay {
protected:
    // The base SetUp runs first, so the dispatcher is reset before the console exists. The label
    // is assigned before any test prints.
    void SetUp() override {
        Overlay::SetUp();
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Console", &root->transform());
        label = go->AddComponent<engine::Text>();
        console = go->AddComponent<UGUIConsole>();
        console->m_UIlabel = label;
    }
    // Both pointers are non-owning and dangle once the console's object is destroyed.
    engine::Text* label = nullptr;
    UGUIConsole* console = nullptr;
};

TEST_F(Console, ShowsTheLastFiftyLinesWithTheirIndexes) {
    for (int i = 0; i < 120; ++i) UGUIConsole::Print("line " + std::to_string(i));
    const std::string& text = label->text();
    // With 120 lines and fifty shown, the first index is 120 - 50 = 70. Searching backwards from
    // position 0 can match only at the start, so this is a prefix test; each line brings its own
    // leading newline.
    EXPECT_EQ(text.rfind("\n70 : line 70\n71 : line 71", 0), 0u);
    EXPECT_EQ(text.find("\n69 : "), std::string::npos);
    EXPECT_NE(text.find("\n119 : line 119"), std::string::npos);
    // Only the label is cut to fifty lines; the list keeps them all.
    EXPECT_EQ(console->StringList.size(), 120u);
    UGUIConsole::Clear();
    EXPECT_EQ(label->text(), "");
}

TEST_F(Console, WhileDisabledOnlyThePlatformLogGetsLines) {
    UGUIConsole::Print("before");
    UGUIConsole::ChangeState();
    engine::Log::Capture capture;
    UGUIConsole::Print("hidden");
    EXPECT_TRUE(capture.Contains("hidden"));
    EXPECT_EQ(label->text(), "");
    UGUIConsole::ChangeState();
    EXPECT_EQ(label->text(), "");  // on again, it starts empty
    UGUIConsole::Print("after");
    // Numbering restarts too: "before" had taken index 0 and was dropped by the toggling.
    EXPECT_EQ(label->text(), "\n0 : after");
}

TEST_F(Console, ShowsWhatTheLogWritesInOrderWithItsPrints) {
    MyDebug::SetSwitch([] { return true; });
    struct Step {
        const char* what;
        std::function<void()> act;
        bool frame;  // a frame runs after the step
        const char* label;
    };
    // The steps build on each other, so their order matters. The second runs no frame, yet expects
    // the warning at 1 and the print at 2: a print may not overtake an earlier log line. "while
    // off" never appears, even after the console is on again.
    for (const Step& step : std::vector<Step>{
             {"a switched game line", [] { MyDebug::Log("loaded level 3"); }, true, "\n0 : loaded level 3"},
             {"a warning and a print", [] { MyDebug::LogWarning("disk slow"); UGUIConsole::Print("printed"); }, false,
              "\n0 : loaded level 3\n1 : [MyDebug.LogWarning] disk slow\n2 : printed"},
             {"debug lines stay off", [] { engine::Log::Debug("trace"); }, true,
              "\n0 : loaded level 3\n1 : [MyDebug.LogWarning] disk slow\n2 : printed"},
             {"switched off", [] { UGUIConsole::ChangeState(); MyDebug::LogError("while off"); }, true, ""},
             {"on again", [] { UGUIConsole::ChangeState(); engine::Log::Error("broken file"); }, true,
              "\n0 : broken file"},
         }) {
        step.act();
        if (step.frame) app.Step(1.0f / 60.0f);
        EXPECT_EQ(label->text(), step.label) << step.what;
    }
    // The list holds the text without its index; one entry shows that a logged line is not taken
    // in twice.
    EXPECT_EQ(std::count(console->StringList.begin(), console->StringList.end(), "broken file"), 1);
    MyDebug::SetSwitch([] { return false; });
    MyDebug::Log("switched off in the record");
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(label->text(), "\n0 : broken file");
    // The switch is set through a static call, so the test's lambda is removed rather than left
    // for later tests.
    MyDebug::SetSwitch(nullptr);
    // Gone with its object, the console hears nothing more and nothing breaks.
    engine::DestroyImmediate(&console->gameObject());
    // From here only static calls are made, covering the log, a direct print and the following
    // frame.
    MyDebug::LogWarning("after");
    UGUIConsole::Print("after");
    app.Step(1.0f / 60.0f);
}

}  // namespace
