// The developer overlay: the button grid's metrics and actions, the frame-rate read-out,
// the developer gesture, and the components registered by the names the launcher uses.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"
#include "game/battle/Data.h"
#include "game/devtools/DevAssistantGUI.h"
#include "game/devtools/DeveloperModel.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/devtools/ShowFPS.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "tests/game/devtools/DevtoolsFixture.h"

namespace {

using devtoolstest::DevtoolsFixture;

// Runs the developer tools headless, stepping frames by hand, and checks their public fields, the
// buttons they draw and the events they raise. Components are put on fresh game objects, and a
// frame is run so that they start before the tests rely on them. Much of the state outlives a
// test's objects: the time scale, the stored level number and DeveloperModel::isLoading are
// static. A test therefore sets what it depends on first, and the gesture tests set isLoading to
// true again at their end.
class DevOverlay : public DevtoolsFixture {};

TEST_F(DevOverlay, TheLauncherFindsEveryComponentByName) {
    // EXPECT rather than ASSERT, so one missing name does not hide the others; the name is printed
    // with the failure.
    for (const char* name : {"ShowFPS", "DevAssistantGUI", "Dev", "DeveloperModel", "PanelLevelBtn", "ItemLoadLevelBtn",
                             "LoopPool", "LoopPoolTest", "ItemLoopPoolTest"})
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(DevOverlay, TheGridOfAPhoneScreenAndItsButtons) {
    // The size is set before the component exists, so its metrics come from this screen: a cell is
    // 1080 / 4 = 270 by 1920 / 24 = 80, and a button is 4 less each way, 266 by 76.
    engine::Screen::SetSize(1080, 1920);
    auto* gui = engine::GameObject::Create("DevAssistantGUI")->AddComponent<DevAssistantGUI>();
    Frames(1);
    EXPECT_EQ(gui->x, 270);
    EXPECT_EQ(gui->y, 80);
    EXPECT_EQ(gui->w, 266);
    EXPECT_EQ(gui->h, 76);
    EXPECT_EQ(gui->fontStyle.fontSize, 28);
    // Cells are counted along rows of four: cell 4 opens the second row at left 0, top 80, and
    // cell 13 is in column 13 % 4 = 1, so its left is 270.
    const auto speed = gui->CellAt(4);
    EXPECT_EQ(speed.left, 0);
    EXPECT_EQ(speed.top, 80);
    EXPECT_EQ(gui->CellAt(13).left, 270);
    // Hidden, only the switch; switched, the speeds from the second row.
    ASSERT_EQ(gui->drawn().size(), 1u);
    EXPECT_EQ(gui->drawn()[0], std::make_pair(0, std::string("开关")));
    ASSERT_TRUE(gui->Press("开关"));
    Frames(2);
    EXPECT_FALSE(gui->isHide);
    // An ASSERT, because entries up to 9 are indexed below. The speeds run from entry 1 in cell 4
    // to entry 8 in cell 11.
    ASSERT_GE(gui->drawn().size(), 11u);
    EXPECT_EQ(gui->drawn()[1], std::make_pair(4, std::string("1倍速")));
    EXPECT_EQ(gui->drawn()[8], std::make_pair(11, std::string("0.01倍速")));
    EXPECT_EQ(gui->drawn()[9].first, 12);
    ASSERT_TRUE(gui->Press("0.25倍速"));
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    // The time scale is static, so a quarter speed left here would carry over into the frames
    // below.
    engine::Time::SetTimeScale(1.0f);
    // The editor opens from the overlay.
    ASSERT_TRUE(gui->Press("关卡编辑"));
    Frames(3);
    EXPECT_NE(PanelLevelBtn::Current(), nullptr);
}

TEST_F(DevOverlay, TheLevelCounterButtons) {
    Data& data = Data::Instance();
    LocalData::SetInt(LocalKey::NewLevel, 1);
    DevAssistantGUI::LevelMinus();
    // The fallback of -5 tells a stored 0 from a key that is missing.
    EXPECT_EQ(LocalData::GetInt(LocalKey::NewLevel, -5), 0) << "stored straight, past the property";
    for (int start : {0, 5, 41}) {
        LocalData::SetInt(LocalKey::NewLevel, start);
        DevAssistantGUI::LevelPlus();
        EXPECT_EQ(data.NewLevel(), start + 1);
    }
}

TEST_F(DevOverlay, TheFrameRateOfThirtyFramesInHalfASecondIsSixty) {
    auto* fps = engine::GameObject::Create("ShowFPS")->AddComponent<ShowFPS>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 144);
    Frames(1);  // starts, counting from its first frame
    fps->m_FrameUpdate = 0;
    fps->m_LastUpdateShowTime = engine::Time::realtimeSinceStartup();
    // Thirty steps add up to 0.50003 s; the extra microsecond a step keeps rounding from leaving
    // the sum just short of half a second. 30 / 0.50003 is about 59.996, within the 0.01 allowed
    // below.
    for (int i = 0; i < 30 && fps->m_FrameUpdate < 30; ++i) app->Step(0.5f / 30.0f + 1e-6f);
    EXPECT_NEAR(fps->m_FPS, 60.0f, 0.01f);
    EXPECT_EQ(fps->m_FrameUpdate, 0);
    EXPECT_EQ(fps->Text().substr(0, 5), "FPS: ");
}

struct Gesture {
    const char* name;
    std::vector<int> taps;     // 0 left, 1 right; -1 a pause of 6 s
    int shows;                 // "DeveloperModelShow" raised
};

class DeveloperGesture : public DevOverlay, public ::testing::WithParamInterface<Gesture> {};

// The delegate holds this object's address, so it has to be removed from the dispatcher before the
// counter goes out of scope.
struct Counter {
    int calls = 0;
    void On(const std::any&) { ++calls; }
};

TEST_P(DeveloperGesture, RaisesShowOnlyForTheKeyAfterTheFirstMatch) {
    const Gesture g = GetParam();
    DeveloperModel::isLoading = false;  // the run's first match is spent
    auto* model = engine::GameObject::Create("DeveloperModel")->AddComponent<DeveloperModel>();
    Counter shows;
    DispathMethod::registerEvent(DeveloperModel::Show, MethodDelgate(&shows, &Counter::On));
    Frames(1);
    for (int tap : g.taps) {
        if (tap < 0) {
            // Six steps of one second without a tap; the PauseInTheMiddle case expects the taps
            // made before them to be forgotten.
            for (int i = 0; i < 6; ++i) app->Step(1.0f);
        } else {
            tap == 0 ? model->OnLeft() : model->OnRight();
            Frames(1);
        }
    }
    EXPECT_EQ(shows.calls, g.shows);
    DispathMethod::removeEvent(DeveloperModel::Show, MethodDelgate(&shows, &Counter::On));
    DeveloperModel::isLoading = true;
}

// The key is left, left, right, right. KeyTwice shows that a finished match starts the sequence
// afresh, and WrongOrder has the same four taps in another order.
INSTANTIATE_TEST_SUITE_P(Taps, DeveloperGesture,
                         ::testing::Values(Gesture{"Key", {0, 0, 1, 1}, 1}, Gesture{"KeyTwice", {0, 0, 1, 1, 0, 0, 1, 1}, 2},
                                           Gesture{"PauseInTheMiddle", {0, 0, -1, 1, 1}, 0},
                                           Gesture{"WrongOrder", {0, 1, 0, 1}, 0}, Gesture{"Short", {0, 1, 1}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DevOverlay, TheFirstMatchOfARunOnlyClearsLoadingAndCloseToggles) {
    DeveloperModel::isLoading = true;
    auto* model = engine::GameObject::Create("DeveloperModel")->AddComponent<DeveloperModel>();
    Counter shows, hides;
    DispathMethod::registerEvent(DeveloperModel::Show, MethodDelgate(&shows, &Counter::On));
    DispathMethod::registerEvent(DeveloperModel::Hide, MethodDelgate(&hides, &Counter::On));
    Frames(1);
    // No frame runs before the checks, so the match has to be made inside the button handlers
    // themselves.
    for (int tap : {0, 0, 1, 1}) tap == 0 ? model->OnLeft() : model->OnRight();
    EXPECT_FALSE(DeveloperModel::isLoading);
    EXPECT_TRUE(model->state);
    EXPECT_EQ(shows.calls, 0);
    // The match left state true, so the first close raises Hide and the second raises Show.
    model->OnClose();
    EXPECT_EQ(hides.calls, 1);
    EXPECT_FALSE(model->state);
    model->OnClose();
    EXPECT_EQ(shows.calls, 1);
    EXPECT_TRUE(model->state);
    DispathMethod::removeEvent(DeveloperModel::Show, MethodDelgate(&shows, &Counter::On));
    DispathMethod::removeEvent(DeveloperModel::Hide, MethodDelgate(&hides, &Counter::On));
    DeveloperModel::isLoading = true;
}

}  // namespace
