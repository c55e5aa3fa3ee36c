// The camera's views and glides: frame counts, the restart of a glide under way, angles
// blended as numbers, the tall-screen field of view, the view sets by level and map, and
// every shipped city whole on the phone screens the game serves.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/input/CameraView.h"
#include "game/input/InputHooks.h"
#include "tests/game/input/TouchFixture.h"

namespace {

using inputtest::TouchFixture;

// Puts known values into the battle camera's view component, raises view events on the bus and
// steps frames of a sixtieth of a second, then compares the camera's position, angles and field of
// view with the expected blend. The component reads the level, the map and the screen ratio from
// the shared Data singleton, so a test sets these before it raises the event. A glide takes up to
// 60 frames and one more to leave its loop, hence the many steps of 61. A new event raised before
// that only gets the frames left over.
class CameraViews : public TouchFixture {
  protected:
    // The base loads the battle camera, so it must run before Camera::main is asked for. A failed
    // ASSERT here keeps the test body from running with null pointers.
    void SetUp() override {
        TouchFixture::SetUp();
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        view = camera->gameObject().GetComponent<CameraView>();
        ASSERT_NE(view, nullptr) << "the battle camera carries its views";
        // Views that differ in every respect, so that a blend shows.
        view->m_mainPos = {0, 40, -46};
        view->m_mainRot = {40, 0, 0};
        view->m_mainView = 36;
        view->m_GamePos = {0, 47, -30.5f};
        view->m_GameRot = {57, 0, 0};
        view->m_GameView = 34;
        view->m_ReloadPos = {3, 14, -24};
        view->m_ReloadRot = {28, 20, 0};
        view->m_ReloadView = 40;
        // Records the requested seconds, so a test can check both how often the overlay was asked
        // for and for how long.
        InputHooks::ShowWaiting = [this](float seconds) { waits.push_back(seconds); };
    }
    engine::Transform& Cam() { return camera->transform(); }
    void Raise(const char* event) { DispathMethod::dispathNullParamEvent(event); }
    // Compares each component by itself, so a failure names the axis that is off.
    static void ExpectNear(glm::vec3 a, glm::vec3 b, float eps) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    engine::Camera* camera = nullptr;
    CameraView* view = nullptr;
    std::vector<float> waits;
};

TEST_F(CameraViews, AGlideEndsExactlyOnItsViewAfterItsFrameCount) {
    struct Case {
        const char* event;
        int frames;
        glm::vec3 pos, rot;
        float fieldOfView;
    } cases[] = {
        {CameraView::EventMainView, 60, {0, 40, -46}, {40, 0, 0}, 36},
        {CameraView::EventReloadView, 50, {3, 14, -24}, {28, 20, 0}, 40},
        {CameraView::EventGameView, 60, {0, 47, -30.5f}, {57, 0, 0}, 34},
    };
    // Each case starts from the view where the previous one ended, so the position, the angles and
    // the field of view all have to move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        waits.clear();
        Raise(c.event);
        // Exactly one request, and of the same 1.2 s for the 50-frame glide as for the 60-frame
        // ones; both are over before it is.
        EXPECT_EQ(waits, std::vector<float>{1.2f})
            << "the waiting overlay blocks touches meanwhile";
        // One frame short of the end. Together with the single step below this fixes the frame
        // count exactly: 59 and 1, or 49 and 1.
        Step(c.frames - 1);
        EXPECT_TRUE(view->isGliding());
        EXPECT_LT(view->m_progress, 1.0f);
        Step(1);
        EXPECT_NEAR(view->m_progress, 1.0f, 1e-5f);
        ExpectNear(Cam().position(), c.pos, 1e-4f);
        ExpectNear(Cam().localEulerAngles(), c.rot, 1e-3f);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-4f);
        // On the frame of arrival the loop still counts as gliding; it takes one more frame to
        // end, and that frame must not move the camera.
        Step(1);
        EXPECT_FALSE(view->isGliding());
        ExpectNear(Cam().position(), c.pos, 1e-4f);
    }
}

// A request during a glide does not start a second loop. It resets the progress and the starting
// pose, while the loop keeps its own frame count, so 60 - 20 = 40 frames are left for a blend that
// needs 60.
TEST_F(CameraViews,
       ABattleViewAskedTwentyFramesIntoAMainGlideGetsTheFortyFramesLeftAndStopsTwoThirdsOfTheWay) {
    Raise(CameraView::EventMainView);
    Step(20);
    // The pose is read before the event because the second blend starts from it.
    const glm::vec3 from = Cam().position();
    const glm::vec3 fromRot = Cam().localEulerAngles();
    const float fromView = camera->fieldOfView;
    Raise(CameraView::EventGameView);
    EXPECT_EQ(view->m_progress, 0.0f);
    Step(39);
    EXPECT_TRUE(view->isGliding());
    Step(1);  // the 60th frame of the one loop
    // The blend advances by a sixtieth per frame, so 40 frames give about 0.6667, and the camera
    // covers that share of the way from where it was caught.
    const float k = 40 * 0.016666668f;
    EXPECT_NEAR(view->m_progress, 2.0f / 3.0f, 1e-5f);
    ExpectNear(Cam().position(), from + (view->m_GamePos - from) * k, 1e-4f);
    ExpectNear(Cam().localEulerAngles(), fromRot + (view->m_GameRot - fromRot) * k, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, fromView + k * (34.0f - fromView), 1e-4f);
    Step(1);
    EXPECT_FALSE(view->isGliding()) << "no second loop was started";
    // The pose stays at two thirds: nothing completes the move once the loop has ended.
    ExpectNear(Cam().position(), from + (view->m_GamePos - from) * k, 1e-4f);
    EXPECT_GT(glm::distance(Cam().position(), view->m_GamePos), 1.0f) << "short of the battle view";
}

TEST_F(CameraViews, AnglesBlendAsPlainNumbers) {
    // Only y differs from the target, so x and z stay still and the path of y can be read alone.
    // The angle is set before the event, which takes it as the start.
    Cam().SetLocalEulerAngles({40, 350, 0});
    view->m_mainRot = {40, 10, 0};
    Raise(CameraView::EventMainView);
    Step(30);
    // Half way from 350 to 10 as numbers is 180: the long way round, not through 0.
    EXPECT_NEAR(Cam().localEulerAngles().y, 180.0f, 0.2f);
    Step(30);
    EXPECT_NEAR(Cam().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(CameraViews, TheFieldOfViewWidensOnScreensTallerThanSixteenByNine) {
    struct Case {
        float tall, value, expected;
    } cases[] = {{1.21875f, 40, 43.5f},
                 {0.9f, 40, 40},
                 {1.0f, 40, 40},
                 {0.75f, 34, 34},
                 {1.21875f, 34, 37.5f}};
    for (const Case& c : cases) {
        Data::Instance().screenHegiht = c.tall;
        EXPECT_NEAR(CameraView::ChangeView(c.value), c.expected, 1e-4f) << c.tall;
    }
    // Only the battle view uses it.
    Data::Instance().screenHegiht = 1.21875f;
    Raise(CameraView::EventGameView);
    // The 61st frame ends the loop. With only 60, the main view raised next would join the old
    // loop and stop short.
    Step(61);
    EXPECT_NEAR(camera->fieldOfView, 37.5f, 1e-4f);
    Raise(CameraView::EventMainView);
    Step(61);
    EXPECT_NEAR(camera->fieldOfView, 36.0f, 1e-4f);
}

TEST_F(CameraViews, TheBattleViewIsChosenByLevelAndMap) {
    // The four candidates differ only in x, so the x of the camera tells which one was chosen.
    view->m_GamePos = {1, 50, -30};
    view->m_GamePos2 = {2, 50, -30};
    view->m_MapGamePos = {3, 50, -30};
    view->m_MapGamePos2 = {4, 50, -30};
    const std::vector<int>& second = ConfigOther::i()->m_Camera2;
    // The level that selects the second camera comes from the shipped configuration, and front()
    // on an empty list would be undefined.
    ASSERT_FALSE(second.empty());
    struct Case {
        int level;
        bool defaultMap;
        float x;
    } cases[] = {
        {second.front(), true, 2}, {second.front(), false, 4}, {5, true, 1}, {5, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.defaultMap ? " default map" : " other map"));
        // Level and map are set before the event, because the view is chosen when the event is
        // handled.
        Data::Instance().LevelID = c.level;
        Data::Instance().SetMainMap(c.defaultMap ? ConfigOther::i()->m_Map : "Map_Other");
        Raise(CameraView::EventGameView);
        Step(61);
        EXPECT_NEAR(Cam().position().x, c.x, 1e-4f);
    }
}

TEST_F(CameraViews, ResizedWhileRestingInTheBattleViewTheFieldOfViewFollows) {
    Raise(CameraView::EventGameView);
    Step(61);
    EXPECT_NEAR(camera->fieldOfView, 34.0f, 1e-4f);
    // No view event follows the resize: a single frame has to refresh both the stored ratio and
    // the field of view. 2340 / 1080 divided by 16 / 9 is 1.21875, which turns 34 into 37.5.
    engine::Screen::SetSize(1080, 2340);
    Step(1);
    EXPECT_NEAR(Data::Instance().screenHegiht, 1.21875f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 37.5f, 1e-4f);
}

TEST_F(CameraViews, DestroyedTheCameraLeavesNoCallbackOnTheBus) {
    // Built while the view is alive, so the same registration can be looked up again once the
    // camera is gone.
    const MethodDelgate handler(view, &CameraView::OnEventGameView);
    ASSERT_TRUE(DispathMethod::hasFun(CameraView::EventGameView, handler));
    engine::Destroy(&camera->gameObject());
    Step(1);
    EXPECT_FALSE(DispathMethod::hasFun(CameraView::EventGameView, handler));
    Raise(CameraView::EventGameView);  // nothing left to call
    Step(1);
}

// Every shipped city, entered as the game enters it, keeps every building inside the
// screen with room for its label, below the strength bar, on each phone screen shape.
TEST_F(CameraViews, EveryShippedCityIsWholeOnEveryPhoneScreenInTheBattleView) {
    // Height against width is 1.78, 2.17 and 1.33: the reference shape, a taller one that widens
    // the field of view, and a squarer one that does not.
    struct Size {
        int w, h;
    } sizes[] = {{1080, 1920}, {1080, 2340}, {1440, 1920}};
    for (int level = 1; level <= 10; ++level) {
        for (const Size& s : sizes) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            engine::Screen::SetSize(s.w, s.h);
            // Refreshed by hand because no frame runs between the resize and the event, which
            // would otherwise use the ratio of the previous size.
            Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
            ASSERT_TRUE(CityFun::LoadLevel(level));
            Raise(CameraView::EventGameView);
            Step(61);
            // The margins are given for a width of 1080 and grow with the screen: at 1440 wide the
            // unit is 1.33, so the side margin of 70 becomes about 93 pixels.
            const float unit = static_cast<float>(s.w) / 1080.0f;  // pixels per interface unit
            for (const auto& ref : Data::Instance().m_itemBuildings) {
                const glm::vec3 p = camera->WorldToScreenPoint(ref->position());
                EXPECT_GT(p.x, 70 * unit);
                EXPECT_LT(p.x, s.w - 70 * unit);
                EXPECT_GT(p.y, 60 * unit);                 // the plinth above the bottom edge
                // Screen y counts from the bottom, so the room at the top is subtracted from the
                // height: at 1080 x 1920 a building must stay below 1920 - 288 = 1632.
                EXPECT_LT(p.y, s.h - (178 + 110) * unit);  // the label below the strength bar
            }
        }
    }
}

}  // namespace
