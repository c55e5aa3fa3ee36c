// Physics bodies, stepped headless with fixed deltas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Rigidbody.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

using RigidbodyTest = enginetest::EngineFixture;

TEST_F(RigidbodyTest, BodiesFallTakeImpulsesAndStopWhenRemoved) {
    GameObject* coin = GameObject::Create("Coin");
    auto* body = coin->AddComponent<Rigidbody>();
    body->mass = 2.0f;
    app->Step(0.0f);  // started: bodies move from the next fixed step on
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    app->StepFrames(50, 0.02f);  // about a second of fixed steps
    const float t = float(Time::fixedStepCount()) * Time::fixedDeltaTime();
    ASSERT_GT(t, 0.9f);
    EXPECT_NEAR(coin->transform().position().x, 2.0f * t, 1e-3f);  // impulse 4 on mass 2
    EXPECT_NEAR(body->velocity.y, -9.81f * t, 1e-3f);
    EXPECT_LT(coin->transform().position().y, -4.5f);
    body->floorHeight = -5.0f;
    app->StepFrames(50, 0.02f);
    EXPECT_FLOAT_EQ(coin->transform().position().y, -5.0f);
    Destroy(body);
    app->Step(0.02f);
    const glm::vec3 at = coin->transform().position();
    app->StepFrames(10, 0.02f);
    EXPECT_EQ(coin->transform().position(), at);
    EXPECT_EQ(coin->GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
