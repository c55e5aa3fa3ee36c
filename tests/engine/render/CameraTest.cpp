// Camera projection: screen space (origin bottom left), rays through screen points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

class CameraTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
    }
    GameObject* go = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectsPointsAheadRightAndAboveWhereExpected) {
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 270.0f);  // +X is right
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 480.0f);  // +Y is up
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f);    // behind
    // A point at half the vertical field of view above the axis lands on the top edge.
    const float angle = glm::radians(camera->fieldOfView * 0.5f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, std::tan(angle) * 10.0f, 10}).y, 960.0f, 0.01f);
}

TEST_F(CameraTest, RaysThroughScreenPointsProjectBackOntoThem) {
    go->transform().SetPosition({3, 8, -12});
    go->transform().SetEulerAngles({30, -20, 5});
    const glm::vec2 points[] = {{0, 0}, {540, 960}, {270, 480}, {100, 900}, {530, 20}};
    for (const glm::vec2 p : points) {
        const Ray ray = camera->ScreenPointToRay(p);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(ray.direction, camera->forward()), 0.0f);
        const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(25.0f));
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
    }
    EXPECT_NEAR(glm::distance(camera->ScreenPointToRay({270, 480}).direction, camera->forward()), 0.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraWithTheLowestDepth) {
    Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->depth = -1;
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    // A camera of another scene never becomes this scene's main camera.
    Scene other("Other");
    other.CreateObject("Far")->AddComponent<Camera>()->depth = -5;
    EXPECT_EQ(Camera::main(), camera);
    Scene::SetActive(&app->scene());
}

}  // namespace
