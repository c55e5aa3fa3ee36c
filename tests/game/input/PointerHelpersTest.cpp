// The pointer helpers of the screens: the dragged image, the press relays that nudge an
// object, and the pull toward a point.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/input/GravitySystem.h"
#include "game/input/MyDrag.h"
#include "game/input/OnCityUpDown.h"
#include "game/input/OnCityUpDownOther.h"
#include "game/input/OnPointerUpDown.h"
#include "tests/game/util/UtilFixture.h"

namespace {

using utiltest::UtilFixture;

// Tests the helpers without the touch pipeline: the handlers are called directly with event data
// built by hand, and frames are run only where a helper moves something over time or sets itself
// up. The drag test follows one finger from press to release, the relay tests check both the
// listener calls and the movement, and the gravity tests go from a whole flight down to a single
// limited step.
class PointerHelpers : public UtilFixture {
  protected:
    // The result of the cast is used unchecked, so this is only for objects created with a
    // RectTransform.
    static engine::RectTransform& Rect(engine::GameObject* o) {
        return *dynamic_cast<engine::RectTransform*>(&o->transform());
    }
};

TEST_F(PointerHelpers, ADraggedImageKeepsItsOffsetToTheFingerAndShrinksUnderIt) {
    engine::GameObject* area =
        engine::GameObject::Create<engine::RectTransform>("Area");  // the whole screen
    // A child of the area, so its anchored position and the finger's place in the area share one
    // origin.
    engine::GameObject* image =
        engine::GameObject::Create<engine::RectTransform>("Image", &area->transform());
    Rect(image).SetAnchoredPosition({100, 50});
    auto* drag = image->AddComponent<MyDrag>();
    drag->canvas = &Rect(area);
    // MyDrag fills imgRect on its first frame, and the check below confirms this before any
    // handler is called.
    Frames(1);  // its first frame takes its own area
    ASSERT_EQ(drag->imgRect.get(), &Rect(image));

    // The area's pivot is the screen's centre (540, 960); the finger presses 30 right of
    // the image's centre and drags 200 to the left and 100 up.
    engine::PointerEventData e;
    e.position = {540 + 130, 960 + 50};
    // Inside the area the finger is at (130, 50) and the image at (100, 50), so the stored offset
    // is image minus finger, (-30, 0).
    drag->OnPointerDown(e);
    EXPECT_EQ(drag->offset, glm::vec2(-30, 0));
    e.position += glm::vec2(-200, 100);
    // The finger is now at (-70, 150) in the area, and adding the offset gives (-100, 150).
    // Without the offset the image would jump to centre itself under the finger.
    drag->OnDrag(e);
    EXPECT_EQ(Rect(image).anchoredPosition(), glm::vec2(-100, 150));
    // Ending the drag clears the offset but leaves the image where it is.
    drag->OnEndDrag(e);
    EXPECT_EQ(drag->offset, glm::vec2(0.0f));

    drag->OnPointerEnter(e);
    EXPECT_EQ(image->transform().localScale(), glm::vec3(0.8f, 0.8f, 1));
    drag->OnPointerExit(e);
    EXPECT_EQ(image->transform().localScale(), glm::vec3(1.0f));
}

// A component, so that its methods can be bound to the relays' listener lists; it counts calls and
// does nothing else.
struct Relayed : MyBehaviour {
    int downs = 0, ups = 0;
    void OnDown() { ++downs; }
    void OnUp() { ++ups; }
};

TEST_F(PointerHelpers, PressRelaysCallTheirListsAndNudgeTheirObjectDownAndBack) {
    auto* listener = Make("Listener")->AddComponent<Relayed>();
    engine::GameObject* button = Make("Button");
    auto* relay = button->AddComponent<OnCityUpDown>();
    relay->DownEvent.AddListener(engine::Delegate<>(listener, &Relayed::OnDown));
    relay->UpEvent.AddListener(engine::Delegate<>(listener, &Relayed::OnUp));
    engine::PointerEventData e;
    // The listeners are called within the handler, before any frame has run; only the movement
    // needs the frames that follow.
    relay->OnPointerDown(e);
    EXPECT_EQ(listener->downs, 1);
    Frames(12);
    EXPECT_NEAR(button->transform().localPosition().y, -14.0f, 1e-4f) << "down by m_value in 0.1 s";
    relay->OnPointerUp(e);
    EXPECT_EQ(listener->ups, 1);
    // The release leads back to the starting height, not to a further offset.
    Frames(12);
    EXPECT_NEAR(button->transform().localPosition().y, 0.0f, 1e-4f);

    engine::GameObject* picture = Make("Picture");
    auto* other = Make("Other")->AddComponent<OnCityUpDownOther>();
    // This relay moves the object it is given and not its own, which is why both positions are
    // checked below.
    other->obj = picture;
    other->m_value = 5;
    other->OnPointerDown(e);
    Frames(12);
    EXPECT_NEAR(picture->transform().localPosition().y, -5.0f, 1e-4f);
    EXPECT_EQ(other->transform().localPosition().y, 0.0f);

    auto* plain = Make("Plain")->AddComponent<OnPointerUpDown>();
    plain->DownEvent.AddListener(engine::Delegate<>(listener, &Relayed::OnDown));
    plain->OnPointerDown(e);
    // One call from the first button and one from here. The relay in between has no listener, so
    // it adds none.
    EXPECT_EQ(listener->downs, 2);
}

TEST_F(PointerHelpers, GravityPullsToThePointWithoutOvershootingAndLetsGoOnArrival) {
    engine::GameObject* point = Make("Counter");
    point->transform().SetPosition({0, 0, 0});
    engine::GameObject* coin = Make("Coin");
    coin->transform().SetPosition({-300, -200, 0});
    auto* gravity = coin->AddComponent<GravitySystem>();
    gravity->m_gravityPoint = &point->transform();
    gravity->m_g = 4000;
    // Both axes are limited, so the last step is cut to end on the point; this is what allows the
    // exact comparison below.
    gravity->type = GravitySystemLimitType::LimitXY;
    int frames = 0;
    // The component clears its gravity point on arrival, which ends the loop. The bound of 600
    // frames turns a coin that never arrives into a failure instead of a hang.
    while (gravity->m_gravityPoint && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(coin->transform().position(), glm::vec3(0.0f)) << "sits on the point";
}

// The first argument is the position relative to the point, and the step is cut where it would
// change the sign of a limited coordinate. From -1 a step of 5 would reach 4, so it becomes 1 and
// ends on zero. LimitX and LimitY cut only their own axis, and Free cuts none.
TEST_F(PointerHelpers, LimitsCutTheStepThatWouldCrossAnAxis) {
    auto* gravity = Make("Coin")->AddComponent<GravitySystem>();
    struct Case {
        GravitySystemLimitType type;
        glm::vec3 p;
        float dx, dy;
        glm::vec3 step;
    } cases[] = {
        {GravitySystemLimitType::Free, {-1, -1, 0}, 5, 5, {5, 5, 0}},
        {GravitySystemLimitType::LimitY, {-1, -1, 0}, 5, 5, {5, 1, 0}},
        {GravitySystemLimitType::LimitX, {-1, -1, 0}, 5, 5, {1, 5, 0}},
        {GravitySystemLimitType::LimitXY, {2, 3, 0}, -5, -5, {-2, -3, 0}},
        {GravitySystemLimitType::LimitXY, {2, 3, 0}, -1, -1, {-1, -1, 0}},  // not across: as it is
    };
    for (const Case& c : cases) {
        gravity->type = c.type;
        EXPECT_EQ(gravity->LimitType(c.p, c.dx, c.dy), c.step) << static_cast<int>(c.type);
    }
}

TEST_F(PointerHelpers, ALaunchVelocityIsDrawnInItsRanges) {
    auto* gravity = Make("Coin")->AddComponent<GravitySystem>();
    // The values are random, so many draws are checked against the range instead of one against a
    // number.
    for (int i = 0; i < 200; ++i) {
        gravity->OnSetSpeed();
        const float f = std::sqrt(gravity->m_speedX * gravity->m_speedX +
                                  gravity->m_speedY * gravity->m_speedY);
        // The speed is recomputed from its two parts, so the lower bound gets a small allowance
        // for rounding.
        EXPECT_GE(f, 300.0f - 1e-2f);
        EXPECT_LT(f, 500.0f);
        // The angle has to count from the upward axis for this to hold: the cosine of 150 degrees
        // is -0.87, while its sine would be 0.5 and point up.
        EXPECT_LT(gravity->m_speedY, 0.0f) << "angles 150 to 209: downward";
    }
    gravity->isSetSpeed = true;
    // The flag is a request that one frame consumes, even with no gravity point set.
    Frames(1);
    EXPECT_FALSE(gravity->isSetSpeed);
}

}  // namespace
