// Interface roots found by name and the canvas with its content areas.
#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "game/framework/UICanvas.h"
#include "game/framework/UIManager.h"

namespace {

using engine::GameObject;

class UIRoots : public ::testing::Test {
protected:
    void SetUp() override { UIManager::Dispose(); }
    void TearDown() override { UIManager::Dispose(); }
    engine::Application app{"Game"};
};

TEST_F(UIRoots, LookupsYieldNoneUntilTheRootsExistAndFollowReplacements) {
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.UIRoot(), nullptr);
    EXPECT_EQ(ui.Canvas(), nullptr);
    EXPECT_EQ(ui.FindRootObject(), nullptr);

    GameObject* root = app.scene().CreateObject("UI Root");
    GameObject* canvas = app.scene().CreateObject("Canvas", &root->transform());
    EXPECT_EQ(ui.UIRoot(), &root->transform());  // tried again after finding nothing
    EXPECT_EQ(ui.Canvas(), &canvas->transform());
    EXPECT_EQ(ui.FindRootObject(), canvas);

    // Cached: a second object of that name does not change the answer...
    GameObject* second = app.scene().CreateObject("Canvas");
    EXPECT_EQ(ui.Canvas(), &canvas->transform());
    // ...until the cached one is gone.
    engine::DestroyImmediate(canvas);
    EXPECT_EQ(ui.Canvas(), &second->transform());
    EXPECT_EQ(ui.FindRootObject(), second);
    EXPECT_EQ(ui.UIRoot(), &root->transform());
}

TEST_F(UIRoots, CanvasPublishesItselfAndFindsItsContentAreasAtAnyDepth) {
    EXPECT_EQ(UICanvas::instance(), nullptr);
    EXPECT_EQ(UICanvas::topCentent(), nullptr);
    GameObject* canvasObject = app.scene().CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<UICanvas>();
    EXPECT_EQ(UICanvas::instance(), canvas);
    EXPECT_EQ(UICanvas::transf(), &canvasObject->transform());

    GameObject* safe = app.scene().CreateObject("SafeArea", &canvasObject->transform());
    GameObject* top = app.scene().CreateObject("TopCentent", &safe->transform());
    top->SetActive(false);  // inactive areas are found too
    EXPECT_EQ(UICanvas::topCentent(), &top->transform());
    EXPECT_EQ(UICanvas::buttomCentent(), nullptr);
    GameObject* bottom = app.scene().CreateObject("BottomCentent", &canvasObject->transform());
    EXPECT_EQ(UICanvas::buttomCentent(), &bottom->transform());  // looked for again

    // An object of that name outside the canvas is not one of its areas.
    engine::DestroyImmediate(top);
    app.scene().CreateObject("TopCentent");
    EXPECT_EQ(UICanvas::topCentent(), nullptr);

    engine::DestroyImmediate(canvasObject);
    EXPECT_EQ(UICanvas::instance(), nullptr);
    EXPECT_EQ(UICanvas::transf(), nullptr);
    EXPECT_EQ(UICanvas::buttomCentent(), nullptr);
}

}  // namespace
