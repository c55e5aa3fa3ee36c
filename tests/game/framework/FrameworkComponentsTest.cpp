// The framework's components built from a template: the start scene's layers and a
// destroy marker whose group comes with the content.
#include "game/framework/FrameworkComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/loop/Application.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"

namespace {

// Builds components from JSON templates in a live application. The layer slots and the bus are
// static, so they are reset for each test.
class FromTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        DispathMethod::ResetForTests();
        LayerControl::ResetLayers();
        // Must come before a template is loaded, since it makes the component types known by the
        // names the JSON uses. It runs again for each test.
        FrameworkComponents::Register();
    }
    // Runs before the app member is destroyed, so the shared slots do not keep pointing at layers
    // of a scene that is gone.
    void TearDown() override { LayerControl::ResetLayers(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
    // result is null, which is why callers assert on it before use.
    std::shared_ptr<const engine::Template> Load(const nlohmann::json& json) {
        auto t = engine::Template::FromJson("Prefabs/Test", "Test.json", json);
        EXPECT_TRUE(t) << t.error();
        return t.value_or(nullptr);
    }
    engine::Application app{"Game"};
};

// The fields and the child objects are both built from the slot table, so a slot added there is
// covered without a change here.
TEST_F(FromTemplate, StartSceneLayersArePublishedFromTheirReferences) {
    nlohmann::json fields = nlohmann::json::object();
    nlohmann::json children = nlohmann::json::array();
    for (const auto& slot : LayerControl::Layers()) {
        // References are paths below the template's root, "Nodes/" and the name; the root's own
        // name appears first in the scene path, as "Start/Nodes/".
        fields[std::string("m_") + slot.name] = {{"ref", std::string("Nodes/") + slot.name}};
        children.push_back({{"name", slot.name}});
    }
    // The additional pair of braces makes "components" and "children" arrays with one object in
    // them.
    const nlohmann::json json = {
        {"name", "Start"},
        {"components", {{{"type", "LayerControl"}, {"fields", fields}}}},
        {"children", {{{"name", "Nodes"}, {"children", children}}}}};
    auto t = Load(json);
    ASSERT_TRUE(t);
    engine::GameObject* start = t->Instantiate();
    ASSERT_NE(start, nullptr);
    // No frame has run: the slots are filled by Instantiate itself.
    for (const auto& slot : LayerControl::Layers()) {
        ASSERT_TRUE(*slot.shared) << slot.name;
        EXPECT_EQ((*slot.shared)->gameObject().Path(), std::string("Start/Nodes/") + slot.name);
    }
}

// The marker is registered as soon as it is instantiated, with the group number from the content;
// 5 answers to GuideFinger. The frame after the dispatch completes the destruction, and the Ref
// turns false.
TEST_F(FromTemplate, DestroyMarkerRegistersTheContentsGroup) {
    auto t = Load({{"name", "Finger"},
                   {"components", {{{"type", "DestoryManager"}, {"fields", {{"m_Event", 5}}}}}}});
    ASSERT_TRUE(t);
    const engine::Ref<engine::GameObject> finger = t->Instantiate();
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->GetComponent<DestoryManager>()->isregisterEvent);
    DestoryManager::DispathEvent(DestoryEvent::GuideFinger);
    app.Step();
    EXPECT_FALSE(finger);
}

TEST_F(FromTemplate, DelayedDestroyTakesItsTimeFromTheContent) {
    auto t = Load({{"name", "Puff"}, {"components", {{{"type", "DelayDestory"}, {"fields", {{"delay", 0.5}}}}}}});
    ASSERT_TRUE(t);
    const engine::Ref<engine::GameObject> puff = t->Instantiate();
    ASSERT_TRUE(puff);
    // The wait starts at the start pass of the first frame (game time 0.1); the default
    // delay of one second would keep the object past 1.1.
    app.Step(0.1f);
    app.Step(0.4f);
    // Game time is 0.5, so 0.4 of the 0.5 s has passed; after the next step it is 0.6.
    EXPECT_TRUE(puff);
    app.Step(0.2f);
    EXPECT_FALSE(puff);
}

// Objects in m_List take the flag of the event and those in m_ListInversion the opposite, so one
// event can swap two sets. Map starts inactive and must still be found by its reference.
TEST_F(FromTemplate, HideMarkerListsComeWithTheContent) {
    // Group 1 is Hide3DObject. A null item is kept as none and skipped.
    auto t = Load({{"name", "Menu"},
                   {"components",
                    {{{"type", "HideObjectManager"},
                      {"fields",
                       {{"m_Event", 1},
                        {"m_List", {{{"ref", "Map"}}, nullptr, {{"ref", "Map/Tower"}}}},
                        {"m_ListInversion", {{{"ref", "Logo"}}}}}}}}},
                   {"children", {{{"name", "Map"}, {"active", false}, {"children", {{{"name", "Tower"}}}}},
                                 {{"name", "Logo"}}}}});
    ASSERT_TRUE(t);
    engine::GameObject* menu = t->Instantiate();
    ASSERT_NE(menu, nullptr);
    auto* marker = menu->GetComponent<HideObjectManager>();
    ASSERT_EQ(marker->m_List.size(), 3u);
    // The references lead to the objects of this instance in the scene, not to anything in the
    // template, and keep the order of the content.
    EXPECT_EQ(marker->m_List[0].get(), app.scene().FindPath("Menu/Map"));
    EXPECT_FALSE(marker->m_List[1]);
    EXPECT_EQ(marker->m_List[2].get(), app.scene().FindPath("Menu/Map/Tower"));
    ASSERT_EQ(marker->m_ListInversion.size(), 1u);

    // The walk has to pass the empty second item to get through the list.
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, true);
    EXPECT_TRUE(app.scene().FindPath("Menu/Map")->activeSelf());
    EXPECT_FALSE(app.scene().FindPath("Menu/Logo")->activeSelf());
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, false);
    EXPECT_FALSE(app.scene().FindPath("Menu/Map")->activeSelf());
    EXPECT_TRUE(app.scene().FindPath("Menu/Logo")->activeSelf());

    // A list item that is not a reference, or a path the template does not have, refuses it.
    const auto notAReference = engine::Template::FromJson(
        "Prefabs/Bad", "Bad.json", {{"components", {{{"type", "HideObjectManager"}, {"fields", {{"m_List", {"Map"}}}}}}}});
    // Bad content is refused when the template is read, before anything is instantiated, and the
    // message names the field and component at fault.
    EXPECT_FALSE(notAReference);
    EXPECT_NE(notAReference.error().find("field \"m_List\" of HideObjectManager: expected an array of"), std::string::npos)
        << notAReference.error();
    const auto noSuchObject = engine::Template::FromJson(
        "Prefabs/Bad", "Bad.json",
        {{"components", {{{"type", "HideObjectManager"}, {"fields", {{"m_List", {{{"ref", "Nowhere"}}}}}}}}}});
    EXPECT_FALSE(noSuchObject);
    EXPECT_NE(noSuchObject.error().find("no object \"Nowhere\" in the template"), std::string::npos)
        << noSuchObject.error();
}

}  // namespace
