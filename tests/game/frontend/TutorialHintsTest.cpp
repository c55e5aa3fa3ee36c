// Every tutorial level played as a player plays it, on the shipped levels and tutorial
// sheets at the three phone screens: each hint is continued with its button, each drag is
// made from the drag finger's first ring to its second, each swipe from the swipe finger's
// first ring to its second. The rings must lie on what the step names: the drag's on its
// two buildings, the swipe's on either side of the player's link so that the swipe cuts
// it; and every step must be one the player can finish, so each run reaches its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/frontend/GuideBtnContinue.h"
#include "game/frontend/GuideControl.h"
#include "game/frontend/PanelFinger.h"
#include "game/frontend/PanelFinger2.h"
#include "game/framework/LocalData.h"
#include "game/framework/LocalKey.h"
#include "game/input/CameraView.h"
#include "game/input/EffectLine.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "tests/game/input/TouchFixture.h"

namespace {

struct ScreenSize {
    int width, height;
};

class TutorialHints : public inputtest::TouchFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        Data::Instance().screenHegiht = CommonFunction::ScreenHegiht();
        BattleHooks::StartGuide = &GuideControl::StartGuide;
    }
    void TearDown() override {
        PanelFinger::go = nullptr;
        PanelFinger2::go = nullptr;
        GuideControl::hint = nullptr;
        engine::Time::SetTimeScale(1.0f);
        TouchFixture::TearDown();
    }

    // Enters shipped level `level` with the player's counter on it, its tutorial not done.
    void EnterTutorial(int level) {
        Data::Instance().SetNewLevel(level);
        LocalData::SetBool(std::string(LocalKey::IsGuideLevel) + std::to_string(level), true);
        ASSERT_TRUE(CityFun::LoadLevel(level));
        DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
        Data::Instance().isEffectLine = true;
        Step(CameraView::kGlideFrames + 1);
    }
    // Frames of 1/60 s until `done`, for at most `seconds`.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Step();
        return done();
    }
    // The finger at a screen pixel (origin at the lower left).
    void Touch(engine::PointerAction action, glm::vec2 pixel) {
        engine::Input::QueuePointer(action, pixel);
        Step();
    }
    // A ring's centre on the screen, in pixels.
    static glm::vec2 Centre(const engine::RectTransform* ring) {
        return glm::vec2(CommonFunction::GetElementPosition(ring));
    }
    static glm::vec2 ScreenOf(int id) { return Screen(At(id)); }
    // Where the screen segment p-q meets the link from building `from` to `to` on the
    // screen, as a fraction of the link from its source; -1 when they do not meet.
    static float AcrossLink(glm::vec2 p, glm::vec2 q, int from, int to) {
        const glm::vec2 a = ScreenOf(from), b = ScreenOf(to);
        auto flat = [](glm::vec2 v) { return glm::vec3(v.x, 0.0f, v.y); };
        if (!CityFun::IsCrossing(flat(p), flat(q), flat(a), flat(b))) return -1.0f;
        const glm::vec2 ab = b - a, pq = q - p;
        const float cross = ab.x * pq.y - ab.y * pq.x;
        return ((p.x - a.x) * pq.y - (p.y - a.y) * pq.x) / cross;
    }
    static bool IsStep(const engine::Ref<GuideControl>& guide, int id) {
        return guide && !guide->gameObject().IsDestroyQueued() && guide->m_info.m_Id == id;
    }
};

TEST_P(TutorialHints, EveryHintOfEveryTutorialLevelPointsAtWhatThePlayerCanDoThere) {
    std::vector<GuideSummaryInfo> summary;
    GuideSummaryInfo::GetDic(1).ForEach([&](const int&, const GuideSummaryInfo& row) { summary.push_back(row); });
    ASSERT_FALSE(summary.empty());
    for (const GuideSummaryInfo& row : summary) {
        const int level = row.m_Id;
        SCOPED_TRACE("level " + std::to_string(level));
        EnterTutorial(level);
        const engine::Ref<GuideControl> guide = GuideControl::live;
        ASSERT_TRUE(guide) << "the level's tutorial runs";
        const Guide01Info::Sheet sheet = Guide01Info::GetDic(row.m_excel);
        for (int id = 1; const Guide01Info* step = sheet.Find(id); ++id) {
            SCOPED_TRACE("step " + std::to_string(id) + " (" + step->m_type + ")");
            ASSERT_TRUE(IsStep(guide, id));
            const std::vector<int>& ids = step->m_buildingFinger;
            if (step->m_type == GuideControl::kPanel) {
                ASSERT_TRUE(Until([] { return static_cast<bool>(GuideControl::hint); },
                                  step->m_delay + 0.5f));
                auto* button = GuideControl::hint->GetComponent<GuideBtnContinue>();
                ASSERT_NE(button, nullptr);
                button->Btn_Continue();
            } else if (step->m_type == GuideControl::kFinger) {
                ASSERT_EQ(ids.size(), 2u);
                ASSERT_TRUE(PanelFinger::go);
                Step();
                auto* finger = PanelFinger::go->GetComponent<PanelFinger>();
                ASSERT_TRUE(finger && finger->m_start && finger->m_end);
                EXPECT_EQ(Building(ids[0])->info()->m_team(), 1) << "the drag starts at the player's";
                EXPECT_TRUE(CityFun::IsCanLinkTwoBuilding(Building(ids[0]), Building(ids[1])))
                    << "nothing stands between the buildings the finger joins";
                const glm::vec2 start = Centre(finger->m_start.get());
                const glm::vec2 end = Centre(finger->m_end.get());
                EXPECT_LT(glm::distance(start, ScreenOf(ids[0])), 20.0f) << "the first ring on the source";
                EXPECT_LT(glm::distance(end, ScreenOf(ids[1])), 20.0f) << "the second ring on the target";
                // The player drags from ring to ring.
                Touch(engine::PointerAction::Down, start);
                Touch(engine::PointerAction::Move, end);
                Touch(engine::PointerAction::Up, end);
                EXPECT_TRUE(Links(ids[0], ids[1])) << "the drag the finger shows lays the link";
            } else if (step->m_type == GuideControl::kSwipe) {
                ASSERT_EQ(ids.size(), 2u) << "the swipe names the link it points at";
                ASSERT_TRUE(PanelFinger2::go);
                Step();
                auto* finger = PanelFinger2::go->GetComponent<PanelFinger2>();
                ASSERT_TRUE(finger && finger->m_start && finger->m_end);
                ASSERT_TRUE(Links(ids[0], ids[1])) << "the player has the link to cut";
                const glm::vec2 start = Centre(finger->m_start.get());
                const glm::vec2 end = Centre(finger->m_end.get());
                const float at = AcrossLink(start, end, ids[0], ids[1]);
                EXPECT_GT(at, 0.25f) << "the rings lie on either side of the link, across its middle";
                EXPECT_LT(at, 0.75f);
                // The player swipes from ring to ring.
                Touch(engine::PointerAction::Down, start);
                EXPECT_TRUE(EffectLine::go) << "the first ring lies on the ground";
                Touch(engine::PointerAction::Move, end);
                EXPECT_FALSE(Links(ids[0], ids[1])) << "the swipe the finger shows cuts the link";
                Touch(engine::PointerAction::Up, end);
            } else if (step->m_type == GuideControl::kObstacles) {
                const std::size_t before = Data::Instance().m_itemObstacles.size();
                ASSERT_TRUE(Until([&] { return !IsStep(guide, id); }, step->m_delay + 0.5f));
                EXPECT_LT(Data::Instance().m_itemObstacles.size(), before);
                continue;
            } else {
                FAIL() << "a step kind the tutorial does not know";
            }
            // What the step asked for (a capture, a cut, a tap) carries the run on.
            EXPECT_TRUE(Until([&] { return !IsStep(guide, id); }, 60.0f)) << "the step ends";
        }
        EXPECT_TRUE(!guide || guide->gameObject().IsDestroyQueued()) << "the run reached its end";
        GuideControl::EndAll();
        Step();
    }
}

TEST_P(TutorialHints, TheSwipePointsAtTheLinkThePlayerHasWhenItIsNotTheOneTheStepNames) {
    EnterTutorial(2);
    const engine::Ref<GuideControl> guide = GuideControl::live;
    ASSERT_TRUE(guide);
    ASSERT_TRUE(Until([] { return static_cast<bool>(GuideControl::hint); }, 1.0f));
    GuideControl::hint->GetComponent<GuideBtnContinue>()->Btn_Continue();
    ASSERT_TRUE(IsStep(guide, 2));
    // The player takes building 2 instead of the 3 the finger shows.
    ASSERT_TRUE(CityFun::RequestLink(1, 2));
    ASSERT_TRUE(Until([&] { return IsStep(guide, 3); }, 60.0f));
    ASSERT_EQ(guide->m_info.m_buildingFinger, (std::vector<int>{1, 3}));
    ASSERT_TRUE(PanelFinger2::go);
    Step();
    auto* finger = PanelFinger2::go->GetComponent<PanelFinger2>();
    EXPECT_EQ(finger->Shown(), std::make_pair(Building(1), Building(2)));
    const float at = AcrossLink(Centre(finger->m_start.get()), Centre(finger->m_end.get()), 1, 2);
    EXPECT_GT(at, 0.25f);
    EXPECT_LT(at, 0.75f);
    // Once the player has the named link too, the rings go there at the next sweep.
    ASSERT_TRUE(CityFun::RequestLink(1, 3));
    Until([] { return false; }, 1.1f);
    EXPECT_EQ(finger->Shown(), std::make_pair(Building(1), Building(3)));
    EXPECT_GT(AcrossLink(Centre(finger->m_start.get()), Centre(finger->m_end.get()), 1, 3), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, TutorialHints,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                           ScreenSize{1440, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& screen) {
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

}  // namespace
