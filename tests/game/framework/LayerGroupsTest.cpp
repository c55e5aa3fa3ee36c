// Screen layers, destroy groups, hide groups and the self-removing click shield.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/OnClickShield.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Raises named groups on a static event bus and checks in a live scene which objects react. A
// marker component puts a callback on the bus under its group's name when it is created, and
// raising the group calls it: destroy markers queue their object for the end of the frame, hide
// markers switch listed objects on or off. The layer tests check that creating a LayerControl
// fills static references to its nodes. Bus, layers and game clock are static and outlive a test's
// scene, so the tests reset what they use.
class Groups : public ::testing::Test {
protected:
    void SetUp() override {
        DispathMethod::ResetForTests();
        LayerControl::ResetLayers();
    }
    void TearDown() override { LayerControl::ResetLayers(); }

    // A marker as a template builds it: fields set while the object is inactive, then
    // activated, so its creation hooks see the content's group.
    template <class M, class E>
    M* Marker(const std::string& name, E group, engine::Transform* parent = nullptr) {
        GameObject* go = app.scene().CreateObject(name, parent);
        go->SetActive(false);
        auto* m = go->AddComponent<M>();
        m->m_Event = group;
        // The creation hooks run only if the parents are active too, so a test that wants a marker
        // under a hidden parent hides that parent after this call.
        go->SetActive(true);
        return m;
    }

    engine::Application app{"Game"};
};

// --- layers -----------------------------------------------------------------------------

TEST_F(Groups, CreatedLayersArePublishedUnderTheirNames) {
    GameObject* root = app.scene().CreateObject("Game");
    LayerControl* control = LayerControl::Static_CreateLayers(&root->transform());
    ASSERT_NE(control, nullptr);
    engine::Transform& holder = control->transform();
    EXPECT_EQ(holder.parent(), &root->transform());
    // A wrong count ends the test here, before GetChild(i) can be asked for a child that does not
    // exist.
    ASSERT_EQ(holder.childCount(), 16u);
    const auto& layers = LayerControl::Layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerControl::LayerSlot& slot = layers[i];
        engine::Transform* node = slot.shared->get();
        ASSERT_NE(node, nullptr) << slot.name;
        EXPECT_EQ(node->gameObject().name(), slot.name);
        EXPECT_EQ(node, holder.GetChild(i)) << slot.name;
        // slot.node is a pointer to a LayerControl field, so one node is reached three ways: as
        // the holder's child, through the static reference and through the component's own field.
        EXPECT_EQ(*slot.shared, control->*slot.node) << slot.name;
        EXPECT_TRUE(node->gameObject().activeInHierarchy()) << slot.name;
    }
    // Spot checks that the table ties each field to the node of the same name.
    EXPECT_EQ(LayerControl::Buildings->gameObject().name(), "Buildings");
    EXPECT_EQ(LayerControl::LayerWindowUI->gameObject().name(), "LayerWindowUI");
    EXPECT_EQ(LayerControl::UIEffect.get(), control->m_UIEffect.get());
}

TEST_F(Groups, ContentSetNodesAreCopiedWhenTheComponentIsCreated) {
    GameObject* soldiers = app.scene().CreateObject("Soldiers here");
    GameObject* holder = app.scene().CreateObject("Start");
    // Kept inactive so that m_Human is already set when the activation below creates the component
    // and publishes its fields.
    holder->SetActive(false);
    auto* control = holder->AddComponent<LayerControl>();
    control->m_Human = &soldiers->transform();
    EXPECT_FALSE(LayerControl::Human);  // nothing published before creation
    holder->SetActive(true);
    EXPECT_EQ(LayerControl::Human.get(), &soldiers->transform());
    EXPECT_FALSE(LayerControl::Map);  // a node the content left empty stays none
    engine::DestroyImmediate(soldiers);
    EXPECT_FALSE(LayerControl::Human);  // a destroyed layer reads as none, never dangles
}

// --- destroy groups ---------------------------------------------------------------------

TEST(DestoryEventNames, AreTheEnumeratorNames) {
    // The value 7 has no enumerator, so its name is expected to be the plain number "7".
    const std::pair<DestoryEvent, const char*> cases[] = {
        {DestoryEvent::none, "none"},           {DestoryEvent::重启销毁, "重启销毁"},
        {DestoryEvent::EntryGame, "EntryGame"}, {DestoryEvent::EntryMain, "EntryMain"},
        {DestoryEvent::GuideFinger, "GuideFinger"}, {static_cast<DestoryEvent>(7), "7"},
    };
    for (const auto& [event, name] : cases) EXPECT_EQ(DestoryManager::EventName(event), name);
    EXPECT_EQ(static_cast<int>(DestoryEvent::重启销毁), 2);
    EXPECT_EQ(static_cast<int>(DestoryEvent::GuideFinger), 5);
}

TEST_F(Groups, RaisingAGroupDestroysItsMarkersIncludingInactiveOnesAndNoOthers) {
    GameObject* layer = app.scene().CreateObject("Effect");
    auto* active = Marker<DestoryManager>("finger", DestoryEvent::EntryGame, &layer->transform());
    GameObject* below = app.scene().CreateObject("child", &active->transform());
    auto* inactive = Marker<DestoryManager>("hidden", DestoryEvent::EntryGame);
    inactive->gameObject().SetActive(false);  // registered while active, then hidden (a pooled object)
    GameObject* hiddenParent = app.scene().CreateObject("hidden parent");
    auto* underHidden = Marker<DestoryManager>("under hidden", DestoryEvent::EntryGame, &hiddenParent->transform());
    hiddenParent->SetActive(false);
    auto* other = Marker<DestoryManager>("other group", DestoryEvent::EntryMain);
    auto* unset = Marker<DestoryManager>("default group", DestoryEvent::none);

    // Never active, so never created: not registered, not destroyed.
    GameObject* neverShown = app.scene().CreateObject("never shown");
    // AddComponent on an inactive object does not run the creation hooks, so this marker never
    // reaches the bus even though its group is the one raised.
    neverShown->SetActive(false);
    neverShown->AddComponent<DestoryManager>()->m_Event = DestoryEvent::EntryGame;

    // Weak references are taken now because the raw pointers to destroyed objects must not be used
    // after the Step, while a Ref then simply tests false.
    const Ref<GameObject> a = &active->gameObject(), b = below, c = &inactive->gameObject(),
                          d = &underHidden->gameObject(), e = &other->gameObject(), f = &unset->gameObject(),
                          g = neverShown;
    // After the Step this delegate is only compared with the bus entries, never called, since its
    // target is gone by then.
    const MethodDelgate activeHandler(active, &DestoryManager::MyDestroy);  // built while alive
    // Raising only queues the four EntryGame markers that were created; the objects go when
    // app.Step() finishes the frame.
    DestoryManager::DispathEvent(DestoryEvent::EntryGame);
    DestoryManager::DispathEvent(DestoryEvent::EntryGame);  // twice in a frame is harmless
    EXPECT_TRUE(a);  // queued: usable until the end of the frame
    app.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_FALSE(d);
    EXPECT_TRUE(e);
    EXPECT_TRUE(f);
    EXPECT_TRUE(g);
    EXPECT_TRUE(hiddenParent && layer);  // only the marker's own object goes
    EXPECT_FALSE(DispathMethod::hasFun("EntryGame", activeHandler));
}

TEST_F(Groups, DestroyMarkerRegistrationRules) {
    auto* restart = Marker<DestoryManager>("restart", DestoryEvent::重启销毁);
    // A second delegate built from the same object and method equals the one the marker
    // registered, which is what lets hasFun find it.
    const MethodDelgate handler(restart, &DestoryManager::MyDestroy);
    EXPECT_TRUE(restart->isregisterEvent);
    EXPECT_TRUE(DispathMethod::hasFun("重启销毁", handler));
    // Removing clears the flag together with the bus entry; with the flag still set, the
    // RegistEvent below would do nothing.
    restart->RemoveEvent();
    EXPECT_FALSE(restart->isregisterEvent);
    EXPECT_FALSE(DispathMethod::hasFun("重启销毁", handler));
    restart->RegistEvent();
    EXPECT_TRUE(DispathMethod::hasFun("重启销毁", handler));

    // With the flag already set, registration is skipped: the flag, not the bus, decides.
    auto* flagged = Marker<DestoryManager>("flagged", DestoryEvent::GuideFinger);
    flagged->RemoveEvent();
    // Set by hand to make flag and bus disagree: the handler is off the bus, yet the flag claims
    // it is on.
    flagged->isregisterEvent = true;
    flagged->RegistEvent();
    EXPECT_FALSE(DispathMethod::hasFun("GuideFinger", MethodDelgate(flagged, &DestoryManager::MyDestroy)));

    auto* unset = Marker<DestoryManager>("default", DestoryEvent::none);
    EXPECT_FALSE(unset->isregisterEvent);
    EXPECT_FALSE(DispathMethod::hasFun("none"));
    const Ref<GameObject> kept = &unset->gameObject();
    // Group none is skipped at registration, so this raise finds no handler and the object
    // survives the Step.
    DestoryManager::DispathEvent(DestoryEvent::none);
    app.Step();
    EXPECT_TRUE(kept);
}

TEST_F(Groups, DestroyedMarkerLeavesTheBus) {
    auto* m = Marker<DestoryManager>("m", DestoryEvent::EntryMain);
    const MethodDelgate handler(m, &DestoryManager::MyDestroy);
    // Destroys at once instead of at the end of the frame, so the handler must be off the bus by
    // the next line.
    engine::DestroyImmediate(&m->gameObject());
    EXPECT_FALSE(DispathMethod::hasFun("EntryMain", handler));
    DestoryManager::DispathEvent(DestoryEvent::EntryMain);  // nothing left to call
}

// --- hide groups ------------------------------------------------------------------------

TEST(HideEventNames, AreTheEnumeratorNames) {
    const std::pair<HideEvent, const char*> cases[] = {
        {HideEvent::HideEnent_default, "HideEnent_default"}, {HideEvent::Hide3DObject, "Hide3DObject"},
        {HideEvent::Gold, "Gold"}, {HideEvent::Logo, "Logo"}, {static_cast<HideEvent>(9), "9"}};
    for (const auto& [event, name] : cases) EXPECT_EQ(HideObjectManager::EventName(event), name);
}

TEST_F(Groups, HideGroupShowsTheListAndHidesTheInversionAndBack) {
    GameObject* shown = app.scene().CreateObject("city");
    GameObject* gone = app.scene().CreateObject("destroyed meanwhile");
    GameObject* hidden = app.scene().CreateObject("menu");
    GameObject* logo = app.scene().CreateObject("logo");
    auto* m = Marker<HideObjectManager>("marker", HideEvent::Hide3DObject);
    // The lists are filled after the marker has registered; this works because the callback reads
    // them when the group is raised. The null entry and the one destroyed below must both be
    // skipped.
    m->m_List = {shown, gone, nullptr};
    m->m_ListInversion = {hidden};
    auto* otherGroup = Marker<HideObjectManager>("logo marker", HideEvent::Logo);
    otherGroup->m_List = {logo};
    // Starts hidden so that raising with true has a visible effect on it.
    shown->SetActive(false);
    engine::DestroyImmediate(gone);

    // True shows m_List and hides m_ListInversion; false does the reverse.
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(logo->activeSelf());  // other groups are left alone
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, false);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(Groups, TwoMarkersOfOneGroupTheLaterRegisteredDecides) {
    for (bool listFirst : {true, false}) {
        // Markers of the previous round are still in the scene, so the bus is emptied to let a
        // raise reach only this round's two.
        DispathMethod::ResetForTests();
        GameObject* a = app.scene().CreateObject("A");
        auto* first = Marker<HideObjectManager>("first", HideEvent::Gold);
        auto* second = Marker<HideObjectManager>("second", HideEvent::Gold);
        (listFirst ? first->m_List : first->m_ListInversion) = {a};
        (listFirst ? second->m_ListInversion : second->m_List) = {a};
        // With listFirst true, the first marker shows A and the second then hides it, so A ends
        // hidden; with listFirst false the order of effects is reversed.
        HideObjectManager::DispathEvent(HideEvent::Gold, true);
        // The second marker's callback runs last: it hides A when it lists A inverted.
        EXPECT_EQ(a->activeSelf(), !listFirst) << "A listed first in " << (listFirst ? "m_List" : "m_ListInversion");
        // False turns both effects around: with listFirst true, the first marker hides A and the
        // second shows it, so A ends active.
        HideObjectManager::DispathEvent(HideEvent::Gold, false);
        EXPECT_EQ(a->activeSelf(), listFirst);
    }
}

TEST_F(Groups, InactiveHideMarkerStillReactsAndDefaultNeverRegisters) {
    GameObject* target = app.scene().CreateObject("gold panel");
    auto* pooled = Marker<HideObjectManager>("pooled", HideEvent::Gold);
    pooled->m_List = {target};
    // Deactivating does not take a marker off the bus, so the raise below still reaches it.
    pooled->gameObject().SetActive(false);
    auto* unset = Marker<HideObjectManager>("default", HideEvent::HideEnent_default);
    unset->m_List = {target};
    EXPECT_FALSE(unset->isregisterEvent);
    EXPECT_FALSE(DispathMethod::hasFun("HideEnent_default"));

    HideObjectManager::DispathEvent(HideEvent::Gold, false);
    EXPECT_FALSE(target->activeSelf());
    // The target is hidden by now, and true would show it if the default marker had registered, so
    // its staying hidden proves that no callback ran.
    HideObjectManager::DispathEvent(HideEvent::HideEnent_default, true);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(Groups, HideArgumentThatIsNotABoolIsLoggedAndIgnored) {
    GameObject* target = app.scene().CreateObject("target");
    auto* m = Marker<HideObjectManager>("m", HideEvent::Logo);
    m->m_List = {target};
    engine::Log::Capture capture;
    // std::any(0) holds an int, and a std::any does not convert, so 0 is not read as false. The
    // raise without an argument is logged as well, which makes the count 2.
    DispathMethod::dispathEvent("Logo", std::any(0));
    DispathMethod::dispathEvent("Logo");
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(capture.Count("is not a bool"), 2u);
}

// --- click shield -----------------------------------------------------------------------

TEST_F(Groups, ClickShieldGoesAfterItsDelayOfGameTime) {
    // The clock and its scale are static, so they are reset before the test and again at its end,
    // or a changed scale could leak into other tests.
    engine::Time::Reset();
    GameObject* shield = app.scene().CreateObject("Shield");
    const Ref<GameObject> ref = shield;
    shield->AddComponent<OnClickShield>()->Dur(0.5f);
    engine::Time::SetTimeScale(0.0f);
    // Sixty frames of 0.1 s are 6 s of real time, but at scale 0 they add nothing to the 0.5 s
    // delay.
    app.StepFrames(60, 0.1f);  // a paused game keeps its shield
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    // Four frames make 0.4 s, still short of 0.5 s.
    app.StepFrames(4, 0.1f);
    EXPECT_TRUE(ref);
    // Two more frames make 0.6 s; stopping after one would land on the 0.5 s edge, where float
    // rounding could decide the result.
    app.StepFrames(2, 0.1f);
    EXPECT_FALSE(ref);
    engine::Time::Reset();
}

}  // namespace
