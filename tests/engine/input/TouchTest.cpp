// Colliders, ray casts and touches on 3D hit areas, with the interface in front.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/SphereCollider.h"
#include "engine/input/Physics.h"
#include "engine/input/TouchHandler.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine;

// Places box and sphere colliders in a scene and checks them at three levels: a ray against one
// collider, a ray against the whole scene, and queued pointer events that end in touch callbacks.
// TouchLog counts the callbacks its object receives, so a test can tell which hit area was touched
// and how the touch ended. Pointer events are queued first and take effect when the app steps, so
// the counts are read after a step.
class TouchLog : public Component, public ITouchHandler {
public:
    int downs = 0, drags = 0, ups = 0, upsAsButton = 0;
    void OnTouchDown() override { ++downs; }
    void OnTouchDrag() override { ++drags; }
    void OnTouchUp(bool asButton) override {
        ++ups;
        upsAsButton += asButton;
    }
};

class TouchTest : public enginetest::EngineFixture {
protected:
    // The base SetUp runs first, because the camera is added to what it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        camera = AddCamera();
    }
    // The collider and the TouchLog share one object, so a hit on the box is counted by its own
    // log.
    TouchLog* Box(const char* name, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<TouchLog>();
    }
    // Gives the screen point where a world position appears, dropping the depth, so touches can be
    // aimed at objects.
    glm::vec2 Project(glm::vec3 p) { return glm::vec2(camera->WorldToScreenPoint(p)); }
    Camera* camera = nullptr;
};

TEST_F(TouchTest, CollidersAnswerRaysInTheirOwnFrame) {
    GameObject* box = GameObject::Create("Box");
    auto* bc = box->AddComponent<BoxCollider>();
    GameObject* ball = GameObject::Create("Ball");
    auto* sc = ball->AddComponent<SphereCollider>();
    ball->transform().SetPosition({5, 0, 0});
    ball->transform().SetLocalScale(glm::vec3(4.0f));  // radius 2
    // The unscaled box reaches 0.5 from its centre, so a ray from 10 away hits at 9.5 and one at x
    // 0.6 misses. The sphere's radius of 2 gives 10 - 2 = 8, and its edge at x = 5 + 2 = 7 lies
    // short of 7.1.
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        const Collider* collider;
        bool hit;
        float distance;
    } cases[] = {
        {"box straight on", {0, 0, -10}, {0, 0, 1}, bc, true, 9.5f},
        {"box from above", {0, 10, 0}, {0, -1, 0}, bc, true, 9.5f},
        {"box miss", {0.6f, 0, -10}, {0, 0, 1}, bc, false, 0},
        {"box behind the ray", {0, 0, 10}, {0, 0, 1}, bc, false, 0},
        {"sphere scaled", {5, 0, -10}, {0, 0, 1}, sc, true, 8.0f},
        {"sphere edge miss", {7.1f, 0, -10}, {0, 0, 1}, sc, false, 0},
    };
    for (const Case& c : cases) {
        float d = 0;
        glm::vec3 p;
        EXPECT_EQ(c.collider->Raycast({c.origin, glm::normalize(c.direction)}, 100.0f, d, p), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << c.what;
        }
    }
    // Turned 45 degrees, the box's corner reaches further along x.
    box->transform().SetEulerAngles({0, 45, 0});
    // The turned corner reaches x = 0.707, so the ray at 0.6 that missed before now hits.
    float d = 0;
    glm::vec3 p;
    EXPECT_TRUE(bc->Raycast({{0.6f, 0, -10}, {0, 0, 1}}, 100.0f, d, p));
    // The corner facing this ray is about 9.29 away, beyond the limit of 5.
    EXPECT_FALSE(bc->Raycast({{0, 0, -10}, {0, 0, 1}}, 5.0f, d, p));  // beyond max distance
}

TEST_F(TouchTest, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    TouchLog* near = Box("Near", {0, 0, 0});
    // Scaled by 3, this box spans z 3.5 to 6.5, behind the near one and on the same ray.
    TouchLog* far = Box("Far", {0, 0, 5}, glm::vec3(3.0f));
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay({270, 480});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &near->gameObject());
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
    near->gameObject().SetLayer(3);
    // The mask has every bit set except bit 3, so the near box on layer 3 is skipped and the far
    // one is found.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 1000.0f, ~(1u << 3)));
    EXPECT_EQ(&hit.collider->gameObject(), &far->gameObject());
    far->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 1000.0f, ~(1u << 3)));
}

TEST_F(TouchTest, ATouchReachesTheFrontHitAreaOnly) {
    TouchLog* front = Box("Front", {0, 0, 0});
    TouchLog* back = Box("Back", {0, 0, 5}, glm::vec3(3.0f));
    const glm::vec2 at = Project({0, 0, 0});
    Input::QueuePointer(PointerAction::Down, at);
    // The first frame delivers the down and the next two a drag each, which gives the two drags
    // expected below.
    app->StepFrames(3);
    Input::QueuePointer(PointerAction::Up, at);
    app->Step();
    EXPECT_EQ(front->downs, 1);
    EXPECT_EQ(front->drags, 2);
    EXPECT_EQ(front->upsAsButton, 1);
    EXPECT_EQ(back->downs + back->ups, 0);
    // Released off the hit area: an up, but not as a button.
    Input::QueuePointer(PointerAction::Down, at);
    app->Step();
    // The move and the release share one frame. The point lies off the box, yet the box that took
    // the down still gets the up.
    Input::QueuePointer(PointerAction::Move, {5, 5});
    Input::QueuePointer(PointerAction::Up, {5, 5});
    app->Step();
    EXPECT_EQ(front->ups, 2);
    EXPECT_EQ(front->upsAsButton, 1);
}

TEST_F(TouchTest, TheInterfaceBlocksTouchesThatLandOnIt) {
    TouchLog* box = Box("Box", {0, 0, 0});
    Canvas* canvas = Canvas::CreateRoot();
    Image* panel = enginetest::Centered("Panel", &canvas->transform(), {0, 0}, {200, 200})->gameObject().AddComponent<Image>();
    // The panel is centred over the box's place on screen, so this tap lands on both.
    Tap(Project({0, 0, 0}));
    EXPECT_EQ(box->downs, 0);
    panel->SetRaycastTarget(false);  // decorative graphics do not block
    Tap(Project({0, 0, 0}));
    // One down in total: the blocked tap added nothing, and the second passed through the panel.
    EXPECT_EQ(box->downs, 1);
}

}  // namespace
