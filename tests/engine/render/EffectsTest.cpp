// Particles and animator states, stepped headless with fixed deltas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

using EffectsTest = enginetest::EngineFixture;

// Steps particle systems and animators with fixed deltas, so counts and positions can be worked
// out by hand. Some tests advance the whole app, which also runs component start-up and playback
// speed; others call Emit and Simulate directly, with automatic play off so that nothing else adds
// particles. The batch test builds a render list without drawing it.
TEST_F(EffectsTest, ParticlesEmitContinuouslyAndInBurstsAtThePlaybackSpeed) {
    Random::Reset();
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20.0f;
    ps->startLifetime = 10.0f;
    ps->duration = 1.0f;
    ps->looping = false;
    ps->bursts = {{0.0f, 5}, {0.5f, 7}};
    app->Step(0.0f);  // Start: plays, the burst at 0 fires
    EXPECT_EQ(ps->particleCount(), 5u);
    app->StepFrames(30, 1.0f / 60.0f);  // half a second
    // 5 from the first burst, 20 per second over half a second = 10, and 7 from the burst at 0.5.
    // The 10 second lifetime keeps any from dying during the count.
    EXPECT_EQ(ps->particleCount(), 5u + 10u + 7u);
    app->StepFrames(40, 1.0f / 60.0f);  // past the end: no more emission
    EXPECT_FALSE(ps->isPlaying());
    // Only 30 of these 40 frames fall within the 1 second duration, so the rate adds 10 more, 20
    // in all.
    EXPECT_EQ(ps->particleCount(), 5u + 20u + 7u);

    // The old particles must be cleared as well, or they would be included in the count below.
    ps->Stop(true);
    ps->bursts.clear();
    ps->simulationSpeed = 2.0f;
    ps->Play();
    app->StepFrames(15, 1.0f / 60.0f);  // a quarter second at double speed
    // 15 frames are 0.25 s, doubled to 0.5 s of simulation: 20 * 0.5 = 10.
    EXPECT_EQ(ps->particleCount(), 10u);
}

TEST_F(EffectsTest, ParticlesFlyWithinTheirConeFallAndDie) {
    auto* ps = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->coneAngle = 10.0f;
    ps->startSpeed = 1.0f;
    ps->startLifetime = 1.0f;
    ps->gravity = 0.0f;
    ps->Emit(50);
    ps->Simulate(0.5f);
    // At the cone's edge the upward speed is cos(10°), about 0.985, so after 0.5 s no particle may
    // be lower than about 0.492.
    for (const auto& p : ps->particles()) EXPECT_GT(p.position.y, 0.5f * std::cos(glm::radians(10.0f)) - 1e-4f);
    ps->gravity = 100.0f;
    ps->Simulate(0.2f);
    // Gravity takes 100 * 0.2 = 20 from an upward speed of at most 1, so all are falling.
    for (const auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 0.0f);
    ps->Simulate(0.4f);
    // Their age is now 0.5 + 0.2 + 0.4 = 1.1 s, past the 1 second lifetime.
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(EffectsTest, ParticlesAreDrawnAsOneTransparentBatch) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->Emit(12);
    RenderList list;
    list.Build(app->scene(), *camera, 540, 960);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].transparent);
    EXPECT_EQ(list.batches[0].count, 12u);
}

TEST_F(EffectsTest, AnimatorTriggersStatesAndFollowsThePlaybackSpeed) {
    GameObject* go = GameObject::Create("Figure");
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Idle", {1.0f, true, [](Transform& t, float time) { t.SetLocalPosition({0, time, 0}); }, ""});
    animator->AddState("Jump", {0.5f, false, [](Transform& t, float time) { t.SetLocalPosition({time * 10, 0, 0}); }, "Idle"});
    animator->AddTrigger("jump", "Jump");
    EXPECT_EQ(animator->currentState(), "Idle");
    app->StepFrames(3, 0.25f);
    EXPECT_NEAR(go->transform().localPosition().y, 0.75f, 1e-5f);
    // An unknown trigger must be ignored without disturbing the valid one set after it.
    animator->SetTrigger("nonsense");
    animator->SetTrigger("jump");
    app->Step(0.25f);
    EXPECT_EQ(animator->currentState(), "Jump");
    EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 1e-5f);
    animator->speed = 2.0f;
    app->Step(0.25f);  // 0.5 s of clip: the jump ends and idles again
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->speed = 0.0f;
    const glm::vec3 frozen = go->transform().localPosition();
    app->StepFrames(4, 0.25f);
    EXPECT_EQ(go->transform().localPosition(), frozen);
    // The jump stood at 0.25 s and advanced 0.5 s to 0.75, which is 0.25 past its 0.5 s length.
    // That remainder carries into Idle instead of being dropped.
    EXPECT_NEAR(frozen.y, 0.25f, 1e-5f);  // the idle clip resumed a quarter second in
}

}  // namespace
