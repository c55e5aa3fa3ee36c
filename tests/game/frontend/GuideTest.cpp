// The tutorial on the shipped templates: a sheet runs step by step and ends at the first
// missing number; hints wait in unscaled time and freeze the battle until continued;
// continues are heard only while a step waits; obstacles go by their list positions; any
// capture or cut ends the finger's step; an unknown kind rests quietly; markers of a
// building behind the camera lie far off screen; the run follows the level counter.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/LocalKey.h"
#include "game/util/CommonFunction.h"
#include "game/battle/CityFun.h"
#include "game/frontend/GuideBtnContinue.h"
#include "game/frontend/PanelGame.h"
#include "game/input/InputHooks.h"
#include "game/battle/BattleAutomation.h"
#include "tests/game/frontend/LookFixture.h"

namespace {

using looktest::LookFixture;

Guide01Info Step(int id, const std::string& kind, float delay = 0.0f, std::vector<int> obstacles = {},
                 const std::string& templ = "PanelGuide01", std::vector<int> finger = {}) {
    Guide01Info row;
    row.m_Id = id;
    row.m_type = kind;
    row.m_delay = delay;
    row.m_obstacles = std::move(obstacles);
    row.m_template = templ;
    row.m_buildingFinger = std::move(finger);
    return row;
}

class Guide : public LookFixture {
  protected:
    GuideControl* Run(const std::vector<Guide01Info>& steps) {
        Guide01Info::Sheet sheet;
        for (const Guide01Info& s : steps) sheet.Set(s.m_Id, s);
        GuideControl* guide = GuideControl::Create();
        EXPECT_NE(guide, nullptr);
        guide->SetInit(sheet);
        EXPECT_EQ(guide->m_index, 1);
        guide->SetInfo(1);
        return guide;
    }
    // Held by Ref: an ended controller is freed at the end of its frame.
    static bool Ended(const engine::Ref<GuideControl>& guide) {
        return !guide || guide->gameObject().IsDestroyQueued();
    }
    // Seconds of real time, in frames of 1/60.
    void Seconds(float s) { app->StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void Continue() { DispathMethod::dispathNullParamEvent(GuideControl::EventContinue); }
};

const char* const kPanel = GuideControl::kPanel;
const char* const kSwipe = GuideControl::kSwipe;
const char* const kFinger = GuideControl::kFinger;
const char* const kObstacles = GuideControl::kObstacles;

TEST_F(Guide, ASheetWithSteps124EndsAfterStep2) {
    engine::Ref<GuideControl> guide = Run({Step(1, kObstacles), Step(2, kSwipe), Step(4, kPanel)});
    EXPECT_EQ(guide->m_info.m_Id, 2) << "the obstacle step goes on by itself";
    EXPECT_TRUE(PanelFinger2::go);
    Continue();
    EXPECT_TRUE(Ended(guide));
    app->StepFrames(2);
    EXPECT_TRUE(Windows("PanelGuide01").empty()) << "step 4 never runs";
    Continue();  // nobody listens any more
    app->StepFrames(2);
    EXPECT_TRUE(Windows("PanelGuide01").empty());
    EXPECT_TRUE(PanelFinger2::go) << "the end leaves the overlays to the menu";
}

TEST_F(Guide, AHintShowsAfterItsDelayInRealTimeAndHoldsTheBattleFrozenUntilContinued) {
    engine::Ref<GuideControl> guide = Run({Step(1, kPanel, 1.5f), Step(2, kSwipe)});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Time::SetTimeScale(0.0f);  // frozen by something else meanwhile
    Seconds(1.4f);
    EXPECT_TRUE(Windows("PanelGuide01").empty());
    Continue();  // a capture during the delay: not listened to yet
    EXPECT_EQ(guide->m_info.m_Id, 1);
    Seconds(0.2f);
    ASSERT_EQ(Windows("PanelGuide01").size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "frozen until the button";
    EXPECT_EQ(guide->m_info.m_Id, 1);
    auto* button = Windows("PanelGuide01")[0]->GetComponent<GuideBtnContinue>();
    ASSERT_NE(button, nullptr);
    BattleAutomation::ClearSounds();
    button->Btn_Continue();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(guide->m_info.m_Id, 2);
    EXPECT_TRUE(PanelFinger2::go);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Button"});
    app->Step();
    EXPECT_TRUE(Windows("PanelGuide01").empty());
}

// One card at a time: no pause over a hint, and a hint that falls due during a pause
// shows once the pause is over.
TEST_F(Guide, AHintAndThePauseAreNeverUpTogether) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    GuideControl::EndAll();  // the level's own tutorial
    PanelGame* game = PanelGame::Create();
    ASSERT_NE(game, nullptr);
    game->SetInit();
    engine::Ref<GuideControl> guide = Run({Step(1, kPanel), Step(2, kPanel, 0.5f), Step(3, kSwipe)});
    ASSERT_TRUE(GuideControl::IsHintShown());
    game->Btn_Pause();
    engine::Input::QueueKey(engine::KeyCode::Escape, true);  // the back key, for one frame
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    engine::Input::NewFrame();
    app->Step();
    engine::Input::NewFrame();
    EXPECT_FALSE(PanelGame::IsPaused()) << "the hint has stopped the battle already";
    EXPECT_FALSE(game->m_PauseCover->activeSelf());

    Windows("PanelGuide01")[0]->GetComponent<GuideBtnContinue>()->Btn_Continue();
    app->Step();
    game->Btn_Pause();
    ASSERT_TRUE(PanelGame::IsPaused());
    Seconds(1.0f);  // the next hint's half second passes under the pause
    EXPECT_FALSE(GuideControl::IsHintShown());
    EXPECT_TRUE(Windows("PanelGuide01").empty());
    EXPECT_TRUE(game->m_PauseCover->activeSelf());
    game->Btn_Resume();
    app->Step();
    EXPECT_FALSE(game->m_PauseCover->activeSelf());
    EXPECT_TRUE(GuideControl::IsHintShown());
    EXPECT_EQ(guide->m_info.m_Id, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the hint holds the battle";
}

TEST_F(Guide, AHintWithoutDelayShowsAtOnce) {
    Run({Step(1, kPanel, 0.0f)});
    EXPECT_EQ(Windows("PanelGuide01").size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Guide, AHintWhosePanelCannotBeMadeIsSkippedRatherThanFreezingTheBattle) {
    engine::Log::Capture log;
    engine::Ref<GuideControl> guide = Run({Step(1, kPanel, 0.0f, {}, "PanelNoSuchHint"), Step(2, kSwipe)});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(guide->m_info.m_Id, 2);
    EXPECT_TRUE(PanelFinger2::go);
}

TEST_F(Guide, ObstaclesGoByTheirPlaceInTheShrinkingList) {
    struct Case {
        std::vector<int> positions;
        std::vector<int> left;  // positions, in the original list, of those left
    };
    const Case cases[] = {{{0, 0}, {2}}, {{5}, {0, 1, 2}}, {{2, 0}, {1}}, {{1, 1}, {0}}, {{-1}, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.positions));
        ASSERT_TRUE(CityFun::LoadLevel(5));
        const auto before = Data::Instance().m_itemObstacles;
        ASSERT_EQ(before.size(), 3u);
        engine::Ref<GuideControl> guide = Run({Step(1, kObstacles, 0.5f, c.positions), Step(2, kSwipe)});
        Seconds(0.4f);
        EXPECT_EQ(Data::Instance().m_itemObstacles.size(), 3u) << "not before its delay";
        Seconds(0.2f);
        std::vector<engine::Ref<ItemObstacles>> expected;
        for (int i : c.left) expected.push_back(before[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Data::Instance().m_itemObstacles, expected);
        EXPECT_EQ(guide->m_info.m_Id, 2) << "advances whatever it removed";
        GuideControl::EndAll();
        app->Step();
    }
}

TEST_F(Guide, TwoObstacleStepsInARowBothRun) {
    ASSERT_TRUE(CityFun::LoadLevel(5));
    engine::Ref<GuideControl> guide = Run({Step(1, kObstacles, 0.5f, {0}), Step(2, kObstacles, 0.5f, {0})});
    Seconds(0.6f);
    EXPECT_EQ(Data::Instance().m_itemObstacles.size(), 2u);
    Seconds(0.6f);
    EXPECT_EQ(Data::Instance().m_itemObstacles.size(), 1u) << "the second delayed call survived the first";
    EXPECT_TRUE(Ended(guide));
}

TEST_F(Guide, AnyCaptureEndsTheDragStepAndACutTheSwipeStep) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    engine::Ref<GuideControl> guide = Run({Step(1, kFinger, 0, {}, "", {1, 2}), Step(2, kSwipe), Step(3, kPanel)});
    ASSERT_TRUE(PanelFinger::go);
    auto* finger = PanelFinger::go->GetComponent<PanelFinger>();
    EXPECT_EQ(finger->_start.get(), Data::Instance().GetBuildingsById(1));
    EXPECT_EQ(finger->_end.get(), Data::Instance().GetBuildingsById(2));
    // Building 3, not the one pointed at, passes to the player.
    Data::Instance().GetBuildingsById(3)->info()->Set_m_team(1);
    EXPECT_EQ(guide->m_info.m_Id, 2);
    EXPECT_FALSE(PanelFinger::go);
    ASSERT_TRUE(PanelFinger2::go);
    // The player's swipe cuts a link: what the cutting trail does.
    Continue();
    InputHooks::DestroyGuideFinger2();
    EXPECT_FALSE(PanelFinger2::go);
    EXPECT_EQ(guide->m_info.m_Id, 3);
}

TEST_F(Guide, AStepKindItDoesNotKnowStopsTheTutorialQuietly) {
    engine::Log::Capture log;
    engine::Ref<GuideControl> guide = Run({Step(1, "跳舞"), Step(2, kPanel)});
    Continue();
    Seconds(1.0f);
    EXPECT_FALSE(Ended(guide));
    EXPECT_EQ(guide->m_info.m_Id, 1);
    EXPECT_TRUE(Windows("PanelGuide01").empty());
    for (const auto& line : log.lines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(Guide, TheMenusDestroyEventEndsTheRunAndLeavesTheFingers) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    engine::Ref<GuideControl> guide = Run({Step(1, kFinger, 0, {}, "", {1, 2})});
    DispathMethod::dispathNullParamEvent(GuideControl::EventDestory);
    EXPECT_TRUE(Ended(guide));
    EXPECT_TRUE(PanelFinger::go);
}

TEST_F(Guide, TheDragMarkersFollowTheBuildingsOnScreenAndLieFarOffBehindTheCamera) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    Run({Step(1, kFinger, 0, {}, "", {1, 2})});
    auto* finger = PanelFinger::go->GetComponent<PanelFinger>();
    ItemBuilding* from = Data::Instance().GetBuildingsById(1);
    const glm::vec3 p = CommonFunction::Pos3DToScreenPosition(&from->transform());
    EXPECT_EQ(finger->m_start->anchoredPosition(), glm::vec2(p.x, p.y));
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 1080.0f);
    // The building stands behind the camera: the next placement (every 3 s) puts its
    // marker far off.
    const engine::Transform& camera = engine::Camera::main()->transform();
    from->transform().SetPosition(camera.position() - camera.forward() * 5.0f);
    Seconds(3.1f);
    EXPECT_EQ(std::abs(finger->m_start->anchoredPosition().x), 1000000.0f);
}

// On every screen shape the markers stand on their buildings' pixels: on a 3:4 screen the
// interface is wider than 1080 units, and the markers' units are the interface's.
TEST_F(Guide, TheDragMarkersStandOnTheBuildingsPixelsOnEveryScreen) {
    ASSERT_TRUE(CityFun::LoadLevel(1));
    Run({Step(1, kFinger, 0, {}, "", {1, 2})});
    auto* finger = PanelFinger::go->GetComponent<PanelFinger>();
    ItemBuilding* from = Data::Instance().GetBuildingsById(1);
    const struct {
        int w, h;
    } sizes[] = {{1080, 1920}, {1080, 2340}, {1440, 1920}, {720, 960}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::Screen::SetSize(s.w, s.h);
        Seconds(3.1f);  // the next placement
        const glm::vec3 pixel = engine::Camera::main()->WorldToScreenPoint(from->transform().position());
        const engine::ScreenRect marker =
            static_cast<const engine::RectTransform&>(finger->m_start->transform()).GetScreenRect();
        EXPECT_NEAR(marker.center().x, pixel.x, 1.5f);
        EXPECT_NEAR(marker.center().y, pixel.y, 1.5f);
    }
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(Guide, TheTutorialFollowsTheLevelCounterNotTheCityShown) {
    BattleHooks::StartGuide = &GuideControl::StartGuide;
    struct Case {
        int counter;
        int city;
        bool done;
        const char* firstTemplate;  // none: no run
    };
    const Case cases[] = {{1, 1, false, "PanelGuide01"},
                          {2, 1, false, "PanelGuide03"},  // a won city replayed: the next level's
                          {2, 2, true, nullptr},
                          {3, 3, false, "PanelGuide06"},
                          {4, 4, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        GuideControl::EndAll();
        app->Step();
        Data::Instance().SetNewLevel(c.counter);
        LocalData::SetBool(std::string(LocalKey::IsGuideLevel) + std::to_string(c.counter), !c.done);
        ASSERT_TRUE(CityFun::LoadLevel(c.city));
        engine::Ref<GuideControl> guide = GuideControl::live;
        if (!c.firstTemplate) {
            EXPECT_TRUE(Ended(guide));
            continue;
        }
        ASSERT_FALSE(Ended(guide));
        EXPECT_EQ(guide->m_info.m_template, c.firstTemplate);
        // Loading again ends the first run: one runs per city load.
        ASSERT_TRUE(CityFun::LoadLevel(c.city));
        EXPECT_TRUE(Ended(guide));
        EXPECT_FALSE(Ended(GuideControl::live));
    }
}

}  // namespace
