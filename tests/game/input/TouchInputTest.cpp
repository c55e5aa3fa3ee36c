// Link drawing and cutting by touch on the shipped templates: the preview link and where
// it snaps, laying and abandoning with their sounds, the capacity and linked-already
// refusals, the cutting trail's segment test, the interface in front of the city, and
// the preview drawn in the frame of the touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ItemArrowStrip.h"
#include "game/battle/ItemPitchLink.h"
#include "game/battle/TeamMaterial.h"
#include "game/framework/DestoryManager.h"
#include "game/input/EffectLine.h"
#include "game/input/InputHooks.h"
#include "game/input/ItemBuildingCubeMouse.h"
#include "tests/game/input/TouchFixture.h"

namespace {

using inputtest::TouchFixture;

// Counts the events a test listens to.
struct Heard : MyBehaviour {
    int clicks = 0, obstacleClicks = 0, cuts = 0, guideFinger = 0;
    // Stays null until an event arrives whose payload really holds a shared BuildingInfo, so a
    // null here with a risen count means the payload had another type.
    std::shared_ptr<BuildingInfo> clicked;
    std::shared_ptr<ObstaclesInfo> obstacle;
    void OnClick(const std::any& a) {
        ++clicks;
        // The pointer form of any_cast gives null on another type instead of throwing, so the
        // count above rises for any payload while the last good record is kept.
        if (auto* info = std::any_cast<std::shared_ptr<BuildingInfo>>(&a)) clicked = *info;
    }
    void OnObstacle(const std::any& a) {
        ++obstacleClicks;
        if (auto* info = std::any_cast<std::shared_ptr<ObstaclesInfo>>(&a)) obstacle = *info;
    }
    void OnCut(const std::any&) { ++cuts; }
    void OnGuideFinger(const std::any&) { ++guideFinger; }
};

// Adds one listener object to the touch fixture. The listener outlives each Enter, so a test that
// loads several cities carries its counts over unless it resets them, whereas Enter does clear the
// sounds.
class TouchInput : public TouchFixture {
  protected:
    void SetUp() override {
        TouchFixture::SetUp();
        // The base set-up must come first, as it makes the scene this object goes into. The scene
        // owns the listener and the fixture keeps a plain pointer.
        heard = app->scene().CreateObject("Heard")->AddComponent<Heard>();
        DispathMethod::registerEvent(ItemBuilding::EventOnClick,
                                     MethodDelgate(heard, &Heard::OnClick));
        DispathMethod::registerEvent(ItemObstacles::EventOnClick,
                                     MethodDelgate(heard, &Heard::OnObstacle));
        DispathMethod::registerEvent("GuideControlEvenContinue",
                                     MethodDelgate(heard, &Heard::OnCut));
        // The tests expect this event once when a drag lays a link and not at all when the release
        // is refused.
        DispathMethod::registerEvent(DestoryManager::EventName(DestoryEvent::GuideFinger),
                                     MethodDelgate(heard, &Heard::OnGuideFinger));
    }
    // The preview links under the Link layer (laid links included).
    static int LinkObjects() {
        // Only direct children of the layer are looked at, and each comparison adds 0 or 1. A
        // preview counts as well as a laid link, so a test wanting laid links alone must first let
        // the preview go.
        int n = 0;
        for (engine::Transform* child : LayerControl::Link->children())
            n += child->gameObject().GetComponent<ItemPitchLink>() != nullptr;
        return n;
    }
    static ItemBuildingCubeMouse* Dragging() { return ItemBuildingCubeMouse::Dragging(); }
    Heard* heard = nullptr;
};

using Sounds = std::vector<std::string>;
// The sound keys as the audio hook receives them. A press on a building gives the first; the
// release adds the second, the third or nothing, and the tests compare the whole list in order.
const char* const kTouch = "点击建筑";
const char* const kLaid = "点击建筑_建立连接";
const char* const kAbandoned = "点击建筑_后放弃连接";

TEST_F(TouchInput, DragFromThePlayersBuildingToANeutralOneLaysALinkAndSoldiersWalk) {
    // The arguments are id, team, score, x and z: building 1 is the player's at (0, -5) with score
    // 20, and building 2 is neutral at (-3, 0).
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    Down(At(1));
    EXPECT_EQ(heard->clicks, 1);
    EXPECT_EQ(heard->clicked, Building(1)->m_Info);
    ASSERT_NE(Dragging(), nullptr);
    EXPECT_EQ(Dragging()->target(), nullptr);
    // Halfway is about 2.9 along the ground from either building, too far to snap to one, so the
    // drag goes on without a target.
    Move((At(1) + At(2)) * 0.5f);
    EXPECT_EQ(Dragging()->target(), nullptr);
    Move(At(2));
    EXPECT_EQ(Dragging()->target(), Building(2));
    EXPECT_FALSE(Dragging()->blocked());
    Up(At(2));
    EXPECT_TRUE(Links(1, 2));
    EXPECT_EQ(sounds, (Sounds{kTouch, kLaid}));
    EXPECT_EQ(heard->guideFinger, 1);
    EXPECT_EQ(Dragging(), nullptr);
    // The release starts the preview's removal; these frames let it finish before the layer's
    // children are counted.
    Step(2);
    EXPECT_EQ(LinkObjects(), 1) << "the preview is gone, the laid link stays";
    // 120 steps of 1/60 s are two seconds, time enough for the first soldiers to set out.
    Step(120);
    EXPECT_GT(ItemHuman::CountOfTeam(1), 0) << "soldiers walk the new link";
}

TEST_F(TouchInput, ReleaseNearABuildingSnapsAndLaysFarFromEveryBuildingAbandons) {
    // The distance is measured from the finger's point on the plane 0.6 below the ground:
    // the point of the touch's ray there, `away` from building 2, away from the source.
    const auto below = [](float away) {
        // The square root makes the whole offset `away` long: for 1.4 it is sqrt(1.96 - 0.36),
        // about 1.265 across, and with 0.6 down the length is 1.4 again. A value below 0.6 would
        // give no real number.
        return glm::vec3(-std::sqrt(away * away - 0.36f), -0.6f, 0.0f);
    };
    struct Case {
        const char* what;
        glm::vec3 finger;  // from building 2: a world point on the touch's ray
        bool wall;
        bool laid;
        Sounds heard;
    } cases[] = {
        {"1.4 from the finger's point: snaps and lays", below(1.4f), false, true, {kTouch, kLaid}},
        {"1.6 from the finger's point: abandoned", below(1.6f), false, false, {kTouch, kAbandoned}},
        {"1.4 across the ground: abandoned", {-1.4f, 0, 0}, false, false, {kTouch, kAbandoned}},
        {"on the target behind a wall: abandoned", {0, 0, 0}, true, false, {kTouch, kAbandoned}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> walls;
        // The wall's centre is the midpoint between (0, -5) and (-3, 0), and it spans x from -3 to
        // 0, so the straight path between the two buildings must cross it.
        if (c.wall) walls.push_back(Wall(-1.5f, -2.5f, 3.0f));
        // Loading the city afresh drops the link laid by the case before and empties the sounds,
        // so the cases do not depend on their order.
        Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)}, walls);
        const glm::vec3 finger = At(2) + c.finger;
        Down(At(1));
        Move(finger);
        ASSERT_NE(Dragging(), nullptr);
        // What the preview shows before the release is what the release does.
        EXPECT_EQ(Dragging()->target() == Building(2) && !Dragging()->blocked(), c.laid);
        Up(finger);
        EXPECT_EQ(Links(1, 2), c.laid);
        EXPECT_EQ(sounds, c.heard);
    }
}

TEST_F(TouchInput, AReleaseOverTheSourceItselfAbandons) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    Down(At(1));
    // 0.3 beside the centre is still on the source, and building 2 is far out of reach, so there
    // is nothing to link to.
    Move(At(1) + glm::vec3(0.3f, 0, 0));
    Up(At(1) + glm::vec3(0.3f, 0, 0));
    EXPECT_FALSE(Links(1, 2));
    EXPECT_EQ(sounds, (Sounds{kTouch, kAbandoned}));
}

TEST_F(TouchInput, AFullSourceShowsTheBlockedPreviewAndIsRefusedAloudALinkedTargetQuietly) {
    const auto clear = TeamMaterial::Get(&ConfigMaterial::m_Link, 0);
    const auto blocked = TeamMaterial::Get(&ConfigMaterial::m_Link, 1);
    struct Case {
        const char* what;
        // With score 5 the single slot is taken by the link to building 3, so the source is full.
        // With score 20 there are two slots, and the link to building 2 leaves one free, so only
        // the target refuses.
        int score;  // below 10: one link slot
        int linkedTo;
        bool full;
        Sounds heard;
    } cases[] = {{"every link slot used", 5, 3, true, {kTouch, kAbandoned}},
                 {"linked to the target already", 20, 2, false, {kTouch}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter({B(1, 1, c.score, 0, -5), B(2, 0, 5, -3, 0), B(3, 0, 5, 3, 0)});
        ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(c.linkedTo)));
        // Cleared after the link is set up, so that the list compared below holds the drag's
        // sounds alone.
        sounds.clear();
        Down(At(1));
        ASSERT_NE(Dragging(), nullptr) << "the preview shows";
        // Read straight after the press, before any move: a full source is known as such from the
        // first frame of the drag.
        EXPECT_EQ(Dragging()->full(), c.full);
        EXPECT_EQ(Dragging()->blocked(), c.full) << "off every building too";
        Move(At(2));
        EXPECT_EQ(Dragging()->target(), Building(2));
        EXPECT_EQ(Dragging()->blocked(), c.full) << "a clear path to a free target";
        EXPECT_EQ(Dragging()->link->m_MeshRenderer->material(), c.full ? blocked : clear);
        Up(At(2));
        // One link before and one after: neither release added a link, and neither removed the one
        // set up above.
        EXPECT_EQ(Building(1)->info()->m_UseLink(), 1);
        EXPECT_EQ(sounds, c.heard);
        EXPECT_EQ(heard->guideFinger, 0);
    }
}

TEST_F(TouchInput, ASourceThatGainsALinkSlotDuringTheDragTurnsClearAndLays) {
    // Score 5 gives one slot, which the link to building 3 uses up, so the drag to building 2
    // starts out blocked.
    Enter({B(1, 1, 5, 0, -5), B(2, 0, 5, -3, 0), B(3, 0, 5, 3, 0)});
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(3)));
    sounds.clear();
    Down(At(1));
    Move(At(2));
    ASSERT_TRUE(Dragging()->blocked());
    Building(1)->info()->Set_m_Score(20);  // two slots from 10 on
    // The finger stays where it was; the call is made for the frame it runs, after which the drag
    // has to show the slots of the new score rather than those at the press.
    Move(At(2));
    EXPECT_FALSE(Dragging()->full());
    EXPECT_FALSE(Dragging()->blocked());
    Up(At(2));
    EXPECT_TRUE(Links(1, 2));
    EXPECT_EQ(sounds, (Sounds{kTouch, kLaid}));
}

TEST_F(TouchInput, TheTargetMayBeThePlayersOwnBuilding) {
    // Building 9 belongs to another team and takes no part in the drag. Without it the player
    // would own the whole city, which would be won on loading, and Enter would fail.
    Enter({B(1, 1, 20, 0, -5), B(4, 1, 5, 4, -5), B(9, 2, 5, 0, 8)});
    Down(At(1));
    Move(At(4));
    Up(At(4));
    EXPECT_TRUE(Links(1, 4));
}

TEST_F(TouchInput, ATouchOnAnEnemyOrNeutralBuildingOnlySoundsAndTellsTheBus) {
    for (int team : {2, 0}) {
        SCOPED_TRACE(team);
        Enter({B(1, 1, 20, 0, -5), B(3, team, 20, 3, 0)});
        // The listener still holds the count of the previous team's round.
        heard->clicks = 0;
        Down(At(3));
        EXPECT_EQ(sounds, (Sounds{kTouch}));
        EXPECT_EQ(heard->clicks, 1);
        EXPECT_EQ(heard->clicked, Building(3)->m_Info);
        EXPECT_EQ(Dragging(), nullptr);
        EXPECT_EQ(LinkObjects(), 0);
        // The rest of the gesture ends on the player's building, to show that a press which began
        // no drag cannot lay a link on release.
        Move(At(1));
        Up(At(1));
        EXPECT_FALSE(Links(3, 1));
        EXPECT_EQ(sounds, (Sounds{kTouch}));
    }
}

TEST_F(TouchInput, OneSwipeAcrossTwoPlayerLinksCutsBothAndNoEnemyLink) {
    int finger2 = 0;
    InputHooks::DestroyGuideFinger2 = [&] { ++finger2; };
    Enter({B(1, 1, 40, 0, -5), B(2, 0, 5, -3, 0), B(5, 0, 5, 3, 0), B(3, 2, 40, 0, 4)});
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(5)));
    ASSERT_TRUE(
        CityFun::LinkBuilding(Building(3), Building(1)));  // the enemy's, across the swipe too
    heard->cuts = 0;  // loading gave the player its building, which the tutorial hears too
    // The swipe runs along z = -1.5, where the links to buildings 2 and 5 pass x = -2.1 and x =
    // 2.1 and the enemy's link passes x = 0. The ends at 5.5 are 3.4 or more from any crossing.
    Down({-5.5f, 0, -1.5f});
    ASSERT_TRUE(EffectLine::go);
    // The whole swipe in one frame: the segment between the two frames' points crosses
    // all three links, none of them near either point.
    Move({5.5f, 0, -1.5f});
    EXPECT_FALSE(Links(1, 2));
    EXPECT_FALSE(Links(1, 5));
    EXPECT_TRUE(Links(3, 1)) << "only the player's links are cut";
    // One event for each link cut, though both went in the same frame; the enemy's link adds none.
    EXPECT_EQ(heard->cuts, 2);
    EXPECT_EQ(finger2, 2);
    Up({5.5f, 0, -1.5f});
    EXPECT_FALSE(EffectLine::go) << "the trail goes when the finger lifts";
}

TEST_F(TouchInput, ATrailTestsEachSegmentBetweenFramesNotTheWholeGesture) {
    // The link stands on x = 0 from z = -5 to z = 1. The moves up, over and down stay at x = -1 or
    // less, and only the last one, along z = -3, passes x = 0 within that stretch.
    Enter({B(1, 1, 40, 0, -5), B(2, 0, 5, 0, 1)});
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // Down left of the link, then up and round above building 2 and back down on its left:
    // the gesture's ends never straddle the link, so only a segment-wise test could cut.
    Down({-2, 0, -2});
    Move({-2, 0, 3});
    Move({-1, 0, 3});
    EXPECT_TRUE(Links(1, 2));
    Move({-1, 0, -3});
    EXPECT_TRUE(Links(1, 2));
    Move({1, 0, -3});  // across the link between these two frames
    EXPECT_FALSE(Links(1, 2));
    Up({1, 0, -3});
}

TEST_F(TouchInput, ASwipeWhoseSampleLandsExactlyOnALinkCutsIt) {
    // The first tutorial's link runs straight up the middle of the screen, where the
    // finger's ground points have x exactly 0.
    Enter({B(1, 1, 40, 0, -8), B(2, 0, 5, 0, -3.5f)});
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // The screen height of a ground point at z = -5.5, between the buildings at -8 and -3.5, so a
    // swipe along this row meets the link itself.
    const float row = Screen({0, 0, -5.5f}).y;
    // 540 on the fixture's screen of 1080, so the columns used below are 340, 440, 540 and 740.
    const float middle = engine::Screen::width() * 0.5f;
    struct Case {
        const char* what;
        std::vector<float> xs;  // the finger's screen columns, frame by frame
    } cases[] = {
        {"a sample on the link between two on either side", {middle - 200, middle, middle + 200}},
        {"a swipe that stops on the link", {middle - 200, middle - 100, middle}},
        {"a swipe that starts on the link", {middle, middle, middle + 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has cut the link, so it is laid again; on the first pass it is still
        // there.
        if (!Links(1, 2)) {
            ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
        }
        // Queued in screen columns rather than through Finger, because projecting a world point
        // could shift the column slightly and the sample would miss the link's exact line.
        engine::Input::QueuePointer(engine::PointerAction::Down, {c.xs.front(), row});
        Step();
        ASSERT_TRUE(EffectLine::go);
        for (std::size_t i = 1; i < c.xs.size(); ++i) {
            engine::Input::QueuePointer(engine::PointerAction::Move, {c.xs[i], row});
            Step();
            // Comparing floats exactly is sound here, since the column is a copy of the same
            // value. The loop skips the press, so the case that starts on the link repeats the
            // middle column to have it checked.
            if (c.xs[i] == middle) {
                ASSERT_EQ(EffectLine::go->transform().position().x, 0.0f)
                    << "the sample lies exactly on the link";
            }
        }
        EXPECT_FALSE(Links(1, 2));
        engine::Input::QueuePointer(engine::PointerAction::Up, {c.xs.back(), row});
        Step();
    }
}

TEST_F(TouchInput, ATouchOnTheGroundWhileCuttingIsNotAllowedMakesNoTrail) {
    Enter({B(1, 1, 40, 0, -5), B(2, 0, 5, -3, 0)});
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    // Set after Enter, which switches cutting on.
    Data::Instance().isEffectLine = false;  // the main menu's state
    Down({-4, 0, -2});
    EXPECT_FALSE(EffectLine::go);
    EXPECT_TRUE(LayerControl::Effect->children().empty());
    // With a trail this segment would cut: along z = -2 the link lies at x = -1.8, between -4 and
    // 2.
    Move({2, 0, -2});
    Up({2, 0, -2});
    EXPECT_TRUE(Links(1, 2));
}

TEST_F(TouchInput, TheTrailGoesWithTheLevelState) {
    Enter({B(1, 1, 40, 0, -5), B(2, 0, 5, -3, 0)});
    Down({-4, 0, -2});
    // A second reference to the same object, so the test can tell that the object itself was
    // destroyed and not merely that the static reference was emptied.
    const engine::Ref<engine::GameObject> trail = EffectLine::go;
    ASSERT_TRUE(trail);
    // The finger is still down, so it is the clearing and not a lift that ends the trail; the
    // frame after it lets the destruction take effect.
    Data::Instance().ClearData();
    Step();
    EXPECT_FALSE(trail);
    EXPECT_FALSE(EffectLine::go);
}

TEST_F(TouchInput, AnInterfacePanelOverABuildingTakesTheTouch) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>(
        "Panel", LayerControl::LayerWindowUI.get());
    // Stretched over its whole parent, the panel covers both buildings, so the press and the later
    // release both fall on it.
    dynamic_cast<engine::RectTransform&>(panel->transform()).StretchToParent();
    panel->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.5f);
    Down(At(1));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(heard->clicks, 0);
    EXPECT_EQ(Dragging(), nullptr);
    // A press taken by the panel must not turn into a drag once the finger moves on to another
    // building.
    Move(At(2));
    Up(At(2));
    EXPECT_FALSE(Links(1, 2));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(TouchInput, ATouchOnAnObstacleTellsTheBusItsRecord) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)}, {Wall(3, 2, 3)});
    // Half a unit up, so that the touch's ray passes through the wall's body and not just the
    // ground at its foot.
    Down({3, 0.5f, 2});
    EXPECT_EQ(heard->obstacleClicks, 1);
    ASSERT_NE(heard->obstacle, nullptr);
    EXPECT_EQ(heard->obstacle->obstacles_pos, glm::vec3(3, 0, 2));
    EXPECT_FALSE(EffectLine::go) << "the wall, not the ground, took the touch";
    Up({3, 0.5f, 2});
}

TEST_F(TouchInput, ThePreviewEndsOnTheGroundUnderTheFinger) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    // More than 4 from either building, so nothing snaps and the preview's end has to follow the
    // finger.
    const glm::vec3 finger{2.0f, 0.0f, -1.0f};
    Down(At(1));
    Move(finger);
    ItemBuildingCubeMouse* area = Dragging();
    ASSERT_NE(area, nullptr);
    const glm::vec3 end = area->Point1->transform().position();
    EXPECT_NEAR(end.x, finger.x, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-4f) << "on the ground the city stands on";
    EXPECT_NEAR(end.z, finger.z, 1e-3f);
    // Compared on the screen as well, to within half a pixel, because what matters to the player
    // is that the preview is drawn under the finger.
    const glm::vec2 drawn = Screen(end);
    const glm::vec2 touched = Screen(finger);
    EXPECT_NEAR(drawn.x, touched.x, 0.5f);
    EXPECT_NEAR(drawn.y, touched.y, 0.5f);
    EXPECT_GE(area->link->transform().position().y, 0.0f)
        << "the preview lies on the ground, not under it";
    // The body's z scale is its length in world units: from (0, -5) to (2, -1) that is sqrt(4 +
    // 16), about 4.47.
    EXPECT_NEAR(area->link->transform().localScale().z, glm::distance(At(1), finger), 1e-3f);
    Up(finger);
}

TEST_F(TouchInput, TheBlockedPreviewTakesTheSecondMaterialAndTheClearOneTheFirst) {
    // The wall spans x from -3 to 0 at z = -2.5. The path to building 2 passes there at x = -1.5
    // and is blocked; the path to building 3 passes at x = 1.5 and is free.
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0), B(3, 0, 5, 3, 0)}, {Wall(-1.5f, -2.5f, 3.0f)});
    const auto clear = TeamMaterial::Get(&ConfigMaterial::m_Link, 0);
    const auto blocked = TeamMaterial::Get(&ConfigMaterial::m_Link, 1);
    ASSERT_TRUE(clear && blocked);
    // If the two colours were equal, the swap of materials would tell the player nothing.
    EXPECT_NE(clear->color, blocked->color);
    Down(At(1));
    Move(At(3));
    ASSERT_NE(Dragging(), nullptr);
    EXPECT_EQ(Dragging()->link->m_MeshRenderer->material(), clear);
    Move(At(2));  // behind the wall
    EXPECT_TRUE(Dragging()->blocked());
    EXPECT_EQ(Dragging()->link->m_MeshRenderer->material(), blocked);
    // Back to the free target: being blocked is judged anew as the finger moves and does not stick
    // to the drag.
    Move(At(3));
    EXPECT_EQ(Dragging()->link->m_MeshRenderer->material(), clear);
    Up(At(3));
    EXPECT_TRUE(Links(1, 3));
}

TEST_F(TouchInput, ADragWhosePreviewWentWithTheCityEndsInsteadOfRunningOn) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    Down(At(1));
    ItemBuildingCubeMouse* area = Dragging();
    ASSERT_NE(area, nullptr);
    // Built from the same object and method as the drag's own per-frame call, so it can be used to
    // ask whether that call is still running.
    const DelayFunction::VoidDelegate cast(area, &ItemBuildingCubeMouse::LinkCast);
    // Checked while the drag is alive; otherwise the same question answered with false below would
    // prove nothing.
    ASSERT_TRUE(DelayFunction::Static_IsRunFunctionLoopUpdate(cast));
    // The next city's restart-destroy takes the preview with the rest of this city.
    DestoryManager::DispathEvent(DestoryEvent::重启销毁);
    Step(2);
    EXPECT_FALSE(DelayFunction::Static_IsRunFunctionLoopUpdate(cast))
        << "nothing is dragged any more";
    EXPECT_EQ(Dragging(), nullptr);
    Move(At(2));
    Up(At(2));
    EXPECT_FALSE(Links(1, 2));
    // The drag ended with its preview and not by a release, so lifting the finger later adds
    // neither the laid nor the abandoned sound.
    EXPECT_EQ(sounds, (Sounds{kTouch}));
}

TEST_F(TouchInput, ArrowsLieOnTopOfLinkBodiesLaidAndPreviewed) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0), B(3, 0, 5, 3, 0)});
    // Score 20 gives two slots, so a link can be laid to building 2 and another previewed to
    // building 3 at the same time.
    ASSERT_TRUE(CityFun::LinkBuilding(Building(1), Building(2)));
    Down(At(1));
    Move(At(3));
    ItemPitchLink* preview = Dragging()->link.get();
    ItemPitchLink* laid = Building(1)->info()->GetLink(Building(2));
    for (ItemPitchLink* link : {laid, preview}) {
        ASSERT_NE(link, nullptr);
        const engine::Transform& body = link->m_MeshRenderer->transform();
        // The centre's height plus half the scaled height, which is the top face for a body mesh
        // one unit high about its centre.
        const float top = body.position().y + 0.5f * body.lossyScale().y;
        int arrows = 0;
        for (auto* arrow :
             link->m_ImageOverrall->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            EXPECT_GT(arrow->transform().position().y, top + 0.001f) << arrow->gameObject().Path();
            ++arrows;
        }
        // Without this a link with no arrows would pass, as the loop above would have checked
        // nothing.
        EXPECT_GT(arrows, 0);
    }
    Up(At(3));
}

// A platform that looks at what the renderer would draw, at the moment it draws.
class DrawnFrame : public engine::PlatformBackend {
  public:
    // Runs inside the frame, so it records what is on show at drawing time and not what the frame
    // leaves behind. The flag is cleared first, so a frame without a drag or a preview reports
    // none drawn, while the positions keep their last values.
    void Render(engine::Scene&) override {
        ++frames;
        previewDrawn = false;
        const ItemBuildingCubeMouse* area = ItemBuildingCubeMouse::Dragging();
        if (!area || !area->link) return;
        const engine::MeshRenderer* body = area->link->m_MeshRenderer.get();
        const auto& drawn = engine::MeshRenderer::All();
        // Being in the renderers' list is not enough to be seen: the body's object and its parents
        // must be active too.
        previewDrawn = body && std::find(drawn.begin(), drawn.end(), body) != drawn.end() &&
                       body->gameObject().activeInHierarchy();
        previewEnd = area->Point1->transform().position();
        length = area->link->transform().localScale().z;
        // Where the current touch meets the plane at height 0, taken at the moment of drawing, so
        // a preview one frame behind would differ from it.
        finger = CommonFunction::GetPlaneInteractivePoint(0.0f);
    }
    int frames = 0;
    bool previewDrawn = false;
    glm::vec3 previewEnd{0.0f}, finger{0.0f};
    float length = 0.0f;
};

TEST_F(TouchInput, ATouchDownShowsThePreviewInTheSameFramesDrawingAndMovesFollowWithoutLag) {
    Enter({B(1, 1, 20, 0, -5), B(2, 0, 5, -3, 0)});
    auto platform = std::make_unique<DrawnFrame>();
    // The application takes over the platform on the next line; this plain pointer is for reading
    // the records and is good only while the application keeps that platform.
    DrawnFrame* drawn = platform.get();
    // Installed after Enter, so the frames run while loading are not counted and the touch-down is
    // frame 1.
    app->SetPlatform(std::move(platform));
    // Off the centre but still on the building, so the preview has a length of about 0.67 that an
    // unplaced one would not match.
    const glm::vec3 onBuilding = At(1) + glm::vec3(0.6f, 0.0f, 0.3f);
    Down(onBuilding);
    EXPECT_EQ(drawn->frames, 1);
    EXPECT_TRUE(drawn->previewDrawn) << "drawn in the frame of the touch-down";
    EXPECT_NEAR(drawn->length, glm::distance(At(1), onBuilding), 1e-3f)
        << "placed before it was drawn";
    // Each point is over 2 from both buildings, so no snapping pulls the preview's end away from
    // the finger.
    for (glm::vec3 p : {glm::vec3(1.5f, 0, -3), glm::vec3(2.5f, 0, -1), glm::vec3(0.5f, 0, 1)}) {
        Move(p);
        EXPECT_NEAR(glm::distance(drawn->previewEnd, drawn->finger), 0.0f, 1e-3f)
            << "the finger of this frame";
        // Also held against the point asked for, since the two recorded values could agree with
        // each other and both be a frame old.
        EXPECT_NEAR(drawn->previewEnd.x, p.x, 1e-3f);
    }
    Up({0.5f, 0, 1});
}

}  // namespace
